// Applies the fontPixelSize, fontColour and backgroundColour properties of
// the .ui files.
#include "designed_style.h"

#include "failure.h"
#include "layout_colours.h"

#include <QEvent>
#include <QPalette>
#include <QVariant>
#include <QWidget>

#include <optional>
#include <utility>

namespace velmora::windows {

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
    // The window's face: a new scheme reaches the window before its children.
    const SourcedColour buttonFace{widget.window()->palette().color(QPalette::Button),
                                   ColourSource::Scheme};
    // Only the roles set here are the widget's own; the others follow the
    // scheme when it changes.
    QPalette palette;
    if (ownFill) {
        palette.setColor(QPalette::Window, fill.colour);
        widget.setAutoFillBackground(true);
    }
    palette.setColor(QPalette::WindowText, ReadableTextColour(text, fill));
    // buttons draw their caption in ButtonText, on the scheme's button face
    palette.setColor(QPalette::ButtonText, ReadableTextColour(text, buttonFace));
    widget.setPalette(palette);
}

void ApplyToWindow(QWidget& window) {
    ApplyToWidget(window);
    // findChildren lists each parent before its own children.
    for (QWidget* child : window.findChildren<QWidget*>())
        ApplyToWidget(*child);
}

// Applies the style again when the window takes on a new desktop scheme,
// since the readable text colours depend on the scheme's.
class SchemeFollower : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Restyling changes the window's own palette, which is announced
        // with a PaletteChange of its own.
        if (event->type() == QEvent::PaletteChange && !applying_) {
            applying_ = true;
            ApplyToWindow(*static_cast<QWidget*>(watched));
            applying_ = false;
        }
        return false;
    }

private:
    bool applying_ = false;
};

} // namespace

void ApplyDesignedStyle(QWidget& window) {
    ApplyToWindow(window);
    window.installEventFilter(new SchemeFollower(&window));
}

} // namespace velmora::windows
