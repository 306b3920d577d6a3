// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// What the shell's QtTest programs share: two windows added to the
// application as the program adds its own, the main one shown before each
// test, and a fault in the middle of the arithmetic.
#pragma once

#include "shell/field_form.h"
#include "shell/tapplication.h"
#include "solver/numeric_model/arithmetic.h"

#include <QTest>

#include <stdexcept>

inline FieldForm* MainForm = nullptr;
inline FieldForm* InfoForm = nullptr;

// Adds the two windows, the main one first; neither is shown yet. Called from
// initTestCase, whose failure its checks become.
inline void AddFieldForms() {
    auto* application = velmora::shell::TApplication::instance();
    application->AddWindow(MainForm);
    application->AddWindow(InfoForm);
    QCOMPARE(application->MainWindow(), MainForm);
    QCOMPARE(InfoForm->parentWidget(), MainForm);
    QVERIFY(InfoForm->isWindow());
    QVERIFY(!MainForm->isVisible());
    QVERIFY(!InfoForm->isVisible());
}

inline void ShowMainForm() {
    MainForm->show();
    MainForm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainForm));
}

// Before each test: the main window's field back to "5", the window shown
// and active.
inline void ShowMainFormAfresh() {
    MainForm->edit->setText(QStringLiteral("5"));
    ShowMainForm();
}

// A division by zero in the arithmetic, with the inexact flag of an earlier
// step still pending, as a fault in the middle of a formula meets the unit.
[[noreturn]] inline void DivideByZeroInTheArithmetic() {
    using namespace velmora::fpu;
    const velmora::Extended one(1.0f);
    const velmora::Extended third = Divide(unchecked, one, velmora::Extended(3.0f));
    Unit::Evaluate([&](auto m) { return Divide(m, third, velmora::Extended(0.0f)); });
    throw std::logic_error("a division by zero that did not fail");
}

// The unit as a fresh start leaves it: the program's control word, no flag
// pending.
inline bool UnitAsAFreshStart() {
    using namespace velmora::fpu;
    return Unit::ControlWord() == kControlWord && (Unit::StatusWord() & 0x3F) == 0;
}
