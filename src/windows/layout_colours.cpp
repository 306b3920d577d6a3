// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Colour identifiers of the layouts mapped onto RGB values and palette roles.
#include "windows/layout_colours.h"

#include <QGuiApplication>
#include <QPalette>

#include <variant>

namespace velmora::windows {

using appearance::ColourSource;
using appearance::SourcedColour;

namespace {

// Looks up a layout's colour identifier in a fixed table and returns the colour tagged with its
// origin. LayoutColour scans the table and hands the matching entry to Resolve, which branches on
// the alternative the entry holds. Fixed values are the same under every scheme, while palette
// roles are read afresh at each call, so a colour kept across a scheme change goes stale.
struct NamedColour {
    const char* identifier;
    // A fixed RGB value, or the palette role of a system colour.
    std::variant<QRgb, QPalette::ColorRole> value;
};

const NamedColour kNamedColours[] = {
    {"clBlack", qRgb(0, 0, 0)},
    {"clWhite", qRgb(255, 255, 255)},
    {"clGreen", qRgb(0, 128, 0)},
    {"clYellow", qRgb(255, 255, 0)},
    {"clAqua", qRgb(0, 255, 255)},
    {"clMoneyGreen", qRgb(192, 220, 192)},
    {"clSkyBlue", qRgb(166, 202, 240)},
    {"clCream", qRgb(255, 251, 240)},
    {"clMedGray", qRgb(160, 160, 164)},
    {"clBackground", kDesktopBackground},
    {"clBtnFace", QPalette::Window},
    {"cl3DLight", QPalette::Midlight},
    {"clInfoBk", QPalette::ToolTipBase},
    {"clWindow", QPalette::Base},
    {"clWindowText", QPalette::WindowText},
};

SourcedColour Resolve(const std::variant<QRgb, QPalette::ColorRole>& value) {
    if (const QRgb* rgb = std::get_if<QRgb>(&value)) {
        return {QColor(*rgb), ColourSource::Layout};
    }
    const auto role = std::get<QPalette::ColorRole>(value);
    // Naming the Active group keeps the colour independent of which window has the focus.
    return {QGuiApplication::palette().color(QPalette::Active, role), ColourSource::Scheme};
}

} // namespace

std::optional<SourcedColour> LayoutColour(QStringView identifier) {
    for (const NamedColour& named : kNamedColours) {
        // The match is exact and case-sensitive: "clgreen" finds nothing.
        if (identifier == QLatin1String(named.identifier)) {
            return Resolve(named.value);
        }
    }
    return std::nullopt;
}

} // namespace velmora::windows
