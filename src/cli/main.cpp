// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// velmora-solve: solves right triangles from the command line.
#include "cli/command_line.h"
#include "solver/number_text/decimal_separator.h"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    velmora::LoadDecimalSeparator();
    std::ios::sync_with_stdio(false);

    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const int status = velmora::cli::RunCommandLine(args, std::cin, std::cout, std::cerr);
    std::cout.flush();
    return std::cout ? status : velmora::cli::kExitFailure;
}
