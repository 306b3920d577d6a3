// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// How an information window is built from its layout: included only where
// the window's layout class is known, which instantiates it.
#pragma once

#include "windows/designed_style.h"
#include "windows/information_window.h"

namespace velmora::windows {

template <class Layout>
InformationWindowOf<Layout>::InformationWindowOf(QWidget* parent) : InformationWindow(parent) {
    Build(std::nullopt);
}

template <class Layout>
InformationWindowOf<Layout>::InformationWindowOf(QWidget* parent, const QByteArray& pictureJpeg)
    : InformationWindow(parent) {
    Build(pictureJpeg);
}

template <class Layout>
void InformationWindowOf<Layout>::Build(const std::optional<QByteArray>& pictureJpeg) {
    Layout layout;
    BuildDesignedWindow(layout, *this);
    Complete(*layout.Image1, *layout.Button1, pictureJpeg);
}

} // namespace velmora::windows
