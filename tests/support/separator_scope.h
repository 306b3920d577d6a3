// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The decimal separator is one setting for the whole process: a test that
// changes it gives the previous one back when it ends, also when an
// assertion ends it early, so no later test runs with a separator it did
// not ask for. Free of Qt, for the solver's and the command's tests too.
#pragma once

#include "solver/number_text/decimal_separator.h"

class SeparatorScope {
public:
    // Keeps the current separator, to be given back at the end of the scope.
    SeparatorScope() : saved_(velmora::DecimalSeparator()) {}
    // Sets `separator` for the scope.
    explicit SeparatorScope(char separator) : SeparatorScope() {
        velmora::SetDecimalSeparator(separator);
    }
    ~SeparatorScope() { velmora::SetDecimalSeparator(saved_); }

    SeparatorScope(const SeparatorScope&) = delete;
    SeparatorScope& operator=(const SeparatorScope&) = delete;

private:
    char saved_;
};
