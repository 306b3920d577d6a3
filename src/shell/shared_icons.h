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

namespace velmora::shell {

// The application's own style (whatever the desktop or QT_STYLE_OVERRIDE
// chose), except that each standard icon is made once and then shared.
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

// Makes the application's style a SharedIconStyle. Called once, after the
// application object exists and before any window does.
void ShareStandardIcons();

// The desktop's style: the SharedIconStyle that ShareStandardIcons made the
// application's, or the application's style where it made none. The windows
// may make a style of their own the application's (one style for all their
// widgets is far cheaper to set up than one for each); what the program
// shows besides its windows, the failure box and a field's context menu,
// stays in this one.
QStyle& DesktopStyle();

// Draws `widget` and everything below it in the desktop's style, where the
// application's is another.
void DrawInDesktopStyle(QWidget& widget);

} // namespace velmora::shell
