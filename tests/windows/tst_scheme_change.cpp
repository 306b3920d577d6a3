// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The three windows when the desktop's colour scheme changes while the
// program runs: on a dark scheme every text whose colour or fill comes from
// the scheme stays readable, and back on the light one every text has its
// first colour again.
#include "shell/appearance/readable_text.h"
#include "shell/tapplication.h"
#include "support/colour_schemes.h"
#include "support/program_windows.h"
#include "windows/Unit1.h"
#include "windows/information_window.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <map>
#include <set>
#include <vector>

using namespace velmora::appearance;
using namespace velmora::windows;

using velmora::shell::TApplication;

namespace {

// A text, the role of its colour and the role of the fill under it.
struct DrawnText {
    QWidget* widget;
    QPalette::ColorRole text;
    QPalette::ColorRole fill;
};

DrawnText TextOf(QWidget* widget) {
    if (qobject_cast<QLineEdit*>(widget) != nullptr)
        return {widget, QPalette::Text, QPalette::Base};
    if (qobject_cast<QAbstractButton*>(widget) != nullptr)
        return {widget, QPalette::ButtonText, QPalette::Button};
    return {widget, QPalette::WindowText, QPalette::Window};
}

bool ShowsText(const QWidget* widget) {
    if (widget->objectName().startsWith(QLatin1String("qt_")))
        return false; // Qt's own, such as the menu bar's extension button
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().isEmpty();
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QGroupBox*>(widget);
}

// Every text of the three windows, each once (an information window may be
// a child of the main window).
std::vector<DrawnText> AllTexts() {
    std::set<QWidget*> widgets;
    for (QWidget* window : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2),
                            static_cast<QWidget*>(Form3)}) {
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (ShowsText(widget))
                widgets.insert(widget);
        }
    }
    std::vector<DrawnText> texts;
    for (QWidget* widget : widgets)
        texts.push_back(TextOf(widget));
    return texts;
}

// The captions and labels of the green and the teal panel: the layout
// colours both them and their fill.
bool ColouredByLayout(const DrawnText& text) {
    const QWidget* panel = qobject_cast<QGroupBox*>(text.widget)
                               ? text.widget
                               : qobject_cast<QGroupBox*>(text.widget->parentWidget());
    return text.text == QPalette::WindowText && panel != nullptr &&
           (panel->objectName() == QLatin1String("GroupBox1") ||
            panel->objectName() == QLatin1String("GroupBox8"));
}

// A dark scheme with the tooltip face left pale, as some themes leave it.
QPalette DarkSchemePaleTooltips() {
    QPalette dark = DarkScheme();
    dark.setColor(QPalette::ToolTipBase, QColor(255, 255, 220));
    return dark;
}

// The windows take on a new application palette from the event loop.
void SwitchScheme(const QPalette& scheme) {
    QApplication::setPalette(scheme);
    QCoreApplication::processEvents();
}

QString Name(const DrawnText& text) {
    return text.widget->window()->objectName() + QLatin1Char(' ') + text.widget->objectName();
}

} // namespace

class TestSchemeChange : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        AddProgramWindows();
        QCOMPARE(AllTexts().size(), 131u); // 113 of the main window, 18 of the others
    }

    void darkThenLightAgain() {
        const QPalette light = QApplication::palette();
        std::map<QWidget*, QColor> firstColours;
        for (const DrawnText& text : AllTexts())
            firstColours[text.widget] = text.widget->palette().color(text.text);

        SwitchScheme(DarkSchemePaleTooltips());
        // The scheme's faces reach the fields and the windows.
        const QWidget* edit1 = Form1->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        QCOMPARE(edit1->palette().color(QPalette::Base), QColor(45, 45, 45));
        QCOMPARE(Form2->palette().color(QPalette::Window), QColor(53, 53, 53));
        QStringList unreadable;
        for (const DrawnText& text : AllTexts()) {
            const QPalette palette = text.widget->palette();
            const double contrast =
                ContrastRatio(palette.color(text.text), palette.color(text.fill));
            if (!ColouredByLayout(text) && contrast < kMinimumTextContrast)
                unreadable << QStringLiteral("%1 %2 on %3")
                                  .arg(Name(text), palette.color(text.text).name(),
                                       palette.color(text.fill).name());
        }
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral(", "))));

        SwitchScheme(light);
        for (const DrawnText& text : AllTexts())
            QVERIFY2(text.widget->palette().color(text.text) == firstColours[text.widget],
                     qPrintable(Name(text)));
    }

    void cleanupTestCase() { TApplication::instance()->DestroyWindows(); }
};

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TestSchemeChange test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scheme_change.moc"
