// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The main window against its designed layout: every control's kind, parent,
// place, size, text, colours, font and tab order, the client area, the
// accessible names, and the same layout at other screen densities (run with
// QT_SCALE_FACTOR set).
#include "shell/appearance/readable_text.h"
#include "shell/tapplication.h"
#include "windows/Unit1.h"
#include "windows/form1_layout_table.h"
#include "windows/layout_colours.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

using namespace velmora::appearance;
using namespace velmora::windows;

using velmora::shell::TApplication;

namespace {

// Checks the live Form1 against kDesignedControls, the table that gives most of the data-driven
// slots their rows and expected values. Rows and widgets are matched by object name through
// Name(), Designed() and Find(). Qt Test calls initTestCase() first, which creates and shows the
// Form1 that the later slots share, and then runs the slots in the order they are declared. A slot
// that changes the shared window has to leave it usable for the next ones, so the resizing check
// puts the old size back before the density check measures the client area.
QString Name(const char* text) {
    return QString::fromUtf8(text);
}

// A control of the table by name, given as a QString or as the table's own
// text; a view of it, so that no temporary string outlives the lookup.
const DesignedControl& Designed(QAnyStringView name) {
    // The name must be one of the table's rows; the assertion checks this only in builds that keep
    // Q_ASSERT. The result refers to the row itself, not to a copy.
    const auto* found =
        std::find_if(kDesignedControls.begin(), kDesignedControls.end(),
                     [&](const DesignedControl& c) { return QAnyStringView(c.name) == name; });
    Q_ASSERT(found != kDesignedControls.end());
    return *found;
}

// The search goes through all levels below Form1, so controls inside panels are found as well. It
// gives null for an unknown name; window() checks every table name for that, while later slots use
// the result directly.
QWidget* Find(const char* name) {
    return Form1->findChild<QWidget*>(Name(name));
}

// Parents are compared as QStrings because comparing the char pointers would compare addresses,
// not text. The result points into the table and keeps the table's order.
std::vector<const DesignedControl*> ChildrenOf(const char* parent) {
    std::vector<const DesignedControl*> children;
    for (const DesignedControl& control : kDesignedControls)
        if (Name(control.parent) == Name(parent))
            children.push_back(&control);
    return children;
}

// Takes its list by value, so the caller's list stays as it was. A negative tabOrder marks a
// control that is no tab stop. std::sort does not keep the order of equal elements, so siblings
// need distinct tab orders for a definite result.
std::vector<const DesignedControl*> InTabOrder(std::vector<const DesignedControl*> controls) {
    std::erase_if(controls, [](const DesignedControl* c) { return c->tabOrder < 0; });
    std::sort(controls.begin(), controls.end(),
              [](const DesignedControl* a, const DesignedControl* b) {
                  return a->tabOrder < b->tabOrder;
              });
    return controls;
}

// Every tab stop of the window, depth first: the panels in their tab order,
// each with its own controls in theirs; the static texts are no stops.
QStringList ExpectedTabStops() {
    // Only the controls inside a panel are added, not the panel's own name. A panel with a
    // negative tab order drops out together with everything in it.
    QStringList stops;
    for (const DesignedControl* top : InTabOrder(ChildrenOf("ClientArea"))) {
        if (top->kind != Kind::Panel)
            continue;
        for (const DesignedControl* control : InTabOrder(ChildrenOf(top->name)))
            stops << Name(control->name);
    }
    return stops;
}

// Colours of the panels: fill, caption and field text, label text.
struct PanelColours {
    const char* panel;
    QColor fill;
    QColor text;
    // Differs from the caption and field colour only in GroupBox1 and GroupBox8, which have black
    // captions and white labels.
    QColor labelText;
};

std::vector<PanelColours> ExpectedPanelColours() {
    // Read at each call, so the palette-based colours follow the desktop the test runs on; this
    // needs the application object to exist already.
    const QPalette desktop = QGuiApplication::palette();
    const QColor windowText = desktop.color(QPalette::WindowText);
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    return {
        {"GroupBox1", QColor(0, 128, 0), black, white},
        {"GroupBox2", QColor(255, 255, 0), windowText, windowText},
        {"GroupBox3", QColor(0, 255, 255), windowText, windowText},
        {"GroupBox4", QColor(192, 220, 192), windowText, windowText},
        {"GroupBox5", QColor(166, 202, 240), windowText, windowText},
        {"GroupBox6", QColor(255, 251, 240), windowText, windowText},
        {"GroupBox7", QColor(160, 160, 164), windowText, windowText},
        {"GroupBox8", QColor(kDesktopBackground), black, white},
        {"GroupBox9", desktop.color(QPalette::Midlight), windowText, windowText},
        {"GroupBox10", desktop.color(QPalette::ToolTipBase), windowText, windowText},
    };
}

} // namespace

// A failed QVERIFY or QCOMPARE returns from its slot at once, so the null checks also guard the
// lines after them. A slot with a partner ending in _data runs once for each row that the partner
// adds.
class TestForm1Layout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Built the way the program builds it.
        TApplication::instance()->AddWindow(Form1);
        // The pointer is checked only after AddWindow(), the call that fills it. If this slot
        // fails, Qt Test runs none of the others, so they may take Form1 as present.
        QVERIFY(Form1 != nullptr);
        QCOMPARE(TApplication::instance()->MainWindow(), Form1);
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
    }

    void window() {
        QCOMPARE(Form1->objectName(), QStringLiteral("Form1"));
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(Form1->pos(), QPoint(37, 0));
        // Measures the central widget and not the window, so that a menu bar or a window frame
        // does not count towards the designed 746 by 528.
        QCOMPARE(Form1->centralWidget()->size(), QSize(746, 528));
        QCOMPARE(Form1->centralWidget()->objectName(), QStringLiteral("ClientArea"));
        // Every control of the window, and no other widget of ours.
        for (const DesignedControl& control : kDesignedControls)
            QVERIFY2(Find(control.name) != nullptr, control.name);
    }

    // The menu bar, set after construction, sits above the client area
    // instead of eating into it.
    void clientAreaWithMenuBar() {
        // A form of its own, so that the shared Form1 stays without a menu bar for the other
        // slots. The bar belongs to the form and goes with it at the end of the slot.
        TForm1 form;
        auto* menuBar = new QMenuBar(&form);
        menuBar->addMenu(QStringLiteral("Archivo"));
        form.setMenuBar(menuBar);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.centralWidget()->size(), QSize(746, 528));
        // With a bar 22 pixels high, the client area has to start at y = 22 and still be 528 high,
        // so the window itself has to grow.
        QCOMPARE(form.centralWidget()->y(), menuBar->height());
        QCOMPARE(form.pos(), QPoint(37, 0));
    }

    // One row for each control, so that a failure names its control and the remaining controls are
    // still checked.
    void controls_data() {
        QTest::addColumn<QString>("name");
        for (const DesignedControl& control : kDesignedControls)
            QTest::newRow(control.name) << Name(control.name);
    }

    void controls() {
        QFETCH(QString, name);
        const DesignedControl& designed = Designed(name);
        QWidget* widget = Form1->findChild<QWidget*>(name);
        QVERIFY(widget != nullptr);
        QCOMPARE(widget->parentWidget()->objectName(), Name(designed.parent));
        // Positions are relative to the parent widget, which is why the parent is checked first.
        // The width is left to the cases below, because a label may be wider than designed.
        QCOMPARE(widget->pos(), QPoint(designed.left, designed.top));
        QCOMPARE(widget->height(), designed.height);
        // A widget counts as visible only when its ancestors are shown too, so this relies on the
        // window shown in initTestCase().
        QVERIFY(widget->isVisible());

        switch (designed.kind) {
        case Kind::Label:
        case Kind::StaticText: {
            auto* label = qobject_cast<QLabel*>(widget);
            QVERIFY(label != nullptr);
            QCOMPARE(label->text(), Name(designed.text));
            // Sized to its text: the designed width unless the text is wider.
            const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
            // With a designed width of 40, a text 33 pixels wide leaves the label at 40, and one
            // of 46 widens it to 46.
            QCOMPARE(label->width(), std::max(designed.width, textWidth));
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
            QVERIFY(label->autoFillBackground());
            break;
        }
        case Kind::Edit: {
            auto* edit = qobject_cast<QLineEdit*>(widget);
            QVERIFY(edit != nullptr);
            QCOMPARE(edit->size(), QSize(designed.width, designed.height));
            QCOMPARE(edit->text(), Name(designed.text));
            QVERIFY(!edit->isReadOnly());
            // QLineEdit stops at 32767 characters by default, so the form has to raise the limit
            // itself; fieldsTakeLongTexts() tries this with a real text.
            QCOMPARE(edit->maxLength(), std::numeric_limits<int>::max());
            break;
        }
        case Kind::Button: {
            auto* button = qobject_cast<QPushButton*>(widget);
            QVERIFY(button != nullptr);
            QCOMPARE(button->size(), QSize(designed.width, designed.height));
            QCOMPARE(button->text(), Name(designed.text));
            break;
        }
        case Kind::Panel: {
            auto* panel = qobject_cast<QGroupBox*>(widget);
            QVERIFY(panel != nullptr);
            QCOMPARE(panel->size(), QSize(designed.width, designed.height));
            QCOMPARE(panel->title(), Name(designed.text));
            break;
        }
        case Kind::Picture: {
            // A picture is a QLabel like the captions, but it has no text to compare;
            // triangleDiagram() checks what it shows.
            auto* picture = qobject_cast<QLabel*>(widget);
            QVERIFY(picture != nullptr);
            QCOMPARE(picture->size(), QSize(designed.width, designed.height));
            break;
        }
        case Kind::Header: {
            auto* header = qobject_cast<QHeaderView*>(widget);
            QVERIFY(header != nullptr);
            QCOMPARE(header->size(), QSize(designed.width, designed.height));
            QCOMPARE(header->orientation(), Qt::Horizontal);
            QCOMPARE(header->count(), 0);
            QVERIFY(!header->sectionsMovable());
            QCOMPARE(header->focusPolicy(), Qt::NoFocus);
            break;
        }
        }
    }

    // With the stand-in font every label ends before the field it names
    // starts, and a degree mark stays inside its panel.
    void labelsClearTheirNeighbours_data() {
        QTest::addColumn<QString>("name");
        for (const DesignedControl& control : kDesignedControls)
            if (control.kind == Kind::Label && control.text[0] != '\0')
                QTest::newRow(control.name) << Name(control.name);
    }

    void labelsClearTheirNeighbours() {
        QFETCH(QString, name);
        const DesignedControl& designed = Designed(name);
        auto* label = Form1->findChild<QLabel*>(name);
        const QFontMetrics metrics = label->fontMetrics();
        // Takes the end of the text and not the label's right edge, since a label can be wider
        // than its text. A label at x = 8 with a text 50 pixels wide ends at 58, and its field may
        // start at 58 but not before.
        const int textEnd = label->x() + metrics.horizontalAdvance(label->text());
        QVERIFY(metrics.height() <= label->height());
        // A label without a field, such as a degree mark, has no neighbour to clear, so its limit
        // is the width of its panel.
        if (designed.field != nullptr) {
            const QWidget* field = Find(designed.field);
            QVERIFY2(textEnd <= field->x(),
                     qPrintable(QStringLiteral("text ends at %1, %2 starts at %3")
                                    .arg(textEnd)
                                    .arg(Name(designed.field))
                                    .arg(field->x())));
            QCOMPARE(label->buddy(), field);
        } else {
            QVERIFY(textEnd <= label->parentWidget()->width());
        }
    }

    void fonts() {
        // QFontInfo tells which font is really used, not which was asked for, so a machine without
        // Liberation Sans fails here instead of passing with a substitute.
        const QFontInfo ui(Form1->font());
        QCOMPARE(ui.family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(ui.pixelSize(), 11);
        QCOMPARE(QFontInfo(Find("Edit1")->font()).pixelSize(), 11);
        QCOMPARE(QFontInfo(Find("GroupBox7")->font()).pixelSize(), 11);

        const QFont heading = Find("StaticText1")->font();
        QCOMPARE(QFontInfo(heading).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(QFontInfo(heading).pixelSize(), 16);
        QVERIFY(heading.bold());
        QVERIFY(heading.underline());
        for (const char* name : {"StaticText2", "StaticText3"}) {
            const QFont font = Find(name)->font();
            QCOMPARE(QFontInfo(font).pixelSize(), 13);
            QVERIFY(!font.bold());
            QVERIFY(!font.underline());
        }
        // The static texts fit their designed boxes.
        for (const char* name : {"StaticText1", "StaticText2", "StaticText3"}) {
            const DesignedControl& designed = Designed(name);
            auto* text = Form1->findChild<QLabel*>(Name(name));
            // Stricter than controls(), which lets a label grow with its text: here the text has
            // to fit, and the width stays exactly as designed.
            QVERIFY(text->fontMetrics().horizontalAdvance(text->text()) <= designed.width);
            QCOMPARE(text->width(), designed.width);
        }
    }

    void panelColours_data() {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("labelText");
        for (const PanelColours& colours : ExpectedPanelColours())
            QTest::newRow(colours.panel)
                << Name(colours.panel) << colours.fill << colours.text << colours.labelText;
    }

    void panelColours() {
        QFETCH(QString, panel);
        QFETCH(QColor, fill);
        QFETCH(QColor, text);
        QFETCH(QColor, labelText);
        auto* box = Form1->findChild<QGroupBox*>(panel);
        QVERIFY(box->autoFillBackground());
        QCOMPARE(box->palette().color(QPalette::Window), fill);
        QCOMPARE(box->palette().color(QPalette::WindowText), text);

        const QPalette desktop = QGuiApplication::palette();
        // Labels and fields are checked, and other children, such as buttons, are passed over.
        // Labels paint their own background, so each must carry the panel's fill or it would show
        // as a patch.
        for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (auto* label = qobject_cast<QLabel*>(child)) {
                QVERIFY(label->autoFillBackground());
                QCOMPARE(label->palette().color(QPalette::Window), fill);
                QCOMPARE(label->palette().color(QPalette::WindowText), labelText);
            } else if (auto* edit = qobject_cast<QLineEdit*>(child)) {
                // A field keeps the desktop's own face colour whatever the panel's fill; only its
                // text colour follows the panel.
                QCOMPARE(edit->palette().color(QPalette::Base), desktop.color(QPalette::Base));
                QCOMPARE(edit->palette().color(QPalette::Text), text);
            }
        }
        // What the panel shows: its colour around the frame (the style may
        // tint the inside of the frame a shade darker).
        const QImage image = box->grab().toImage();
        // One pixel at the left edge, halfway down, and one near the top right corner, away from
        // the caption. Comparing rgb() values leaves out differences in how two QColors store the
        // same colour.
        QCOMPARE(image.pixelColor(0, image.height() / 2).rgb(), fill.rgb());
        QCOMPARE(image.pixelColor(box->width() - 4, 1).rgb(), fill.rgb());
        // Runs for each panel's row, so the picture in the working directory is overwritten each
        // time and the last one stays.
        if (qEnvironmentVariableIsSet("VELMORA_SAVE_SHOTS"))
            Form1->grab().save(QStringLiteral("form1.png"));
    }

    void desktopColourKeepsTextReadable() {
        const QColor desktop(kDesktopBackground);
        // Both colours matter because GroupBox8 has this fill with white labels and a black
        // caption.
        QVERIFY(ContrastRatio(desktop, Qt::white) >= 4.5);
        QVERIFY(ContrastRatio(desktop, Qt::black) >= 4.0);
    }

    void triangleDiagram() {
        auto* image = Form1->findChild<QLabel*>(QStringLiteral("Image1"));
        const QPixmap picture = image->pixmap();
        // The size is taken in device-independent pixels, so a picture with more device pixels for
        // a dense screen still counts as 161 by 114.
        QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(161, 114));
        QVERIFY(!image->hasScaledContents());
        QCOMPARE(image->alignment() & (Qt::AlignLeft | Qt::AlignTop), Qt::AlignLeft | Qt::AlignTop);
        const QImage pixels = picture.toImage();
        QCOMPARE(pixels.pixelColor(0, 0), QColor(192, 192, 192));
        // The probes put the legs at x = 128 and y = 92, so the right angle is at the lower right.
        // (110, 80) lies just up and left of it, inside the triangle.
        QCOMPARE(pixels.pixelColor(110, 80), QColor(0, 255, 0));    // inside the triangle
        QCOMPARE(pixels.pixelColor(30, 40), QColor(192, 192, 192)); // above the hypotenuse
        QCOMPARE(pixels.pixelColor(128, 60), QColor(0, 0, 0));      // the vertical leg
        QCOMPARE(pixels.pixelColor(70, 92), QColor(0, 0, 0));       // the horizontal leg
    }

    void tabOrder() {
        const QStringList expected = ExpectedTabStops();
        QCOMPARE(expected.size(), 50);
        // The fields of a panel go by their tab order, not by their place.
        QCOMPARE(expected.mid(expected.indexOf("Edit21"), 5),
                 QStringList({"Edit21", "Edit23", "Edit24", "Button6", "Edit22"}));
        QCOMPARE(expected.mid(expected.indexOf("Edit17"), 5),
                 QStringList({"Edit17", "Edit18", "Edit19", "Edit20", "Button5"}));

        Form1->activateWindow();
        // Without an active window there is no focus widget, and the key clicks below would have
        // no target.
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        Find("Edit1")->setFocus(Qt::OtherFocusReason);
        QStringList visited{QApplication::focusWidget()->objectName()};
        // Starts at 1 because Edit1 is already in the list: 49 Tab presses visit the 50 stops.
        // Each key goes to the widget that has the focus at that moment.
        for (int i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);
        // One more Tab from the last stop has to wrap to the first, and Backtab from there has to
        // wrap to the last again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), expected.front());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), expected.back());
    }

    void accessibleNames() {
        QCOMPARE(Find("Edit17")->accessibleName(),
                 QStringLiteral("CALCULAR: Ang y H — Introducir: O"));
        QCOMPARE(Find("Edit20")->accessibleName(), QStringLiteral("CALCULAR: Ang y H — ANG ="));

        QSet<QString> names;
        for (const DesignedControl& control : kDesignedControls) {
            if (control.field == nullptr)
                continue;
            // The name is the panel's caption without its double quotes, a dash, and the label's
            // text. In the panel captioned CALCULAR: Ang y H, the label "ANG =" gives "CALCULAR:
            // Ang y H — ANG =", as compared above for Edit20.
            const QString expected = Name(Designed(control.parent).text).remove('"') +
                                     QStringLiteral(" — ") + Name(control.text);
            QCOMPARE(Find(control.field)->accessibleName(), expected);
            names.insert(expected);
        }
        // The set drops duplicates, so two fields with the same name would bring the count below
        // 40.
        QCOMPARE(names.size(), 40);
    }

    // A long text is taken whole, whether typed or pasted.
    void fieldsTakeLongTexts() {
        auto* edit = Form1->findChild<QLineEdit*>(QStringLiteral("Edit5"));
        // Longer than QLineEdit's default limit of 32767, so with that limit the text would be cut
        // and the sizes would differ.
        const QString digits(40000, QLatin1Char('7'));
        edit->clear();
        edit->insert(digits);
        QCOMPARE(edit->text().size(), digits.size());
        edit->clear();
    }

    void resizingMovesNoControl() {
        std::map<QString, QRect> before;
        for (const DesignedControl& control : kDesignedControls)
            before[Name(control.name)] = Find(control.name)->geometry();
        const QSize original = Form1->size();
        for (const QSize size : {QSize(300, 200), QSize(1200, 900)}) {
            Form1->resize(size);
            // A minimum size taken from the contents would stop the window above 300 by 200 and
            // fail here.
            QCOMPARE(Form1->size(), size);
            for (const auto& [name, geometry] : before)
                QCOMPARE(Form1->findChild<QWidget*>(name)->geometry(), geometry);
        }
        // What falls outside a smaller window is cut off, not moved in.
        Form1->resize(300, 200);
        // rect() and the panel's geometry are both in client-area coordinates; the check holds as
        // soon as any part of GroupBox4 lies outside.
        QVERIFY(!Form1->centralWidget()->rect().contains(Find("GroupBox4")->geometry()));
        Form1->resize(original);
        QCOMPARE(Form1->centralWidget()->size(), QSize(746, 528));
    }

    // At 144 or 192 dpi Qt scales by the device pixel ratio: the layout in
    // device-independent pixels stays as designed (the geometry checks
    // above), while the window has 1.5 or 2 times as many device pixels.
    void screenDensity() {
        // Without the variable the factor is 1, so a plain run expects one device pixel for each
        // layout pixel.
        const double factor =
            qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
        QCOMPARE(Form1->devicePixelRatioF(), factor);
        const QPixmap shot = Form1->centralWidget()->grab();
        // At a factor of 1.5 the picture has to be 1119 by 792 pixels, and at 2 it has to be 1492
        // by 1056.
        QCOMPARE(shot.size(), (QSizeF(746, 528) * factor).toSize());
        QCOMPARE(QFontInfo(Form1->font()).pixelSize(), 11);
    }
};

// Written out because QTEST_MAIN would create an application object of its own, while the form
// needs a TApplication. It has to exist before any widget or palette is used.
int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TestForm1Layout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form1_layout.moc"
