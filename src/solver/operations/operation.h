// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// What the windows and the command line know of an operation: its names, the
// fields it reads and writes, and the function that runs it. The description
// is the same on both arithmetic models, so it lives outside their
// namespaces; each model's table (operations.h) fills `run` with its own
// function, and a program that holds both models can treat their tables
// alike.
#pragma once

#include "solver/operations/fields.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace velmora {

// A field of a panel and the quantity its label names ("H", "A", "O", "Ang"
// for inputs; "H", "A", "O", "ANG" for results).
struct PanelField {
    std::string_view field;
    std::string_view quantity;
};

struct Operation {
    std::string_view command; // "ang-h"
    std::string_view button;  // "Button5"
    std::string_view panel;   // "GroupBox5"
    void (*run)(Fields&);
    std::array<PanelField, 3> inputs;  // in reading order; unused slots empty
    std::array<PanelField, 2> results; // in writing order; unused slots empty
    int inputCount;
    int resultCount;

    constexpr std::span<const PanelField> inputFields() const {
        return {inputs.data(), std::size_t(inputCount)};
    }
    constexpr std::span<const PanelField> resultFields() const {
        return {results.data(), std::size_t(resultCount)};
    }
};

} // namespace velmora
