// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Unsigned 128-bit integers, the working width of the integer code that
// stands in for the 80-bit steps: a 64-bit significand times another, or
// with 64 bits to spare for rounding. The compiler's own type where it has
// one (64-bit processors, where it is a pair of registers and the processor's
// wide multiply); two words of our own on the others, 32-bit ones.
// VELMORA_TWO_WORD_WIDE takes the two words everywhere, to measure them.
#pragma once

#include "solver/numeric_model/two_word_integer.h"

#include <bit>
#include <cstdint>

namespace velmora {

#if defined(__SIZEOF_INT128__) && !defined(VELMORA_TWO_WORD_WIDE)
__extension__ typedef unsigned __int128 Wide;
#else
using Wide = TwoWordUnsigned;
#endif

constexpr int LeadingZeros(Wide value) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    return high != 0 ? std::countl_zero(high)
                     : 64 + std::countl_zero(static_cast<std::uint64_t>(value));
}

// value / 2^shift rounded to nearest, ties to even, for shift >= 1; sticky
// stands for bits below the value. inexact tells whether anything was dropped.
constexpr Wide ShiftRounding(Wide value, int shift, bool sticky, bool& inexact) {
    if (shift > 128) {
        inexact = value != 0 || sticky;
        return 0; // below half of the last place
    }
    const Wide kept = shift == 128 ? 0 : value >> shift;
    const Wide dropped = shift == 128 ? value : value - (kept << shift);
    const Wide half = Wide{1} << (shift - 1);
    inexact = dropped != 0 || sticky;
    const bool up = dropped > half || (dropped == half && (sticky || (kept & 1) != 0));
    return kept + (up ? 1 : 0);
}

// The same for an exact value, when what was dropped does not matter.
constexpr Wide ShiftRounding(Wide value, int shift) {
    bool inexact = false;
    return ShiftRounding(value, shift, false, inexact);
}

} // namespace velmora
