// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// libFuzzer's entry points for the targets that take a mode byte.
#include "fuzz_entry.h"

#include "solver/numeric_model/solver_state.h"

#include <cstddef>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    velmora::InitFloatingPoint();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= 1)
        velmora::fuzz::FuzzOne(data[0], {reinterpret_cast<const char*>(data + 1), size - 1});
    return 0;
}
