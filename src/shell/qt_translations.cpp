// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Qt's own words in the user's language, from the catalogues that Qt's
// translations package installs.
#include "shell/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace velmora::shell {

QString InstallQtTranslations(QCoreApplication& application) {
    auto* catalogue = new QTranslator(&application);
    // QTranslator tries the locale's interface languages in order, each from
    // its most specific name ("es_ES") to its language alone ("es"). Qt's
    // translations include an English catalogue, so a user who puts English
    // before another language gets English.
    const bool loaded =
        catalogue->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!loaded || !QCoreApplication::installTranslator(catalogue)) {
        delete catalogue;
        return {};
    }
    return catalogue->filePath();
}

} // namespace velmora::shell
