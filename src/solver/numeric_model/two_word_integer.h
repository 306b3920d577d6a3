// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// An unsigned 128-bit integer made of two 64-bit words, for compilers that
// have no unsigned __int128 (those for 32-bit processors). It behaves as that
// type does wherever the solver uses it: arithmetic modulo 2^128, shifts by 0
// to 127 places, conversion from any integer (a negative one sign-extended)
// and, explicitly, to any integer (the low bits). Every operation is
// constexpr, so the tables computed at compile time stay so.
#pragma once

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>

namespace velmora {

class TwoWordUnsigned {
public:
    constexpr TwoWordUnsigned() = default;

    // Implicit, as a built-in integer converts.
    template <std::integral T>
    constexpr TwoWordUnsigned(T value)
        : high_(IsNegative(value) ? ~std::uint64_t{0} : 0),
          low_(static_cast<std::uint64_t>(value)) {}

    static constexpr TwoWordUnsigned FromWords(std::uint64_t high, std::uint64_t low) {
        TwoWordUnsigned result;
        result.high_ = high;
        result.low_ = low;
        return result;
    }

    constexpr std::uint64_t high() const { return high_; }
    constexpr std::uint64_t low() const { return low_; }

    template <std::integral T> constexpr explicit operator T() const {
        if constexpr (std::same_as<T, bool>) {
            return (high_ | low_) != 0;
        } else {
            return static_cast<T>(low_);
        }
    }

    friend constexpr bool operator==(const TwoWordUnsigned&, const TwoWordUnsigned&) = default;
    // Members compare in order, high word first: the order of the numbers.
    friend constexpr std::strong_ordering operator<=>(const TwoWordUnsigned&,
                                                      const TwoWordUnsigned&) = default;

    friend constexpr TwoWordUnsigned operator~(TwoWordUnsigned a) {
        return FromWords(~a.high_, ~a.low_);
    }
    friend constexpr TwoWordUnsigned operator&(TwoWordUnsigned a, TwoWordUnsigned b) {
        return FromWords(a.high_ & b.high_, a.low_ & b.low_);
    }
    friend constexpr TwoWordUnsigned operator|(TwoWordUnsigned a, TwoWordUnsigned b) {
        return FromWords(a.high_ | b.high_, a.low_ | b.low_);
    }
    friend constexpr TwoWordUnsigned operator^(TwoWordUnsigned a, TwoWordUnsigned b) {
        return FromWords(a.high_ ^ b.high_, a.low_ ^ b.low_);
    }

    friend constexpr TwoWordUnsigned operator<<(TwoWordUnsigned a, int shift) {
        if (shift == 0) {
            return a;
        }
        if (shift >= 64) {
            return FromWords(a.low_ << (shift - 64), 0);
        }
        return FromWords((a.high_ << shift) | (a.low_ >> (64 - shift)), a.low_ << shift);
    }
    friend constexpr TwoWordUnsigned operator>>(TwoWordUnsigned a, int shift) {
        if (shift == 0) {
            return a;
        }
        if (shift >= 64) {
            return FromWords(0, a.high_ >> (shift - 64));
        }
        return FromWords(a.high_ >> shift, (a.low_ >> shift) | (a.high_ << (64 - shift)));
    }

    friend constexpr TwoWordUnsigned operator+(TwoWordUnsigned a, TwoWordUnsigned b) {
        const std::uint64_t low = a.low_ + b.low_;
        return FromWords(a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low);
    }
    friend constexpr TwoWordUnsigned operator-(TwoWordUnsigned a, TwoWordUnsigned b) {
        return FromWords(a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_);
    }
    friend constexpr TwoWordUnsigned operator-(TwoWordUnsigned a) { return TwoWordUnsigned{} - a; }

    // The low 128 bits of the product.
    friend constexpr TwoWordUnsigned operator*(TwoWordUnsigned a, TwoWordUnsigned b) {
        const TwoWordUnsigned low = WideProduct(a.low_, b.low_);
        return FromWords(low.high_ + a.high_ * b.low_ + a.low_ * b.high_, low.low_);
    }

    friend constexpr TwoWordUnsigned operator/(TwoWordUnsigned a, TwoWordUnsigned b) {
        TwoWordUnsigned remainder;
        return Divide(a, b, remainder);
    }
    friend constexpr TwoWordUnsigned operator%(TwoWordUnsigned a, TwoWordUnsigned b) {
        TwoWordUnsigned remainder;
        Divide(a, b, remainder);
        return remainder;
    }

    constexpr TwoWordUnsigned& operator<<=(int shift) { return *this = *this << shift; }
    constexpr TwoWordUnsigned& operator>>=(int shift) { return *this = *this >> shift; }
    constexpr TwoWordUnsigned& operator+=(TwoWordUnsigned b) { return *this = *this + b; }
    constexpr TwoWordUnsigned& operator-=(TwoWordUnsigned b) { return *this = *this - b; }
    constexpr TwoWordUnsigned& operator*=(TwoWordUnsigned b) { return *this = *this * b; }
    constexpr TwoWordUnsigned& operator/=(TwoWordUnsigned b) { return *this = *this / b; }
    constexpr TwoWordUnsigned& operator&=(TwoWordUnsigned b) { return *this = *this & b; }
    constexpr TwoWordUnsigned& operator|=(TwoWordUnsigned b) { return *this = *this | b; }

private:
    template <std::integral T> static constexpr bool IsNegative(T value) {
        if constexpr (std::signed_integral<T>) {
            return value < 0;
        } else {
            return false;
        }
    }

    // The whole 128-bit product of two words, from four products of 32-bit
    // halves: the one a 32-bit processor multiplies in.
    static constexpr TwoWordUnsigned WideProduct(std::uint64_t a, std::uint64_t b) {
        constexpr std::uint64_t kHalf = 0xFFFFFFFF;
        const std::uint64_t a0 = a & kHalf, a1 = a >> 32;
        const std::uint64_t b0 = b & kHalf, b1 = b >> 32;
        const std::uint64_t low = a0 * b0;
        const std::uint64_t cross1 = a1 * b0;
        const std::uint64_t cross2 = a0 * b1;
        const std::uint64_t middle = (low >> 32) + (cross1 & kHalf) + (cross2 & kHalf);
        return FromWords(a1 * b1 + (cross1 >> 32) + (cross2 >> 32) + (middle >> 32),
                         (middle << 32) | (low & kHalf));
    }

    static constexpr int LeadingZeros(TwoWordUnsigned a) {
        return a.high_ != 0 ? std::countl_zero(a.high_) : 64 + std::countl_zero(a.low_);
    }

    // Long division a bit at a time, from the divisor lined up under the
    // dividend's leading bit; one word alone where both fit in one.
    static constexpr TwoWordUnsigned Divide(TwoWordUnsigned a, TwoWordUnsigned b,
                                            TwoWordUnsigned& remainder) {
        if (a.high_ == 0 && b.high_ == 0) {
            remainder = FromWords(0, a.low_ % b.low_);
            return FromWords(0, a.low_ / b.low_);
        }
        TwoWordUnsigned quotient;
        remainder = a;
        if (a < b) {
            return quotient;
        }
        const int places = LeadingZeros(b) - LeadingZeros(a);
        TwoWordUnsigned divisor = b << places;
        for (int place = places; place >= 0; --place) {
            if (remainder >= divisor) {
                remainder -= divisor;
                quotient |= TwoWordUnsigned{1} << place;
            }
            divisor >>= 1;
        }
        return quotient;
    }

    std::uint64_t high_ = 0; // first: the defaulted comparisons go member by member
    std::uint64_t low_ = 0;
};

} // namespace velmora
