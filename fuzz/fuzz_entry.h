// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The targets whose inputs begin with a mode byte share one entry point
// (fuzz_entry.cpp): the x87 unit is put in the program's state once, and
// every input of at least one byte is split into that byte, which picks the
// target's options, and the rest, which the target works on.
#pragma once

#include "solver/number_text/decimal_separator.h"

#include <cstdint>
#include <string_view>

namespace velmora::fuzz {

// Defined by each such target.
void FuzzOne(std::uint8_t mode, std::string_view rest);

// Makes "," or "." the decimal separator, as a mode bit chooses, and returns it.
inline char UseSeparator(bool comma) {
    const char separator = comma ? ',' : '.';
    SetDecimalSeparator(separator);
    return separator;
}

} // namespace velmora::fuzz
