// The desktop's style, for what the program shows besides its windows.
#include "appearance.h"

#include "shared_icon_style.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace velmora::appearance {

namespace {

// Owned by the application, or by the style that took its place.
QPointer<QStyle>& SharedDesktopStyle() {
    static QPointer<QStyle> style;
    return style;
}

} // namespace

void AdoptDesktopStyle() {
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

} // namespace velmora::appearance
