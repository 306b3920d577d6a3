// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// How a window takes the look its layout gives it: the colour identifiers
// of the layouts, and what a layout that names something wrong or leaves
// something out does to the construction.
#include "failure/failure.h"
#include "windows/designed_style.h"
#include "windows/information_window_of.h"
#include "windows/layout_colours.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <optional>

using namespace velmora::appearance;
using namespace velmora::windows;

namespace {

// A scheme whose system colours are all different from each other and from
// the fixed colours, so that each identifier shows which one it reads.
QPalette DistinctScheme() {
    // Five roles get colours of their own because the clBtnFace, cl3DLight, clInfoBk, clWindow and
    // clWindowText rows read them back. An identifier that reads another role needs another
    // distinct colour here, or its row could pass on the wrong role.
    QPalette scheme;
    scheme.setColor(QPalette::Window, QColor(1, 2, 3));
    scheme.setColor(QPalette::Midlight, QColor(4, 5, 6));
    scheme.setColor(QPalette::ToolTipBase, QColor(7, 8, 9));
    scheme.setColor(QPalette::Base, QColor(10, 11, 12));
    scheme.setColor(QPalette::WindowText, QColor(13, 14, 15));
    return scheme;
}

} // namespace

// A layout as uic would make it (not in the anonymous namespace: the
// window class is instantiated for it explicitly), with the dynamic properties an information
// window needs given or left out.
struct InformationLayout {
    // Static because setupUi gets no argument but the window. The values last from one data row to
    // the next, so the test sets both before it constructs a window.
    static inline bool namesPicture = true;
    static inline bool namesFramePosition = true;

    QLabel* Image1 = nullptr;
    QPushButton* Button1 = nullptr;

    // The object names matter: the expected failure texts quote Form9 and Image1. The widgets
    // belong to the window through their parents, so the two pointers own nothing.
    void setupUi(QMainWindow* window) {
        window->setObjectName(QStringLiteral("Form9"));
        auto* client = new QWidget(window);
        window->setCentralWidget(client);
        Image1 = new QLabel(client);
        Image1->setObjectName(QStringLiteral("Image1"));
        Button1 = new QPushButton(client);
        // A flag that is off leaves the property unset, not empty, so property() gives an invalid
        // QVariant, as with a layout that forgot it.
        if (namesPicture)
            Image1->setProperty("pictureResource", QStringLiteral(":/pictures/tools-credit.jpg"));
        if (namesFramePosition)
            window->setProperty("framePosition", QPoint(12, 34));
    }
};

namespace velmora::windows {
// The instantiation needs the complete layout type, so it stays below the struct, in the namespace
// of the template.
template class InformationWindowOf<InformationLayout>;
}

class TestDesignedStyle : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the other slots. The scheme rows hold only if the application has this
    // palette when LayoutColour looks a colour up.
    void initTestCase() { QGuiApplication::setPalette(DistinctScheme()); }

    void layoutColours_data() {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("fromScheme");
        // The expected colours come from a fresh copy of the scheme, not from the application's
        // palette, so a palette that was never installed shows up as a mismatch.
        const QPalette scheme = DistinctScheme();
        QTest::newRow("clBlack") << "clBlack" << QColor(0, 0, 0) << false;
        QTest::newRow("clWhite") << "clWhite" << QColor(255, 255, 255) << false;
        QTest::newRow("clGreen") << "clGreen" << QColor(0, 128, 0) << false;
        QTest::newRow("clYellow") << "clYellow" << QColor(255, 255, 0) << false;
        QTest::newRow("clAqua") << "clAqua" << QColor(0, 255, 255) << false;
        QTest::newRow("clMoneyGreen") << "clMoneyGreen" << QColor(192, 220, 192) << false;
        QTest::newRow("clSkyBlue") << "clSkyBlue" << QColor(166, 202, 240) << false;
        QTest::newRow("clCream") << "clCream" << QColor(255, 251, 240) << false;
        QTest::newRow("clMedGray") << "clMedGray" << QColor(160, 160, 164) << false;
        QTest::newRow("clBackground") << "clBackground" << QColor(0, 128, 128) << false;
        // From here on the colour depends on the scheme: clBtnFace must give (1, 2, 3), the Window
        // role, and report Scheme as its source.
        QTest::newRow("clBtnFace") << "clBtnFace" << scheme.color(QPalette::Window) << true;
        QTest::newRow("cl3DLight") << "cl3DLight" << scheme.color(QPalette::Midlight) << true;
        QTest::newRow("clInfoBk") << "clInfoBk" << scheme.color(QPalette::ToolTipBase) << true;
        QTest::newRow("clWindow") << "clWindow" << scheme.color(QPalette::Base) << true;
        QTest::newRow("clWindowText")
            << "clWindowText" << scheme.color(QPalette::WindowText) << true;
    }

    void layoutColours() {
        QFETCH(QString, identifier);
        QFETCH(QColor, colour);
        QFETCH(bool, fromScheme);
        const std::optional<SourcedColour> named = LayoutColour(identifier);
        // A failed QVERIFY leaves the slot, so the lines below never read an empty optional.
        QVERIFY(named.has_value());
        QCOMPARE(named->colour, colour);
        QCOMPARE(named->source, fromScheme ? ColourSource::Scheme : ColourSource::Layout);
    }

    // The lookup is exact: a wrong case, a trailing space or a lost "cl" prefix gives an empty
    // result, as the empty identifier does.
    void unknownIdentifiersNameNoColour() {
        for (const char* identifier : {"", "clgreen", "clGreen ", "Green", "clPurple"})
            QVERIFY2(!LayoutColour(QString::fromLatin1(identifier)), identifier);
    }

    // The property sits on the child while the style is applied to the parent, so this also shows
    // that the children are visited and that the message names the widget at fault.
    void anUnknownIdentifierFailsTheConstruction() {
        QWidget window;
        auto* label = new QLabel(&window);
        label->setObjectName(QStringLiteral("Label7"));
        label->setProperty("fontColour", QStringLiteral("clPurple"));
        try {
            ApplyDesignedStyle(window);
            QFAIL("no failure");
        } catch (const velmora::Failure& failure) {
            QCOMPARE(failure.kind(), velmora::FailureKind::Construction);
            QCOMPARE(QString::fromStdString(failure.what()),
                     QStringLiteral("Unknown colour 'clPurple' in Label7"));
        }
    }

    // No row leaves out both properties, so the test does not fix which of the two is reported
    // first.
    void informationWindowTakesPictureAndPlaceFromItsLayout_data() {
        QTest::addColumn<bool>("namesPicture");
        QTest::addColumn<bool>("namesFramePosition");
        QTest::addColumn<QString>("failure"); // empty: built
        QTest::newRow("both") << true << true << QString();
        QTest::newRow("no picture") << false << true << "Image1 has no pictureResource";
        QTest::newRow("no place") << true << false << "Form9 has no framePosition";
    }

    void informationWindowTakesPictureAndPlaceFromItsLayout() {
        QFETCH(bool, namesPicture);
        QFETCH(bool, namesFramePosition);
        QFETCH(QString, failure);
        InformationLayout::namesPicture = namesPicture;
        InformationLayout::namesFramePosition = namesFramePosition;
        try {
            InformationWindowOf<InformationLayout> window(nullptr);
            // Reached only when the construction succeeded, which is right only for the row with
            // an empty failure text.
            QVERIFY2(failure.isEmpty(), "built although the layout leaves something out");
            QCOMPARE(window.pos(), QPoint(12, 34));
            // The picture is decoded when it is first shown.
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // The search gives no name, which works because the layout has a single QLabel.
            QCOMPARE(window.findChild<QLabel*>()->pixmap().size(), QSize(445, 342));
        } catch (const velmora::Failure& caught) {
            // If the "both" row throws, the slot still fails: the message is then compared with an
            // empty text.
            QCOMPARE(caught.kind(), velmora::FailureKind::Construction);
            QCOMPARE(QString::fromStdString(caught.what()), failure);
        }
    }
};

QTEST_MAIN(TestDesignedStyle)
#include "tst_designed_style.moc"
