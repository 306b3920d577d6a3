// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The decimal separator that both number conversions use: one ASCII
// character, taken from the user's LC_NUMERIC setting.
#pragma once

namespace velmora {

// The decimal separator shared by both conversions and by every thread.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// Sets the separator from the user's LC_NUMERIC radix character
// (LC_ALL, then LC_NUMERIC, then LANG), without touching the process's global
// locale. A symbol that is empty, longer than one byte, non-ASCII or
// unreadable gives ".".
void LoadDecimalSeparator();

// The radix character of the locale named by the environment, or "." as above.
char ReadLocaleDecimalSeparator();

} // namespace velmora
