// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The empty column-header bar across the top of the main window's client
// area. A QHeaderView needs its orientation at construction, which a .ui
// file cannot pass; this subclass fixes it to horizontal.
#pragma once

#include <QHeaderView>

namespace velmora::windows {

class HeaderStrip : public QHeaderView {
    Q_OBJECT

public:
    explicit HeaderStrip(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velmora::windows
