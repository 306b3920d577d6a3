// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The failure boxes share their icons through the shared-icon style, under
// the program's own style and the desktop's, offscreen.
#include "shell/appearance/appearance.h"
#include "shell/appearance/shared_icon_style.h"
#include "shell/shell_fixture.h"
#include "shell/tapplication.h"
#include "support/box_watcher.h"

#include <QProxyStyle>
#include <QScopeGuard>
#include <QTest>

using velmora::shell::TApplication;

namespace {

// A style whose dialog buttons show icons, as they do on X11 desktops.
class ButtonIconStyle : public QProxyStyle {
public:
    ButtonIconStyle() : QProxyStyle(QStringLiteral("Fusion")) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

class SharedIconStyleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { AddFieldForms(); }

    void init() { ShowMainFormAfresh(); }

    // Every failure box shows the one OK icon: the style would make a new
    // icon for each box, and each would take new room in the pixmap cache.
    void failureBoxesShareOneButtonIcon() {
        // Offscreen, dialog buttons have no icons unless the style says so;
        // the application's style shares the icons of whichever style it has.
        QApplication::setStyle(new velmora::appearance::SharedIconStyle(new ButtonIconStyle));
        const auto restoreStyle = qScopeGuard([] { QApplication::setStyle("Fusion"); });
        MainForm->edit->setText(QStringLiteral("abc"));
        BoxWatcher watcher;
        QTest::mouseClick(MainForm->button, Qt::LeftButton);
        QTest::mouseClick(MainForm->button, Qt::LeftButton);

        QCOMPARE(watcher.boxes().size(), 2u);
        QVERIFY(watcher.boxes()[0].okIconKey != 0);
        QCOMPARE(watcher.boxes()[1].okIconKey, watcher.boxes()[0].okIconKey);
    }

    // Every failure box shows the same picture of the critical icon. A style
    // that makes a new icon for each box has Qt draw a new picture for each,
    // and keep every one in its pixmap cache (Qt 6.8's styles do).
    void failureBoxesShareOneMessageIcon() {
        velmora::appearance::AdoptDesktopStyle();
        const auto restoreStyle = qScopeGuard([] { QApplication::setStyle("Fusion"); });
        const QStyle* style = QApplication::style();
        QCOMPARE(style->standardIcon(QStyle::SP_MessageBoxCritical).cacheKey(),
                 style->standardIcon(QStyle::SP_MessageBoxCritical).cacheKey());
        QVERIFY(style->standardIcon(QStyle::SP_MessageBoxWarning).cacheKey() !=
                style->standardIcon(QStyle::SP_MessageBoxCritical).cacheKey());

        MainForm->edit->setText(QStringLiteral("abc"));
        BoxWatcher watcher;
        QTest::mouseClick(MainForm->button, Qt::LeftButton);
        QTest::mouseClick(MainForm->button, Qt::LeftButton);

        QCOMPARE(watcher.boxes().size(), 2u);
        QCOMPARE(watcher.boxes()[0].icon, QMessageBox::Critical);
        QVERIFY(watcher.boxes()[0].messageIconKey != 0);
        QCOMPARE(watcher.boxes()[1].messageIconKey, watcher.boxes()[0].messageIconKey);
    }
};

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    SharedIconStyleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shared_icon_style.moc"
