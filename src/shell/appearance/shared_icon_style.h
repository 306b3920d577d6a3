// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// One icon for each of the style's standard icons, made once.
//
// A style may build a new QIcon, with new pictures, each time a widget asks
// for a standard icon; Qt's widget styles on Qt 6.8 do so for the icon of
// every message box. Qt keeps the scaled pictures it draws from an icon in
// its pixmap cache, keyed by the pictures they come from, so every failure
// box would add a new entry of its own: about 11 KiB each, until the cache's
// limit of 10 MiB. Handing out the same icon every time lets each box find
// the pictures drawn for the first one.
#pragma once

#include <QIcon>
#include <QProxyStyle>

#include <map>
#include <utility>

namespace velmora::appearance {

// A style (the desktop's) whose standard icons are each made once and then
// shared.
class SharedIconStyle : public QProxyStyle {
public:
    // Shares the icons of `base`, which it takes; without one, of the style
    // the application would have had.
    explicit SharedIconStyle(QStyle* base = nullptr) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;

private:
    // Arrows and the like point the other way right to left, so the
    // direction is part of what names an icon.
    mutable std::map<std::pair<StandardPixmap, Qt::LayoutDirection>, QIcon> icons_;
};

} // namespace velmora::appearance
