// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// One icon for each of the style's standard icons.
#include "shell/appearance/shared_icon_style.h"

#include <QGuiApplication>
#include <QStyleOption>
#include <QWidget>

namespace velmora::appearance {

QIcon SharedIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                    const QWidget* widget) const {
    // An option may describe a state of its own; such an icon is the style's
    // to make each time.
    if (option != nullptr) {
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    const Qt::LayoutDirection direction =
        widget != nullptr ? widget->layoutDirection() : QGuiApplication::layoutDirection();
    QIcon& shared = icons_[{icon, direction}];
    if (shared.isNull()) {
        shared = QProxyStyle::standardIcon(icon, option, widget);
    }
    return shared;
}

} // namespace velmora::appearance
