// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Runs one operation on a panel's fields and, when it fails, tells which
// quantity the failure came from, as the operation named it.
#pragma once

#include "cli/panel_fields.h"

#include <optional>
#include <string>

namespace velmora::cli {

struct SolveFailure {
    std::string message; // as the window shows it, with its full stop
    // The input whose text could not be read or stored ("Ang"), or the
    // result whose computation faulted ("H").
    std::string quantity;
};

// Runs the panel's operation; what it wrote stays in `fields` either way.
std::optional<SolveFailure> Solve(PanelFields& fields);

} // namespace velmora::cli
