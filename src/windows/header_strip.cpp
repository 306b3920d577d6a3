// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The empty column-header bar of the main window.
#include "windows/header_strip.h"

#include <QPainter>
#include <QStyleOption>

namespace velmora::windows {

HeaderStrip::HeaderStrip(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    // The bar has no sections; nothing could be dragged, but say so anyway.
    setSectionsMovable(false);
    setFocusPolicy(Qt::NoFocus);
}

void HeaderStrip::paintEvent(QPaintEvent* event) {
    // QHeaderView paints nothing without sections; draw the bare header
    // background so that the strip still reads as a header bar.
    if (count() != 0) {
        QHeaderView::paintEvent(event);
        return;
    }
    QPainter painter(viewport());
    QStyleOption option;
    option.initFrom(this);
    option.rect = viewport()->rect();
    style()->drawControl(QStyle::CE_HeaderEmptyArea, &option, &painter, this);
}

} // namespace velmora::windows
