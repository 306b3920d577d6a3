// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// velmora-solve: the ten operations of the main window for scripts.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string_view>

namespace velmora::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1; // the operation failed
inline constexpr int kExitUsage = 2;

// The character --separator names, or nothing when it cannot be a decimal
// separator: one printable ASCII character other than a digit, a sign, e, E
// or a space.
std::optional<char> SeparatorFromOption(std::string_view value);

// Runs the command with its arguments (without the program name). The
// decimal separator must already be the locale's; --separator overrides it.
// The arithmetic is the default model's unless --arithmetic chooses another;
// its floating-point unit is set to the program's state before solving.
int RunCommandLine(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
                   std::ostream& err);

} // namespace velmora::cli
