// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The two-word 128-bit integer that 32-bit builds compute with. Where the
// compiler has unsigned __int128 every operation is compared with it over a
// table of edge values (carries and borrows between the words, the words'
// own limits, shifts across the boundary); everywhere, the identities that
// tie the operations together hold over the same table.
#include "solver/numeric_model/two_word_integer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

using velmora::TwoWordUnsigned;
using Words = TwoWordUnsigned;

constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

const std::vector<Words> kValues = {
    Words::FromWords(0, 0),
    Words::FromWords(0, 1),
    Words::FromWords(0, 2),
    Words::FromWords(0, 0xFFFFFFFF),  // one 32-bit half full
    Words::FromWords(0, 0x100000000), // carried into the next half
    Words::FromWords(0, std::uint64_t{1} << 63),
    Words::FromWords(0, kAllOnes), // the low word full: +1 carries
    Words::FromWords(1, 0),        // 2^64: −1 borrows
    Words::FromWords(1, 1),
    Words::FromWords(0xFFFFFFFF, kAllOnes),
    Words::FromWords(std::uint64_t{1} << 63, 0), // 2^127
    Words::FromWords(kAllOnes, 0),
    Words::FromWords(kAllOnes, kAllOnes), // 2^128 − 1
    Words::FromWords(0x0123456789ABCDEF, 0xFEDCBA9876543210),
    Words::FromWords(0x8000000000000001, 0x7FFFFFFFFFFFFFFF),
    Words::FromWords(0, 0xC90FDAA22168C235),
    Words::FromWords(3, 0x243F6A8885A308D3),
};

const int kShifts[] = {0, 1, 31, 32, 33, 63, 64, 65, 96, 127};

// Built at compile time, as the solver's tables are.
static_assert((~Words{0} / 3).high() == 0x5555555555555555);
static_assert((~Words{0} / 3).low() == 0x5555555555555555);
static_assert((Words{1} << 127 >> 127) == 1);
static_assert(Words{-1} == ~Words{0});
static_assert(Words{kAllOnes} + 1 == Words::FromWords(1, 0));

#if defined(__SIZEOF_INT128__)

__extension__ typedef unsigned __int128 Native;

Native ToNative(Words value) {
    return (Native{value.high()} << 64) | value.low();
}

// Both halves shown, so that a failure says which word went wrong.
::testing::AssertionResult Same(Words got, Native expected) {
    if (ToNative(got) == expected) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << std::hex << "got " << got.high() << ':' << got.low() << ", expected "
           << static_cast<std::uint64_t>(expected >> 64) << ':'
           << static_cast<std::uint64_t>(expected);
}

TEST(TwoWordUnsigned, EveryOperationAsUnsignedInt128) {
    for (const Words a : kValues) {
        const Native na = ToNative(a);
        EXPECT_TRUE(Same(~a, ~na));
        EXPECT_TRUE(Same(-a, -na));
        EXPECT_EQ(static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(na));
        EXPECT_EQ(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(na));
        EXPECT_EQ(static_cast<bool>(a), na != 0);
        for (const int shift : kShifts) {
            EXPECT_TRUE(Same(a << shift, na << shift)) << "<< " << shift;
            EXPECT_TRUE(Same(a >> shift, na >> shift)) << ">> " << shift;
        }
        for (const Words b : kValues) {
            const Native nb = ToNative(b);
            const auto trace = ::testing::Message() << std::hex << a.high() << ':' << a.low()
                                                    << " and " << b.high() << ':' << b.low();
            SCOPED_TRACE(trace);
            EXPECT_TRUE(Same(a + b, na + nb));
            EXPECT_TRUE(Same(a - b, na - nb));
            EXPECT_TRUE(Same(a * b, na * nb));
            EXPECT_TRUE(Same(a & b, na & nb));
            EXPECT_TRUE(Same(a | b, na | nb));
            EXPECT_TRUE(Same(a ^ b, na ^ nb));
            EXPECT_EQ(a == b, na == nb);
            EXPECT_EQ(a < b, na < nb);
            EXPECT_EQ(a >= b, na >= nb);
            if (nb != 0) {
                EXPECT_TRUE(Same(a / b, na / nb));
                EXPECT_TRUE(Same(a % b, na % nb));
            }
        }
    }
}

TEST(TwoWordUnsigned, ConvertsFromIntegersAsUnsignedInt128) {
    EXPECT_TRUE(Same(Words{-1}, static_cast<Native>(-1)));
    EXPECT_TRUE(Same(Words{std::numeric_limits<std::int64_t>::min()},
                     static_cast<Native>(std::numeric_limits<std::int64_t>::min())));
    EXPECT_TRUE(Same(Words{kAllOnes}, Native{kAllOnes}));
    EXPECT_TRUE(Same(Words{std::uint32_t{0xFFFFFFFF}}, Native{0xFFFFFFFF}));
    EXPECT_TRUE(Same(0 - Words{5}, Native{0} - 5));
}

#endif

// The identities hold on every processor, 32-bit ones too, where there is no
// built-in type to compare with.
TEST(TwoWordUnsigned, DivisionMultiplicationAndShiftsAgree) {
    for (const Words a : kValues) {
        EXPECT_EQ(-a + a, 0);
        for (const int shift : kShifts) {
            const Words kept = shift == 0 ? ~Words{0} : ~Words{0} >> shift;
            EXPECT_EQ((a << shift) >> shift, a & kept) << shift;
            EXPECT_EQ(a << shift, a * (Words{1} << shift)) << shift;
            EXPECT_EQ(a >> shift, a / (Words{1} << shift)) << shift;
        }
        for (const Words b : kValues) {
            EXPECT_EQ(a + b - b, a);
            EXPECT_EQ(a * b, b * a);
            EXPECT_EQ((a < b) + (a == b) + (a > b), 1);
            if (b != 0) {
                const Words q = a / b, r = a % b;
                EXPECT_LT(r, b);
                EXPECT_EQ(q * b + r, a);
            }
        }
    }
}

} // namespace
