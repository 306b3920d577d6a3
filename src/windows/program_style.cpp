// One Fusion style for the windows, whatever the desktop's style.
#include "program_style.h"

#include "failure.h"
#include "readable_text.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>

namespace velmora::windows {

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
        if (LeastContrast(frame, panel, face) >= kMinimumFrameContrast)
            break;
        frame = Mixed(panel, text, share);
    }
    return frame;
}

// Fusion, with a field's frame that stays visible on any panel and face.
class ProgramStyle : public QProxyStyle {
public:
    explicit ProgramStyle(QStyle* fusion) : QProxyStyle(fusion) {}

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
        if (const auto* frameOption = qstyleoption_cast<const QStyleOptionFrame*>(option))
            drawFramed(QStyleOptionFrame(*frameOption));
        else
            drawFramed(QStyleOption(*option));
    }
};

// Made on first use and owned by the application object, which outlives
// every window.
QStyle& SharedProgramStyle() {
    static QPointer<QStyle> style;
    if (style.isNull()) {
        QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
        if (fusion == nullptr)
            throw velmora::Failure(velmora::FailureKind::Construction,
                                   "Qt's Fusion style is missing");
        style = new ProgramStyle(fusion);
        style->setParent(QCoreApplication::instance());
    }
    return *style;
}

} // namespace

void DrawInProgramStyle(QWidget& window) {
    QStyle& style = SharedProgramStyle();
    window.setStyle(&style);
    for (QWidget* widget : window.findChildren<QWidget*>())
        widget->setStyle(&style);
}

} // namespace velmora::windows
