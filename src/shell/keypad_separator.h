// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The numeric keypad's decimal key in an edit field types the decimal
// separator that the number conversions read, as spreadsheets and desktop
// calculators do, whichever character the keyboard layout gives that key.
#pragma once

class QLineEdit;

namespace velmora::shell {

// From now on the keypad's decimal key ("." or "," by layout) types
// velmora::DecimalSeparator() into the field. The main keyboard's "." and
// ",", pasted text and dropped text reach the field unchanged.
void TypeSeparatorFromKeypad(QLineEdit& field);

} // namespace velmora::shell
