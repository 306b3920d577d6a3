// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The tools a build of the program was made with, as the tool-credit
// picture names them.
#pragma once

#include <QString>

namespace velmora::credit {

struct BuildTools {
    QString compilerId;      // CMake's name of the C++ compiler: "GNU", "Clang"
    QString compilerVersion; // "12.2.0"
    QString qtVersion;       // the Qt the program is built against: "6.4.2"
    QString jpegLibrary;     // the JPEG library and its version: "libjpeg-turbo 2.1.5"
    QString cmakeVersion;    // "3.25.1"
};

// How the picture calls the compiler: its command and version ("g++ 12.2.0")
// and a line about it.
QString CompilerName(const BuildTools& tools);
QString CompilerDescription(const BuildTools& tools);

} // namespace velmora::credit
