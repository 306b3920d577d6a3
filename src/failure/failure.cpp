// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

#include "failure/failure.h"

#include <utility>

namespace velmora {

// The Failure is built here, so it names the quantity in scope at this call, not where it is later
// thrown.
std::optional<Failure> FirstFault(bool invalid, bool zeroDivide, bool overflow) {
    if (invalid) {
        return Failure(FailureKind::InvalidOperation, "Invalid floating point operation");
    }
    if (zeroDivide) {
        return Failure(FailureKind::DivisionByZero, "Floating point division by zero");
    }
    if (overflow) {
        return Failure(FailureKind::Overflow, "Floating point overflow");
    }
    return std::nullopt;
}

std::string_view FailureKindName(FailureKind kind) {
    switch (kind) {
    case FailureKind::Conversion:
        return "ConversionError";
    case FailureKind::InvalidOperation:
        return "InvalidOperation";
    case FailureKind::DivisionByZero:
        return "DivisionByZero";
    case FailureKind::Overflow:
        return "Overflow";
    case FailureKind::InvalidWindowState:
        return "InvalidWindowState";
    case FailureKind::Construction:
        return "ConstructionError";
    }
    // Reached only by a value that is none of the enumerators.
    return "Failure";
}

// The base copies the message before message_ moves from it, as bases are initialised first.
// quantity_ copies the scope's view, so the text outlives the scope.
Failure::Failure(FailureKind kind, std::string message)
    : std::runtime_error(message), kind_(kind), message_(std::move(message)),
      quantity_(QuantityScope::Current()) {}

std::string WithFullStop(std::string_view message) {
    std::string shown(message);
    // Where char is signed, a byte such as 0xA9 would be negative and miss its full stop without
    // the cast.
    if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.') {
        shown += '.';
    }
    return shown;
}

} // namespace velmora
