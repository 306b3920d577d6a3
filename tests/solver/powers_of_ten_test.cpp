// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Each table entry must be the power of ten rounded to the nearest extended
// value, ties to even; checked against exact integer arithmetic.
#include "solver/extended_values.h"
#include "solver/number_text/powers_of_ten.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// An unsigned integer of any size, little-endian 32-bit limbs.
class BigInteger {
public:
    explicit BigInteger(std::uint32_t value) : limbs_{value} {}

    static BigInteger PowerOfTen(int k) {
        BigInteger result(1);
        for (int i = 0; i < k; ++i) {
            result.MultiplyBy(10);
        }
        return result;
    }

    // The widest product plus carry, (2^32 − 1)² + (2^32 − 1), still fits in 64 bits, so the carry
    // stays below 2^32 and one extra limb is enough to hold it.
    void MultiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        }
    }

    // Relies on the top limb being nonzero, which holds because a limb is appended only for a
    // nonzero carry. For 10^10 there are two limbs, the upper one being 2, giving 32 + 2 = 34
    // bits.
    int BitLength() const {
        return static_cast<int>(32 * (limbs_.size() - 1)) + std::bit_width(limbs_.back());
    }

    bool Bit(int index) const {
        // NearestExtended asks for bit −1 when the power fits in 64 bits and nothing is dropped;
        // reading it as zero means no rounding then.
        if (index < 0) {
            return false;
        }
        return (limbs_[index / 32] >> (index % 32)) & 1;
    }

    bool AnyBitBelow(int index) const {
        for (int i = 0; i < index; ++i) {
            if (Bit(i)) {
                return true;
            }
        }
        return false;
    }

private:
    std::vector<std::uint32_t> limbs_;
};

struct ExactValue {
    std::uint64_t significand;
    // This is the weight of the lowest significand bit, so 1 is held as 2^63 × 2^−63.
    int exponent; // value = significand × 2^exponent
};

ExactValue Decompose(velmora::Extended value) {
    const velmora::ExtendedBits bits = velmora::fpu::Bits(value);
    return {bits.significand, bits.biasedExponent() - velmora::kExponentBias - 63};
}

// The 64-bit significand and exponent of 10^k rounded to nearest, ties even.
ExactValue NearestExtended(int k) {
    const BigInteger power = BigInteger::PowerOfTen(k);
    // The number of low bits that do not fit: 10^20 has 67 bits, so 3 are dropped. Up to 10^27 the
    // dropped bits are all zero, as 5^27 is below 2^64.
    const int shift = std::max(0, power.BitLength() - 64);
    std::uint64_t significand = 0;
    for (int i = power.BitLength() - 1; i >= shift; --i) {
        significand = (significand << 1) | static_cast<std::uint64_t>(power.Bit(i));
    }
    int exponent = shift;
    const bool roundBit = power.Bit(shift - 1);
    const bool sticky = power.AnyBitBelow(shift - 1);
    // Above half rounds up through the sticky bits; an exact half rounds up only when the
    // significand is odd, which makes it even.
    if (roundBit && (sticky || (significand & 1))) {
        ++significand;
        if (significand == 0) { // carried out of 64 bits
            significand = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    // Normalise small exact values the way the format holds them.
    while (!(significand >> 63)) {
        // For 10^0 this shifts 63 times and ends at 2^63 with exponent −63, the form Decompose
        // returns.
        significand <<= 1;
        --exponent;
    }
    return {significand, exponent};
}

void ExpectNearest(velmora::Extended entry, int k) {
    const ExactValue actual = Decompose(entry);
    const ExactValue expected = NearestExtended(k);
    EXPECT_EQ(actual.significand, expected.significand) << "10^" << k;
    EXPECT_EQ(actual.exponent, expected.exponent) << "10^" << k;
}

} // namespace

TEST(PowersOfTen, EveryEntryIsTheNearestExtendedValue) {
    for (int k = 0; k < 32; ++k) {
        ExpectNearest(velmora::kPowersOfTenSmall[k], k);
    }
    // The medium and large tables have no entry for 10^0, so multiple k sits at index k − 1.
    for (int k = 1; k <= 15; ++k) {
        ExpectNearest(velmora::kPowersOfTenMedium[k - 1], 32 * k);
    }
    for (int k = 1; k <= 9; ++k) {
        ExpectNearest(velmora::kPowersOfTenLarge[k - 1], 512 * k);
    }
}

TEST(ScaleByPowerOfTen, Saturates) {
    using velmora::ScaleByPowerOfTen;
    using velmora::test::ToExtended;
    using velmora::test::ToLongDouble;
    EXPECT_EQ(ToLongDouble(ScaleByPowerOfTen(ToExtended(7), 0)), 7.0L);
    EXPECT_EQ(ToLongDouble(ScaleByPowerOfTen(ToExtended(3), 2)), 300.0L);
    EXPECT_EQ(ToLongDouble(ScaleByPowerOfTen(ToExtended(1), -5120)), 0.0L);
    // 10^5120 lies beyond the largest finite extended value, about 1.19 × 10^4932, so the result
    // is infinity.
    EXPECT_EQ(ToLongDouble(ScaleByPowerOfTen(ToExtended(1), 5120)), HUGE_VALL);
    // 10^-4950 is still a subnormal, 0x...p-16444 and the like.
    const velmora::ExtendedBits tiny = velmora::fpu::Bits(ScaleByPowerOfTen(ToExtended(1), -4950));
    // A zero exponent field alone would also fit zero; the nonzero significand tells the subnormal
    // apart.
    EXPECT_EQ(tiny.biasedExponent(), 0);
    EXPECT_NE(tiny.significand, 0u);
}
