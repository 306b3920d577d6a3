// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Start-up and exit of the program, and the box for a failed start-up.
#include "shell/startup.h"

#include "failure/failure.h"
#include "shell/appearance/appearance.h"
#include "shell/qt_translations.h"
#include "shell/tapplication.h"
#include "solver/number_text/decimal_separator.h"
#include "solver/numeric_model/solver_state.h"

#include <QFileInfo>
#include <QMessageBox>

#include <cstdio>
#include <cxxabi.h>
#include <exception>
#include <memory>
#include <typeinfo>

namespace velmora::shell {

namespace {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 ? demangled.get() : type.name();
}

// What the start-up failure box says, with the kind name and the code
// location of the failure that ended the start-up.
struct StartupFailure {
    std::string kindName;
    std::string message;
};

void ShowStartupFailure(const StartupFailure& failure, const void* location) {
    const QString module = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const std::string text =
        StartupFailureText(failure.kindName, module.toStdString(), location, failure.message);
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"),
                    QString::fromStdString(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

// Runs the window factory; a failure is shown in the start-up failure box.
// Returns whether every window was created.
bool CreateWindows(TApplication& application, const WindowFactory& createWindows) {
    // The code location printed for a failure that did not come from a
    // window's construction: this step of the start-up.
    const void* location = reinterpret_cast<const void*>(&CreateWindows);
    StartupFailure failure;
    try {
        createWindows(application);
        return true;
    } catch (const velmora::Failure& raised) {
        failure = {std::string(velmora::FailureKindName(raised.kind())), raised.message()};
    } catch (const std::exception& raised) {
        failure = {TypeName(typeid(raised)), raised.what()};
    }
    if (application.FailedConstructionSite() != nullptr) {
        location = application.FailedConstructionSite();
    }
    application.ShowProgramIcon();
    ShowStartupFailure(failure, location);
    return false;
}

} // namespace

std::string StartupFailureText(std::string_view kindName, std::string_view module,
                               const void* location, std::string_view message) {
    const std::string kind(kindName);
    const std::string moduleName(module);
    const std::string messageText(message);
    const char* fullStop = message.empty() || message.back() == '.' ? "" : ".";
    const char* format = "Exception %s in module %s at %p.\n%s%s";
    const int length = std::snprintf(nullptr, 0, format, kind.c_str(), moduleName.c_str(), location,
                                     messageText.c_str(), fullStop);
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format, kind.c_str(), moduleName.c_str(), location,
                  messageText.c_str(), fullStop);
    return text;
}

int RunProgram(int argc, char** argv, const WindowFactory& createWindows) {
    velmora::InitFloatingPoint();
    velmora::LoadDecimalSeparator();

    // Qt sees the program name only, so none of its command-line options
    // (-style, -reverse, -qwindowgeometry ...) changes the program.
    char fallbackName[] = "velmora";
    char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;
    TApplication application(qtArgc, qtArgv);
    InstallQtTranslations(application);
    velmora::appearance::AdoptDesktopStyle();

    if (!CreateWindows(application, createWindows)) {
        application.DestroyWindows();
        return 1;
    }
    application.RunEventLoop();
    application.DestroyWindows();
    return 0;
}

} // namespace velmora::shell
