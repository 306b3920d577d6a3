// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// One Fusion style for the windows, whatever the desktop's style.
#include "shell/appearance/appearance.h"

#include "failure/failure.h"
#include "shell/appearance/desktop_style.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>

namespace velmora::appearance {

namespace {

// How far Fusion darkens a field's surroundings (its Window colour) for the
// field's frame.
constexpr int kFusionOutlineDarkening = 140;

double LeastContrast(const QColor& frame, const QColor& panel, const QColor& face) {
    return std::min(ContrastRatio(frame, panel), ContrastRatio(frame, face));
}

QColor Mixed(const QColor& from, const QColor& to, double share) {
    return QColor::fromRgbF(float(from.redF() + share * (to.redF() - from.redF())),
                            float(from.greenF() + share * (to.greenF() - from.greenF())),
                            float(from.blueF() + share * (to.blueF() - from.blueF())));
}

// The colour of a field's frame on `panel`, around its `face`, with text in
// `text`: Fusion's own, the panel's colour darkened, wherever that stands out
// from both; a dark face on a dark panel (a dark scheme) hides it, and there
// the panel's colour moves towards the field's text colour until it does.
QColor FieldFrameColour(const QColor& panel, const QColor& face, const QColor& text) {
    QColor frame = panel.darker(kFusionOutlineDarkening);
    for (const double share : {0.25, 0.5}) {
        if (LeastContrast(frame, panel, face) >= kMinimumFrameContrast) {
            break;
        }
        frame = Mixed(panel, text, share);
    }
    return frame;
}

// Fusion, with a field's frame that stays visible on any panel and face;
// the colours and the standard icons are the desktop's style's, which it
// keeps (but does not own: the desktop's style outlives it).
class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle(QStyle* fusion, QStyle& desktop) : QProxyStyle(fusion), desktop_(&desktop) {}

    // The application palette is made from these, as it was with the
    // desktop's style in the application's place.
    QPalette standardPalette() const override { return Desktop().standardPalette(); }
    void polish(QPalette& palette) override { Desktop().polish(palette); }
    void polish(QApplication* application) override { Desktop().polish(application); }
    void unpolish(QApplication* application) override { Desktop().unpolish(application); }
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        return Desktop().standardIcon(icon, option, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_FrameLineEdit) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const QPalette& palette = option->palette;
        const QColor panel = palette.color(QPalette::Window);
        const QColor frame =
            FieldFrameColour(panel, palette.color(QPalette::Base), palette.color(QPalette::Text));
        if (frame == panel.darker(kFusionOutlineDarkening)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // Fusion draws the frame in its Window colour darkened: hand it the
        // colour that darkens to this frame, in a copy of the option of its
        // own type (QStyleOption has no virtual destructor to delete through).
        const auto drawFramed = [&](auto framed) {
            framed.palette.setColor(QPalette::Window, frame.lighter(kFusionOutlineDarkening));
            QProxyStyle::drawPrimitive(element, &framed, painter, widget);
        };
        if (const auto* frameOption = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
            drawFramed(QStyleOptionFrame(*frameOption));
        } else {
            drawFramed(QStyleOption(*option));
        }
    }

private:
    // A newer desktop style may have taken the place of the one kept here
    // while this style is being replaced; Fusion stands in for it meanwhile.
    QStyle& Desktop() const { return desktop_.isNull() ? *baseStyle() : *desktop_; }

    QPointer<QStyle> desktop_;
};

// Takes the program's style back when the desktop replaces it: Qt tells
// every widget without a style of its own, the window among them.
class ProgramStyleKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::StyleChange) {
            try {
                UseProgramStyle();
            } catch (const velmora::Failure&) {
                // A Qt without Fusion: the windows take the desktop's style.
            }
        }
        return false;
    }
};

} // namespace

void UseProgramStyle() {
    QStyle* application = QApplication::style();
    if (dynamic_cast<const ProgramStyle*>(application) != nullptr) {
        return;
    }
    QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    if (fusion == nullptr) {
        throw velmora::Failure(velmora::FailureKind::Construction, "Qt's Fusion style is missing");
    }
    QStyle& desktop = HoldDesktopStyle(*application);
    // The application owns it from here on.
    QApplication::setStyle(new ProgramStyle(fusion, desktop));
}

void KeepProgramStyle(QWidget& window) {
    window.installEventFilter(new ProgramStyleKeeper(&window));
}

} // namespace velmora::appearance
