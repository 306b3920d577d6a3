// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// One operation run on each arithmetic model, for the tests that compare
// them: model_runner.cpp is compiled once against each model's solver.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace velmora::test {

struct RunResult {
    std::vector<std::pair<std::string, std::string>> writes; // in order
    std::string failure;                                     // empty: none
};

// Operation `index` (button order) with its input fields filled in from
// `inputs`, in reading order, and `separator` as the decimal separator.
RunResult RunOnX87(std::size_t index, const std::vector<std::string>& inputs, char separator);
RunResult RunOnPortable(std::size_t index, const std::vector<std::string>& inputs, char separator);

} // namespace velmora::test
