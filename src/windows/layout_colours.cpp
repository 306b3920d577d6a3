// Colour identifiers of the layouts mapped onto RGB values and palette roles.
#include "layout_colours.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>

namespace velmora::windows {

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

SourcedColour SourcedColourOf(ColourName name) {
    // clBackground counts as fixed: it is the fixed teal of kDesktopBackground.
    switch (name) {
    case ColourName::clBtnFace:
    case ColourName::cl3DLight:
    case ColourName::clInfoBk:
    case ColourName::clWindow:
    case ColourName::clWindowText:
        return {ColourOf(name), ColourSource::Scheme};
    default:
        return {ColourOf(name), ColourSource::Layout};
    }
}

void PaintPanel(QGroupBox& panel, ColourName fillName, ColourName textName,
                ColourName labelTextName) {
    const SourcedColour fill = SourcedColourOf(fillName);
    const SourcedColour text = SourcedColourOf(textName);
    // Fields and buttons keep the scheme's faces, as the window has them (a
    // new scheme reaches the window before its children).
    const QPalette scheme = panel.window()->palette();
    const SourcedColour fieldFace{scheme.color(QPalette::Base), ColourSource::Scheme};
    const SourcedColour buttonFace{scheme.color(QPalette::Button), ColourSource::Scheme};
    // Only the roles set here are the panel's own; the others follow the
    // window's palette when the desktop's scheme changes.
    QPalette palette;
    palette.setColor(QPalette::Window, fill.colour);
    // The caption is drawn in WindowText; fields and buttons inherit the
    // panel's font colour through Text and ButtonText.
    palette.setColor(QPalette::WindowText, ReadableTextColour(text, fill));
    palette.setColor(QPalette::Text, ReadableTextColour(text, fieldFace));
    palette.setColor(QPalette::ButtonText, ReadableTextColour(text, buttonFace));
    panel.setPalette(palette);
    panel.setAutoFillBackground(true);

    const QColor labelText = ReadableTextColour(SourcedColourOf(labelTextName), fill);
    for (QLabel* label : panel.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        QPalette labelPalette;
        labelPalette.setColor(QPalette::WindowText, labelText);
        label->setPalette(labelPalette);
        label->setAutoFillBackground(true);
    }
}

} // namespace velmora::windows
