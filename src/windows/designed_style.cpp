// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Applies the fontPixelSize, fontColour and backgroundColour properties of
// the .ui files.
#include "windows/designed_style.h"

#include "failure/failure.h"
#include "shell/appearance/appearance.h"
#include "windows/layout_colours.h"

#include <QEvent>
#include <QMenu>
#include <QPalette>
#include <QStringView>
#include <QVariant>
#include <QWidget>

#include <optional>

namespace velmora::windows {

using appearance::ColourSource;
using appearance::ReadableTextColour;
using appearance::SourcedColour;

namespace {

const char* const kFontPixelSize = "fontPixelSize";
const char* const kFontColour = "fontColour";
const char* const kBackgroundColour = "backgroundColour";

// Whether the layout gives `widget` the dynamic property `name`. Asked of
// the list of its dynamic properties: QObject::property looks a name up in
// every property of the widget's classes before the dynamic ones.
bool HasLayoutProperty(const QWidget& widget, const char* name) {
    return widget.dynamicPropertyNames().contains(name);
}

// The colour a widget's property names, its own or the nearest of its
// parents'; `fallback` where none names one (a window's font and face).
SourcedColour DesignedColourOf(const QWidget& widget, const char* property, QStringView fallback) {
    for (const QWidget* w = &widget; w != nullptr; w = w->parentWidget()) {
        if (!HasLayoutProperty(*w, property)) {
            continue;
        }
        const QVariant value = w->property(property);
        const std::optional<SourcedColour> colour = LayoutColour(value.toString());
        if (!colour) {
            throw velmora::Failure(velmora::FailureKind::Construction,
                                   "Unknown colour '" + value.toString().toStdString() + "' in " +
                                       w->objectName().toStdString());
        }
        return *colour;
    }
    return *LayoutColour(fallback);
}

void ApplyToWidget(QWidget& widget) {
    // Most widgets have no property of their own.
    if (widget.dynamicPropertyNames().isEmpty()) {
        return;
    }
    if (HasLayoutProperty(widget, kFontPixelSize)) {
        QFont font = widget.font();
        font.setPixelSize(widget.property(kFontPixelSize).toInt());
        widget.setFont(font);
    }
    const bool ownText = HasLayoutProperty(widget, kFontColour);
    const bool ownFill = HasLayoutProperty(widget, kBackgroundColour);
    if (!ownText && !ownFill) {
        return; // it inherits both, already readable, from its parent
    }
    const SourcedColour text = DesignedColourOf(widget, kFontColour, u"clWindowText");
    const SourcedColour fill = DesignedColourOf(widget, kBackgroundColour, u"clBtnFace");
    // Fields and buttons keep the scheme's faces, as the window has them (a
    // new scheme reaches the window before its children).
    const QPalette scheme = widget.window()->palette();
    const SourcedColour fieldFace{scheme.color(QPalette::Base), ColourSource::Scheme};
    const SourcedColour buttonFace{scheme.color(QPalette::Button), ColourSource::Scheme};
    // Only the roles set here are the widget's own; the others follow the
    // scheme when it changes.
    QPalette palette;
    if (ownFill) {
        palette.setColor(QPalette::Window, fill.colour);
        widget.setAutoFillBackground(true);
    }
    // Labels and captions are drawn in WindowText; fields and buttons below
    // the widget take its text colour through Text and ButtonText.
    palette.setColor(QPalette::WindowText, ReadableTextColour(text, fill));
    palette.setColor(QPalette::Text, ReadableTextColour(text, fieldFace));
    palette.setColor(QPalette::ButtonText, ReadableTextColour(text, buttonFace));
    widget.setPalette(palette);
}

void ApplyToWindow(QWidget& window) {
    ApplyToWidget(window);
    // findChildren lists each parent before its own children.
    for (QWidget* child : window.findChildren<QWidget*>()) {
        ApplyToWidget(*child);
    }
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

QVariant DesignedProperty(const QWidget& widget, const char* name) {
    const QVariant value = widget.property(name);
    if (!value.isValid()) {
        throw velmora::Failure(velmora::FailureKind::Construction,
                               widget.objectName().toStdString() + " has no " + name);
    }
    return value;
}

void PlaceAtDesignedPosition(QWidget& window) {
    window.move(DesignedProperty(window, "framePosition").toPoint());
}

void ApplyDesignedStyle(QWidget& window) {
    ApplyToWindow(window);
    // A drop-down menu is a window of its own, which inherits no font from
    // the menu bar: it would show in the desktop's default font.
    for (QMenu* menu : window.findChildren<QMenu*>()) {
        menu->setFont(window.font());
    }
    window.installEventFilter(new SchemeFollower(&window));
}

} // namespace velmora::windows
