// Runs one operation on a panel's fields and, when it fails, tells which
// quantity the failure came from.
#pragma once

#include "panel_fields.h"

#include <optional>
#include <string>
#include <string_view>

namespace velmora::cli {

struct SolveFailure {
    std::string message; // as the window shows it, with its full stop
    // The input whose text could not be read or stored ("Ang"), or the
    // result whose computation faulted ("H"); empty only if neither can be
    // told, which no operation of the table gives.
    std::string_view quantity;
};

// Runs the panel's operation; what it wrote stays in `fields` either way.
std::optional<SolveFailure> Solve(PanelFields& fields);

} // namespace velmora::cli
