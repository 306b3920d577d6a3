// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The compiler's name as a user knows it, from CMake's compiler id.
#include "credit/build_tools.h"

namespace velmora::credit {

namespace {

bool IsGnu(const BuildTools& tools) {
    return tools.compilerId == QLatin1String("GNU");
}
bool IsClang(const BuildTools& tools) {
    return tools.compilerId == QLatin1String("Clang");
}

} // namespace

QString CompilerName(const BuildTools& tools) {
    QString command = tools.compilerId;
    if (IsGnu(tools)) {
        command = QStringLiteral("g++");
    } else if (IsClang(tools)) {
        command = QStringLiteral("clang++");
    }
    return command + QLatin1Char(' ') + tools.compilerVersion;
}

QString CompilerDescription(const BuildTools& tools) {
    if (IsGnu(tools)) {
        return QStringLiteral("Compilador de GNU, C++20");
    }
    if (IsClang(tools)) {
        return QStringLiteral("Compilador Clang de LLVM, C++20");
    }
    return QStringLiteral("Compilador de C++20");
}

} // namespace velmora::credit
