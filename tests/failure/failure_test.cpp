// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

#include "failure/failure.h"

#include <gtest/gtest.h>

using velmora::WithFullStop;

// Only the last byte decides: a stop is added when it is greater than '.' (0x2E). So "a/" (0x2F)
// gains one, while "dash-" (0x2D) and text already ending in a stop stay as they are, as does an
// empty message.
TEST(FullStopRule, AppendsAfterLettersDigitsAndBytesAboveFullStop) {
    const std::pair<std::string, std::string> cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
        {"ends in 7", "ends in 7."},
        {"why?", "why?."},
        {"a/", "a/."},
        {"a:", "a:."},
        {"a;", "a;."},
        {"ñ", "ñ."}, // any byte above 0x7F
        {"done.", "done."},
        {"(note)", "(note)"},
        {"wow!", "wow!"},
        {"quote'", "quote'"},
        {"dash-", "dash-"},
        {"comma,", "comma,"},
        {"space ", "space "},
        {"", ""},
    };
    // "ñ" ends in byte 0xB1 in UTF-8, which counts as above '.' only when compared as unsigned.
    for (const auto& [message, shown] : cases) {
        EXPECT_EQ(WithFullStop(message), shown) << message;
    }
}
