// Applies the fontPixelSize, fontColour and backgroundColour properties of
// the .ui files.
#include "designed_style.h"

#include "failure.h"
#include "layout_colours.h"

#include <QPalette>
#include <QVariant>
#include <QWidget>

#include <optional>
#include <utility>

namespace {

const char* const kFontColour = "fontColour";
const char* const kBackgroundColour = "backgroundColour";

std::optional<ColourName> ColourNamed(const QString& identifier) {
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
            return colour;
    }
    return std::nullopt;
}

// The colour a widget's property names, its own or the nearest of its
// parents'; `fallback` where none names one (a window's font and face).
SourcedColour DesignedColourOf(const QWidget& widget, const char* property, ColourName fallback) {
    for (const QWidget* w = &widget; w != nullptr; w = w->parentWidget()) {
        const QVariant value = w->property(property);
        if (!value.isValid())
            continue;
        const std::optional<ColourName> name = ColourNamed(value.toString());
        if (!name)
            throw velmora::Failure(velmora::FailureKind::Construction,
                                   "Unknown colour '" + value.toString().toStdString() + "' in " +
                                       w->objectName().toStdString());
        return SourcedColourOf(*name);
    }
    return SourcedColourOf(fallback);
}

void ApplyToWidget(QWidget& widget) {
    if (const QVariant size = widget.property("fontPixelSize"); size.isValid()) {
        QFont font = widget.font();
        font.setPixelSize(size.toInt());
        widget.setFont(font);
    }
    const bool ownText = widget.property(kFontColour).isValid();
    const bool ownFill = widget.property(kBackgroundColour).isValid();
    if (!ownText && !ownFill)
        return; // it inherits both, already readable, from its parent
    const SourcedColour text = DesignedColourOf(widget, kFontColour, ColourName::clWindowText);
    const SourcedColour fill = DesignedColourOf(widget, kBackgroundColour, ColourName::clBtnFace);
    QPalette palette = widget.palette();
    const SourcedColour buttonFace{palette.color(QPalette::Button), ColourSource::Scheme};
    if (ownFill) {
        palette.setColor(QPalette::Window, fill.colour);
        widget.setAutoFillBackground(true);
    }
    palette.setColor(QPalette::WindowText, ReadableTextColour(text, fill));
    // buttons draw their caption in ButtonText, on the scheme's button face
    palette.setColor(QPalette::ButtonText, ReadableTextColour(text, buttonFace));
    widget.setPalette(palette);
}

} // namespace

void ApplyDesignedStyle(QWidget& window) {
    ApplyToWidget(window);
    // findChildren lists each parent before its own children.
    for (QWidget* child : window.findChildren<QWidget*>())
        ApplyToWidget(*child);
}
