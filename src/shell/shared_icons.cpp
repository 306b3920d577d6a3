// One icon for each of the style's standard icons.
#include "shared_icons.h"

#include <QApplication>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

namespace velmora::shell {

namespace {

// Owned by the application, or by the style that took its place.
QPointer<QStyle>& SharedDesktopStyle() {
    static QPointer<QStyle> style;
    return style;
}

} // namespace

QIcon SharedIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                    const QWidget* widget) const {
    // An option may describe a state of its own; such an icon is the style's
    // to make each time.
    if (option != nullptr)
        return QProxyStyle::standardIcon(icon, option, widget);
    const Qt::LayoutDirection direction =
        widget != nullptr ? widget->layoutDirection() : QGuiApplication::layoutDirection();
    QIcon& shared = icons_[{icon, direction}];
    if (shared.isNull())
        shared = QProxyStyle::standardIcon(icon, option, widget);
    return shared;
}

void ShareStandardIcons() {
    // Without a base style of its own, the proxy wraps the style the
    // application would have had.
    auto* style = new SharedIconStyle;
    QApplication::setStyle(style);
    SharedDesktopStyle() = style;
}

QStyle& DesktopStyle() {
    const QPointer<QStyle>& style = SharedDesktopStyle();
    return style.isNull() ? *QApplication::style() : *style;
}

void DrawInDesktopStyle(QWidget& widget) {
    QStyle& desktop = DesktopStyle();
    if (widget.style() == &desktop)
        return;
    // The children first: the widget's own change of style lays it out
    // again around them.
    for (QWidget* child : widget.findChildren<QWidget*>())
        child->setStyle(&desktop);
    widget.setStyle(&desktop);
}

} // namespace velmora::shell
