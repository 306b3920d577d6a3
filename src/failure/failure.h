// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The one kind of error the program raises and shows: a kind and a message.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmora {

enum class FailureKind {
    Conversion,         // a field text that is no number
    InvalidOperation,   // x87 invalid operation (0/0, log of a negative, ...)
    DivisionByZero,     // x87 zero divide
    Overflow,           // x87 overflow
    InvalidWindowState, // a window asked to do what its state forbids
    Construction,       // a window or picture that cannot be built
};

// Name of the kind as the start-up error box prints it.
std::string_view FailureKindName(FailureKind kind);

class Failure : public std::runtime_error {
public:
    Failure(FailureKind kind, std::string message);

    FailureKind kind() const noexcept { return kind_; }
    const std::string& message() const noexcept { return message_; }

    // The quantity of the panel the failure came from, named by the
    // operation where it arose (QuantityScope): the input whose text could
    // not be read or stored ("Ang"), or the result whose computation faulted
    // ("H"). Empty for a failure outside an operation.
    const std::string& quantity() const noexcept { return quantity_; }

private:
    FailureKind kind_;
    std::string message_;
    std::string quantity_;
};

// The quantity an operation is reading or computing while the scope lasts,
// which every Failure made meanwhile on this thread names. The failure is
// made knowing it where it is thrown, deep in a conversion or a step:
// catching it on the way out to add the quantity would unwind it twice.
class QuantityScope {
public:
    explicit QuantityScope(std::string_view quantity) noexcept : previous_(current_) {
        current_ = quantity;
    }
    ~QuantityScope() { current_ = previous_; }
    QuantityScope(const QuantityScope&) = delete;
    QuantityScope& operator=(const QuantityScope&) = delete;

    static std::string_view Current() noexcept { return current_; }

private:
    std::string_view previous_;
    static inline thread_local std::string_view current_;
};

// The failure of the first fault a step raised, in the order the unit's
// faults are looked at (invalid operation, then division by zero, then
// overflow), or none when it raised none of them.
std::optional<Failure> FirstFault(bool invalid, bool zeroDivide, bool overflow);

// The message as a failure box shows it: a full stop is appended when the
// last byte is above '.' in code (letters, digits, '/', ':', '?', any byte of
// a non-ASCII character); texts ending in '.', ')', '!' and the like, and the
// empty text, stay as they are.
std::string WithFullStop(std::string_view message);

} // namespace velmora
