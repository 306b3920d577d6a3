// Applies the fontPixelSize, fontColour and backgroundColour properties of
// the .ui files.
#include "designed_style.h"

#include "failure.h"
#include "layout_colours.h"

#include <QPalette>
#include <QVariant>
#include <QWidget>

#include <utility>

namespace {

QColor RequiredColour(const QWidget& widget, const char* property) {
    const QString identifier = widget.property(property).toString();
    const QColor colour = DesignedColour(identifier);
    if (!colour.isValid())
        throw velmora::Failure(velmora::FailureKind::Construction,
                               "Unknown colour '" + identifier.toStdString() + "' in " +
                                   widget.objectName().toStdString());
    return colour;
}

void ApplyToWidget(QWidget& widget) {
    if (const QVariant size = widget.property("fontPixelSize"); size.isValid()) {
        QFont font = widget.font();
        font.setPixelSize(size.toInt());
        widget.setFont(font);
    }
    if (widget.property("fontColour").isValid()) {
        const QColor colour = RequiredColour(widget, "fontColour");
        QPalette palette = widget.palette();
        palette.setColor(QPalette::WindowText, colour);
        palette.setColor(QPalette::ButtonText, colour); // buttons draw their caption in this
        widget.setPalette(palette);
    }
    if (widget.property("backgroundColour").isValid()) {
        QPalette palette = widget.palette();
        palette.setColor(QPalette::Window, RequiredColour(widget, "backgroundColour"));
        widget.setPalette(palette);
        widget.setAutoFillBackground(true);
    }
}

} // namespace

QColor DesignedColour(const QString& identifier) {
    static const std::pair<const char*, ColourName> kIdentifiers[] = {
        {"clBlack", ColourName::clBlack},
        {"clWhite", ColourName::clWhite},
        {"clGreen", ColourName::clGreen},
        {"clYellow", ColourName::clYellow},
        {"clAqua", ColourName::clAqua},
        {"clMoneyGreen", ColourName::clMoneyGreen},
        {"clSkyBlue", ColourName::clSkyBlue},
        {"clCream", ColourName::clCream},
        {"clMedGray", ColourName::clMedGray},
        {"clBackground", ColourName::clBackground},
        {"clBtnFace", ColourName::clBtnFace},
        {"cl3DLight", ColourName::cl3DLight},
        {"clInfoBk", ColourName::clInfoBk},
        {"clWindow", ColourName::clWindow},
        {"clWindowText", ColourName::clWindowText},
    };
    for (const auto& [name, colour] : kIdentifiers) {
        if (identifier == QLatin1String(name))
            return ColourOf(colour);
    }
    return {};
}

void ApplyDesignedStyle(QWidget& window) {
    ApplyToWidget(window);
    // findChildren lists each parent before its own children.
    for (QWidget* child : window.findChildren<QWidget*>())
        ApplyToWidget(*child);
}
