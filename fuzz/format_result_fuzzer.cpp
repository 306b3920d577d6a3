// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// FormatResult on every double (widened to extended, which is all the
// operations ever give it) and on canonical extended values of any
// exponent: the text's form, its reading back, and a clean x87 unit.
//
// Input: one mode byte, then the value's bits (little-endian).
//   mode bit 0: separator "," instead of "."
//   mode bit 1: 8 bytes of a double; otherwise 10 bytes of an extended
//               value whose integer bit is put right for its exponent.
#include "fuzz_checks.h"
#include "fuzz_entry.h"
#include "solver/number_text/decimal_separator.h"
#include "solver/number_text/number_text.h"
#include "solver/numeric_model/arithmetic.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace velmora;
using namespace velmora::fuzz;

namespace {

// A canonical encoding: the integer bit set for a normal exponent and for
// an infinity or NaN, clear for zero and denormals (pseudo-denormals and
// unnormals are never produced by the unit).
long double CanonicalExtended(const std::uint8_t* bytes) {
    ExtendedBits bits;
    std::memcpy(&bits.significand, bytes, 8);
    std::memcpy(&bits.signAndExponent, bytes + 8, 2);
    constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
    const int exponent = bits.signAndExponent & 0x7FFF;
    if (exponent == 0) {
        bits.significand &= ~kIntegerBit;
    } else {
        bits.significand |= kIntegerBit;
    }
    return x87::FromBits(bits);
}

// The flags are cleared first: widening a signalling NaN to extended, and
// the comparisons of the checks, may raise them outside the code under test.
std::string Format(long double value) {
    x87::Unit::ClearFlags();
    std::string text = FormatResult(value);
    CheckUnitState("FormatResult(long double)");
    return text;
}

std::string Format(double value) {
    x87::Unit::ClearFlags();
    std::string text = FormatResult(value);
    CheckUnitState("FormatResult(double)");
    return text;
}

// The special values have one text each; finite values read back.
void CheckValueText(std::string_view text, long double value, char separator) {
    const ResultText form = CheckResultText(text, separator);
    const std::string shown = Quoted(text) + " for " + ExtendedToString(value);
    if (std::isnan(value)) {
        Require(form.kind == ResultText::Kind::NotANumber, "NaN not written as NAN", shown);
        return;
    }
    if (std::isinf(value)) {
        Require(form.kind ==
                    (value > 0 ? ResultText::Kind::Infinity : ResultText::Kind::NegativeInfinity),
                "infinity not written as INF or -INF", shown);
        return;
    }
    Require(form.kind == ResultText::Kind::Number, "finite value written as INF or NAN", shown);
    // Below the normal extended range the decimal form is zero.
    const bool belowNormal = std::fabs(value) < 0x1p-16382L;
    Require(form.zero == belowNormal, "zero text for a non-zero value, or the reverse", shown);
    CheckReadsBack(text, form, value);
}

} // namespace

void velmora::fuzz::FuzzOne(std::uint8_t mode, std::string_view rest) {
    const char separator = UseSeparator(mode & 1);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(rest.data());
    if (mode & 2) {
        if (rest.size() < 8) {
            return;
        }
        double value;
        std::memcpy(&value, bytes, 8);
        const std::string text = Format(value);
        const auto widened = static_cast<long double>(value);
        // The fast path for doubles must say exactly what the extended one says.
        const std::string general = Format(widened);
        Require(text == general, "FormatResult(double) differs from FormatResult(long double)",
                Quoted(text) + " vs " + Quoted(general) + " for " + ExtendedToString(widened));
        CheckValueText(text, widened, separator);
    } else {
        if (rest.size() < 10) {
            return;
        }
        const long double value = CanonicalExtended(bytes);
        CheckValueText(Format(value), value, separator);
    }
}
