// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Tells a screen reader what the program has just done where the user's
// focus is not: the results a button writes into fields elsewhere in its
// panel.
#pragma once

#include <QString>

#include <span>

class QWidget;

namespace velmora::shell {

// A result as a sighted user reads it: its label ("ANG ="), the text of its
// field as shown, and the unit that a mark beside the field stands for
// ("grados"), or none.
struct SpokenResult {
    QString label;
    QString text;
    QString unit;
};

// The results read one after the other: "ANG = 36,869897645844 grados;
// H = 5". Empty when there are none.
QString SpokenResults(std::span<const SpokenResult> results);

// Announces `message` once, politely (after whatever the screen reader is
// saying), on behalf of `source`, a control of one of the program's
// windows. Nothing changes on the screen.
void Announce(QWidget& source, const QString& message);

} // namespace velmora::shell
