// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The processor the tests run on, as the kernel names it. The x87's
// transcendental instructions are within one unit in the last place, and
// which results they round the other way differs from one processor model to
// the next: the tests that compare them print whose figures they are.
#pragma once

#include <cstddef>
#include <fstream>
#include <string>

namespace velmora::test {

inline std::string ProcessorName() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line, vendor, family, model, name;
    auto value = [&line] {
        const std::size_t start = line.find_first_not_of(" \t", line.find(':') + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    };
    while (std::getline(cpuinfo, line) && line.find(':') != std::string::npos) {
        if (line.starts_with("vendor_id")) {
            vendor = value();
        } else if (line.starts_with("cpu family")) {
            family = value();
        } else if (line.starts_with("model name")) {
            name = value();
        } else if (line.starts_with("model")) {
            model = value();
        }
    }
    if (vendor.empty()) {
        return "unknown processor";
    }
    return vendor + ", family " + family + ", model " + model + " (" + name + ")";
}

} // namespace velmora::test
