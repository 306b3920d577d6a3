// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// What an edit field keeps of a long text: no undo steps, and, once the text
// is gone, none of the memory it took.
//
// This works around QLineEdit's text engine, QWidgetLineControl: it records
// one undo entry for every character inserted or removed (about 20 bytes
// each), forgets them only when the whole text is set, and even then its
// history vector keeps the memory they took. A field takes texts of any
// length, so every long text pasted in or deleted would keep megabytes for
// as long as the program runs. Measured on Qt 6.4 (Debian 12) and Qt 6.8
// (Debian 13): a plain field keeps more than 16 bytes a character after a
// long text is pasted in and deleted again. The workaround can go once
// tests/windows/tst_field_history.cpp finds a plain field keeping no more
// than a copy or two of the text on every Qt version the program supports
// (its check of the plain field then fails).
#pragma once

class QLineEdit;

namespace velmora::windows {

// Sets up the field so that an edit which inserts or removes a long text
// (longer than velmora::shell::kLongText: a paste, a cut, deleting or typing
// over a selection, deleting to the end of the line or a word, pasting the
// selection with the middle button, and the Cut, Paste and Delete of the
// context menu) sets the field's whole text instead, with the text, cursor
// and clipboard that the field's own edit would leave. Any other edit to or
// from a long text, such as a drop, clears the history afterwards. Short
// edits, such as typing digits, keep their undo steps. Whenever the text gets
// shorter, the memory that a long text and its layout took is given back to
// the system.
void ForgetLongTexts(QLineEdit& field);

} // namespace velmora::windows
