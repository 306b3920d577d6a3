// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The separator comes from LC_ALL, then LC_NUMERIC, then LANG, through a
// locale object of its own: the process's global locale stays as it is.
#include "solver/number_text/decimal_separator.h"
#include "support/separator_scope.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Checks which environment variable decides the decimal separator, and that loading it leaves the
// C locale unchanged. EnvironmentScope saves and clears the three locale variables, then sets just
// the ones a case names, so the settings of the machine running the tests cannot decide a result.
// Its destructor puts the saved values back, which lets the cases follow one another in one
// process.
class EnvironmentScope {
public:
    EnvironmentScope(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
            const char* old = std::getenv(name);
            // Copied before unsetenv, which may invalidate the pointer from getenv; nullopt keeps
            // an unset variable apart from one set to an empty string.
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(name);
        }
        for (const auto& [name, value] : values) {
            setenv(name, value, 1);
        }
    }
    ~EnvironmentScope() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name, value->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

} // namespace

TEST(DecimalSeparator, FollowsTheLocalePrecedence) {
    using velmora::ReadLocaleDecimalSeparator;
    {
        EnvironmentScope env{{"LANG", "es_ES.UTF-8"}};
        EXPECT_EQ(ReadLocaleDecimalSeparator(), ',');
    }
    {
        // LC_NUMERIC outranks LANG, so the point of "C" wins over the Spanish comma.
        EnvironmentScope env{{"LANG", "es_ES.UTF-8"}, {"LC_NUMERIC", "C"}};
        EXPECT_EQ(ReadLocaleDecimalSeparator(), '.');
    }
    {
        EnvironmentScope env{{"LC_NUMERIC", "C"}, {"LC_ALL", "es_ES.UTF-8"}};
        EXPECT_EQ(ReadLocaleDecimalSeparator(), ',');
    }
    {
        EnvironmentScope env{};
        EXPECT_EQ(ReadLocaleDecimalSeparator(), '.');
    }
}

TEST(DecimalSeparator, UnknownLocaleFallsBackToPoint) {
    EnvironmentScope env{{"LC_ALL", "xx_NOWHERE.UTF-8"}};
    EXPECT_EQ(velmora::ReadLocaleDecimalSeparator(), '.');
}

TEST(DecimalSeparator, LoadingLeavesTheGlobalLocaleAlone) {
    EnvironmentScope env{{"LC_ALL", "es_ES.UTF-8"}};
    const SeparatorScope restored;
    // A null locale argument only queries, and the name is copied because a later setlocale call
    // may overwrite the returned buffer.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    velmora::LoadDecimalSeparator();
    EXPECT_EQ(velmora::DecimalSeparator(), ',');
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), before);
}
