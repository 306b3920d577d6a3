#include "x87.h"

#include "failure.h"

#include <utility>

namespace velmora::x87 {

void Reset() {
    ClearFlags();
    SetControlWord(kControlWord);
}

void ThrowIfFaulted(std::uint16_t status) {
    if (auto failure = FirstFault(status & kInvalid, status & kZeroDivide, status & kOverflow)) {
        // No flag left pending, so the next operation starts clean.
        ClearFlags();
        throw *std::move(failure);
    }
}

} // namespace velmora::x87
