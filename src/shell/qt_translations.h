// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Qt's own words in the user's language: the message boxes' buttons, the
// fields' context menus, the names of keys in shortcuts. The program's own
// captions and messages are not translated.
#pragma once

class QCoreApplication;
class QString;

namespace velmora::shell {

// Loads Qt's catalogue (qtbase_<language>.qm in Qt's translations folder)
// for the first of the user's interface languages that has one, in the
// order Qt reads them (LANGUAGE, then LC_ALL, LC_MESSAGES and LANG), and
// installs it in the application. Qt's English stays where the first such
// language is English, C, or has no catalogue. Call it before any window
// exists: a widget takes its texts as it is built. Returns the catalogue's
// path, or an empty text when none was installed.
QString InstallQtTranslations(QCoreApplication& application);

} // namespace velmora::shell
