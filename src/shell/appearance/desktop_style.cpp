// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The desktop's style, for what the program shows besides its windows.
#include "shell/appearance/desktop_style.h"

#include "shell/appearance/appearance.h"
#include "shell/appearance/shared_icon_style.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace velmora::appearance {

namespace {

// Owned by the application until the program's style takes the
// application's place, then by Holder().
QPointer<QStyle>& SharedDesktopStyle() {
    static QPointer<QStyle> style;
    return style;
}

// What holds the desktop's style once the program's style is the
// application's; it ends with the application object.
QObject& Holder() {
    static QPointer<QObject> holder;
    if (holder.isNull()) {
        holder = new QObject(qApp);
    }
    return *holder;
}

// Makes `successor` the desktop's style. The one before goes, once the
// widgets drawn in it (an open failure box, a field's menu) are drawn in the
// successor, unless the application still owns it and deletes it itself.
void Succeed(QStyle& successor) {
    const QPointer<QStyle> previous = SharedDesktopStyle();
    SharedDesktopStyle() = &successor;
    if (previous.isNull() || previous->parent() != &Holder()) {
        return;
    }
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->style() == previous) {
            widget->setStyle(&successor);
        }
    }
    // The program's style that kept it may still be drawing this very
    // moment: it goes when the event loop next has the word.
    previous->deleteLater();
}

} // namespace

void AdoptDesktopStyle() {
    // Without a base style of its own, the proxy wraps the style the
    // application would have had.
    auto* style = new SharedIconStyle;
    Succeed(*style);
    QApplication::setStyle(style);
}

QStyle& HoldDesktopStyle(QStyle& application) {
    if (&application != SharedDesktopStyle()) {
        // The proxy takes the desktop's style from the application.
        Succeed(*new SharedIconStyle(&application));
    }
    QStyle& desktop = *SharedDesktopStyle();
    desktop.setParent(&Holder());
    return desktop;
}

QStyle& DesktopStyle() {
    const QPointer<QStyle>& style = SharedDesktopStyle();
    return style.isNull() ? *QApplication::style() : *style;
}

void DrawInDesktopStyle(QWidget& widget) {
    QStyle& desktop = DesktopStyle();
    if (widget.style() == &desktop) {
        return;
    }
    // The children first: the widget's own change of style lays it out
    // again around them.
    for (QWidget* child : widget.findChildren<QWidget*>()) {
        child->setStyle(&desktop);
    }
    widget.setStyle(&desktop);
}

} // namespace velmora::appearance
