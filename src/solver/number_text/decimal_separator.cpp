// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The decimal separator: one ASCII character shared by both conversions,
// taken from the user's LC_NUMERIC setting.
#include "solver/number_text/decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

#include <atomic>
#include <cstring>

namespace velmora {

namespace {

// Set at start-up and read by every conversion, on whichever thread.
std::atomic<char> separator{'.'};

constexpr char kFallbackSeparator = '.';

} // namespace

char DecimalSeparator() {
    return separator.load(std::memory_order_relaxed);
}

void SetDecimalSeparator(char newSeparator) {
    separator.store(newSeparator, std::memory_order_relaxed);
}

char ReadLocaleDecimalSeparator() {
    // An empty name makes newlocale consult LC_ALL, LC_NUMERIC and LANG in
    // that order, as setlocale would, without changing the global locale.
    locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (numeric == static_cast<locale_t>(nullptr)) {
        return kFallbackSeparator;
    }
    const char* radix = nl_langinfo_l(RADIXCHAR, numeric);
    char result = kFallbackSeparator;
    // A symbol of more than one byte (a multibyte character in a UTF-8
    // locale) cannot be one separator character; neither can a non-ASCII
    // byte, which would match the inside of UTF-8 field texts. An empty
    // symbol would leave the separator as the NUL character.
    if (radix != nullptr && std::strlen(radix) == 1 &&
        static_cast<unsigned char>(radix[0]) < 0x80) {
        result = radix[0];
    }
    freelocale(numeric);
    return result;
}

void LoadDecimalSeparator() {
    SetDecimalSeparator(ReadLocaleDecimalSeparator());
}

} // namespace velmora
