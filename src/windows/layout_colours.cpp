// Colour identifiers of the layouts mapped onto RGB values and palette roles.
#include "layout_colours.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>

namespace {

QColor SystemColour(QPalette::ColorRole role) {
    return QGuiApplication::palette().color(QPalette::Active, role);
}

} // namespace

QColor ColourOf(ColourName name) {
    switch (name) {
    case ColourName::clBlack:
        return QColor(0, 0, 0);
    case ColourName::clWhite:
        return QColor(255, 255, 255);
    case ColourName::clGreen:
        return QColor(0, 128, 0);
    case ColourName::clYellow:
        return QColor(255, 255, 0);
    case ColourName::clAqua:
        return QColor(0, 255, 255);
    case ColourName::clMoneyGreen:
        return QColor(192, 220, 192);
    case ColourName::clSkyBlue:
        return QColor(166, 202, 240);
    case ColourName::clCream:
        return QColor(255, 251, 240);
    case ColourName::clMedGray:
        return QColor(160, 160, 164);
    case ColourName::clBackground:
        return QColor(kDesktopBackground);
    case ColourName::clBtnFace:
        return SystemColour(QPalette::Window);
    case ColourName::cl3DLight:
        return SystemColour(QPalette::Midlight);
    case ColourName::clInfoBk:
        return SystemColour(QPalette::ToolTipBase);
    case ColourName::clWindow:
        return SystemColour(QPalette::Base);
    case ColourName::clWindowText:
        return SystemColour(QPalette::WindowText);
    }
    return {};
}

void PaintPanel(QGroupBox& panel, const QColor& fill, const QColor& text, const QColor& labelText) {
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, fill);
    // The caption is drawn in WindowText; fields and buttons inherit the
    // panel's font colour through Text and ButtonText.
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    panel.setPalette(palette);
    panel.setAutoFillBackground(true);

    for (QLabel* label : panel.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        QPalette labelPalette = label->palette();
        labelPalette.setColor(QPalette::WindowText, labelText);
        label->setPalette(labelPalette);
        label->setAutoFillBackground(true);
    }
}
