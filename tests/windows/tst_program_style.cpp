// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The windows are drawn in the program's own style, whichever style the
// desktop brings, in the desktop's colours; and every field's frame stands
// out from its panel and its face, in a light and in a dark scheme.
#include "shell/appearance/appearance.h"
#include "shell/failure_box.h"
#include "shell/tapplication.h"
#include "support/box_watcher.h"
#include "support/colour_schemes.h"
#include "support/program_windows.h"
#include "windows/Unit1.h"
#include "windows/information_window.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>

#include <algorithm>
#include <map>
#include <set>

using namespace velmora::appearance;
using namespace velmora::windows;

using velmora::shell::TApplication;

namespace {

// The colours a test runs with, whatever the style would bring.
QPalette LightScheme() {
    return QPalette(Qt::black, QColor(239, 239, 239), Qt::white, QColor(160, 160, 160),
                    QColor(160, 160, 164), Qt::black, Qt::white, Qt::white, QColor(239, 239, 239));
}

QPalette DarkSchemeDarkTooltips() {
    QPalette dark = DarkScheme();
    dark.setColor(QPalette::ToolTipBase, QColor(49, 54, 59));
    return dark;
}

// The desktop's style for the rest of the process, in fixed colours.
void UseDesktopStyle(const QString& name) {
    QApplication::setStyle(QStyleFactory::create(name));
    QApplication::setPalette(LightScheme());
}

// A desktop style as Qt 6.8's are: it makes a new icon, with pictures of
// its own, each time a widget asks for a standard icon. Its dialog buttons
// show icons, as they do on X11 desktops (offscreen they have none).
class FreshIconDesktopStyle : public QProxyStyle {
public:
    FreshIconDesktopStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        const QIcon made = QProxyStyle::standardIcon(icon, option, widget);
        return QIcon(made.pixmap(QSize(32, 32)).copy());
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The styles `style` draws through, outermost first.
std::vector<const QStyle*> StyleChain(const QStyle* style) {
    std::vector<const QStyle*> chain;
    while (style != nullptr) {
        chain.push_back(style);
        const auto* proxy = qobject_cast<const QProxyStyle*>(style);
        style = proxy != nullptr ? proxy->baseStyle() : nullptr;
    }
    return chain;
}

QString StyleChainNames(const QStyle* style) {
    QStringList names;
    for (const QStyle* link : StyleChain(style))
        names << QString::fromLatin1(link->metaObject()->className());
    return names.join(QStringLiteral(" > "));
}

bool DrawsIn(const QStyle* style, const QStyle* wanted) {
    const std::vector<const QStyle*> chain = StyleChain(style);
    return std::find(chain.begin(), chain.end(), wanted) != chain.end();
}

// The main window as the program shows it, pictured.
QImage MainWindowPicture() {
    TApplication::instance()->DestroyWindows();
    AddProgramWindows();
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1))
        return {};
    return Form1->grab().toImage();
}

// The most common colour of a field's outermost pixels, corners left out.
QColor Ring(const QImage& field) {
    std::map<QRgb, int> counts;
    const int right = field.width() - 1;
    const int bottom = field.height() - 1;
    for (int x = 3; x < right - 2; ++x) {
        ++counts[field.pixel(x, 0)];
        ++counts[field.pixel(x, bottom)];
    }
    for (int y = 3; y < bottom - 2; ++y) {
        ++counts[field.pixel(0, y)];
        ++counts[field.pixel(right, y)];
    }
    return QColor(std::max_element(counts.begin(), counts.end(), [](auto a, auto b) {
                      return a.second < b.second;
                  })->first);
}

} // namespace

class TestProgramStyle : public QObject {
    Q_OBJECT

private slots:
    // Under Qt's Windows style, standing in for any desktop's, the main
    // window looks exactly as under Fusion, and every widget of the three
    // windows draws in one and the same style.
    void lookIndependentOfTheDesktopStyle() {
        UseDesktopStyle(QStringLiteral("Windows"));
        const QImage underWindows = MainWindowPicture();
        QVERIFY(!underWindows.isNull());
        const QStyle* style = Form1->style();
        for (QWidget* window : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2),
                                static_cast<QWidget*>(Form3)}) {
            for (const QWidget* widget : window->findChildren<QWidget*>())
                QVERIFY2(widget->style() == style, qPrintable(widget->objectName()));
        }

        UseDesktopStyle(QStringLiteral("Fusion"));
        const QImage underFusion = MainWindowPicture();
        QCOMPARE(underWindows.size(), underFusion.size());
        QVERIFY(underWindows == underFusion);
    }

    // A style the desktop sets while the windows are up (KDE does when its
    // style setting changes) leaves the windows' look as it was.
    void newDesktopStyleLeavesTheWindowsAlone() {
        UseDesktopStyle(QStringLiteral("Fusion"));
        const QImage before = MainWindowPicture();
        QVERIFY(!before.isNull());
        UseDesktopStyle(QStringLiteral("Windows"));
        QCoreApplication::processEvents();
        QVERIFY(Form1->grab().toImage() == before);
    }

    // What the program shows besides its windows stays in the desktop's
    // style: a failure box made once the windows have their own style has
    // not a widget drawn in theirs. Here the desktop's style is the one set
    // while the windows were up.
    void failureBoxInTheDesktopsStyle() {
        UseDesktopStyle(QStringLiteral("Windows"));
        MainWindowPicture();
        const QStyle* desktop = &DesktopStyle();
        QVERIFY(Form1->style() != desktop);
        velmora::shell::FailureBox box(QStringLiteral("Velmora"), QStringLiteral("Falla."));
        box.FitToScreen(QRect(0, 0, 100, 100)); // too small: a scrolling text area
        QCOMPARE(box.style(), desktop);
        for (const QWidget* widget : box.findChildren<QWidget*>())
            QVERIFY2(widget->style() == desktop, widget->metaObject()->className());
    }

    // The desktop replaces the application's style while the program runs
    // (KDE does when its style setting changes). Every failure box from then
    // on is drawn in the new desktop style, not in the windows' Fusion, and
    // shows the same icons as the first: a style that makes new icons for
    // each box would otherwise fill the pixmap cache with new pictures, box
    // after box.
    void failureBoxesAfterTheDesktopReplacedTheStyle() {
        // As the program starts.
        TApplication::instance()->DestroyWindows();
        AdoptDesktopStyle();
        QVERIFY(!MainWindowPicture().isNull());
        auto* replacement = new FreshIconDesktopStyle;
        QApplication::setStyle(replacement);

        Form1->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("abc"));
        auto* button = Form1->findChild<QPushButton*>(QStringLiteral("Button1"));
        constexpr std::size_t kBoxes = 200;
        BoxWatcher watcher;
        for (std::size_t i = 0; i < kBoxes; ++i)
            QTest::mouseClick(button, Qt::LeftButton);

        QCOMPARE(watcher.boxes().size(), kBoxes);
        std::set<qint64> okIcons;
        std::set<qint64> messageIcons;
        for (const ShownBox& box : watcher.boxes()) {
            QVERIFY2(DrawsIn(box.style, replacement), qPrintable(StyleChainNames(box.style)));
            QVERIFY(box.widgetsInBoxStyle);
            okIcons.insert(box.okIconKey);
            messageIcons.insert(box.messageIconKey);
        }
        qInfo("%zu failure boxes showed %zu OK icons and %zu message icons", kBoxes, okIcons.size(),
              messageIcons.size());
        QVERIFY(*okIcons.begin() != 0);
        QCOMPARE(okIcons.size(), 1u);
        QCOMPARE(messageIcons.size(), 1u);
        // A field's context menu is drawn in it too; the windows keep their
        // own style.
        QVERIFY(DrawsIn(&DesktopStyle(), replacement));
        QVERIFY(!DrawsIn(Form1->style(), replacement));
    }

    void fieldFramesStandOut_data() {
        QTest::addColumn<QPalette>("scheme");
        QTest::newRow("light") << LightScheme();
        QTest::newRow("dark") << DarkSchemeDarkTooltips();
    }

    void fieldFramesStandOut() {
        QFETCH(QPalette, scheme);
        UseDesktopStyle(QStringLiteral("Fusion"));
        MainWindowPicture();
        // A focused field's frame shows the focus instead.
        Form1->findChild<QWidget*>(QStringLiteral("Button1"))->setFocus();
        QApplication::setPalette(scheme);
        QCoreApplication::processEvents();
        for (QLineEdit* field : Form1->findChildren<QLineEdit*>()) {
            const QColor panel = field->parentWidget()->palette().color(QPalette::Window);
            const QColor face = field->palette().color(QPalette::Base);
            const QColor ring = Ring(field->grab().toImage());
            QVERIFY2(
                ContrastRatio(ring, panel) >= kMinimumFrameContrast &&
                    ContrastRatio(ring, face) >= kMinimumFrameContrast,
                qPrintable(QStringLiteral("%1: frame %2 between the panel's %3 and the "
                                          "face %4")
                               .arg(field->objectName(), ring.name(), panel.name(), face.name())));
        }
    }

    void cleanupTestCase() { TApplication::instance()->DestroyWindows(); }
};

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    // A blinking caret would make two pictures of the same window differ
    // whenever the test runs slowly enough for it to blink between them.
    QApplication::setCursorFlashTime(0);
    TestProgramStyle test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_program_style.moc"
