#include "x87.h"

#include "failure.h"

namespace velmora::x87 {

namespace {

// Leaves no flag pending, so the next operation starts clean.
[[noreturn]] void ThrowFault(FailureKind kind, const char* message) {
    ClearFlags();
    throw Failure(kind, message);
}

} // namespace

void Reset() {
    ClearFlags();
    SetControlWord(kControlWord);
}

void ThrowIfFaulted(std::uint16_t status) {
    if (status & kInvalid) {
        ThrowFault(FailureKind::InvalidOperation, "Invalid floating point operation");
    }
    if (status & kZeroDivide) {
        ThrowFault(FailureKind::DivisionByZero, "Floating point division by zero");
    }
    if (status & kOverflow) {
        ThrowFault(FailureKind::Overflow, "Floating point overflow");
    }
}

} // namespace velmora::x87
