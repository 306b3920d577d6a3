// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The colour identifiers that the window layouts (.ui files) use.
#pragma once

#include "shell/appearance/readable_text.h"

#include <QColor>
#include <QStringView>

#include <optional>

namespace velmora::windows {

// Qt has no palette role for the desktop background, so "clBackground" is
// this fixed dark teal, a typical desktop colour on which white text stays
// readable (contrast 4.8:1) and black text too (4.4:1).
inline constexpr QRgb kDesktopBackground = qRgb(0, 128, 128);

// The colour an identifier such as "clGreen" or "clWindowText" names, with
// where it comes from: the fixed colours have one RGB value, the system
// colours ("clBtnFace", "clWindowText" ...) are read from the application
// palette, which follows the desktop's scheme. Nothing for an unknown
// identifier.
std::optional<appearance::SourcedColour> LayoutColour(QStringView identifier);

} // namespace velmora::windows
