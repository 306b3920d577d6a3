// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// What a screen reader hears from the main window: each button announces the
// results it wrote, once, with their labels and the texts as shown; a
// failure midway announces what was written before its box opens, and the
// box is an alert that reads its text before its button.
#include "shell/tapplication.h"
#include "support/box_watcher.h"
#include "support/program_windows.h"
#include "support/separator_scope.h"
#include "windows/Unit1.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

using namespace velmora::windows;

namespace {

using FieldTexts = std::vector<std::pair<QString, QString>>;

// What assistive technology was told, in order: announcements, and the
// failure box's alert (its text).
struct Heard {
    enum Kind { Announcement, Alert } kind;
    QString text;
};

std::vector<Heard> heard;

// Qt 6.8 has an announcement event; before it the window's notification
// speaks by being shown, with the announcement as its name.
std::optional<QString> AnnouncedText(QAccessibleEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        const auto* announcement = static_cast<QAccessibleAnnouncementEvent*>(event);
        if (announcement->politeness() != QAccessible::AnnouncementPoliteness::Polite)
            return QStringLiteral("(not polite) ") + announcement->message();
        return announcement->message();
    }
#endif
    QAccessibleInterface* source = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && source != nullptr &&
        source->role() == QAccessible::Notification)
        return source->text(QAccessible::Name);
    return std::nullopt;
}

void Record(QAccessibleEvent* event) {
    if (std::optional<QString> text = AnnouncedText(event)) {
        heard.push_back({Heard::Announcement, *text});
    } else if (event->type() == QAccessible::Alert) {
        const auto* box = qobject_cast<const QMessageBox*>(event->object());
        heard.push_back({Heard::Alert, box != nullptr ? box->text() : QString()});
    }
}

QLineEdit* Field(const QString& name) {
    return Form1->findChild<QLineEdit*>(name);
}

QPushButton* Button(const QString& name) {
    return Form1->findChild<QPushButton*>(name);
}

// Types the inputs and presses the button from the keyboard, as a user
// without a mouse does, watching what is heard meanwhile.
void PressWithKeyboard(const FieldTexts& inputs, const QString& button) {
    for (const auto& [name, text] : inputs)
        Field(name)->setText(text);
    Button(button)->setFocus(Qt::TabFocusReason);
    heard.clear();
    QTest::keyClick(Button(button), Qt::Key_Space);
}

} // namespace

Q_DECLARE_METATYPE(FieldTexts)

class TestAnnouncements : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Qt passes events on only while a screen reader's bus is there:
        // the test runs on X with the accessibility bus up.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 60000);
        QAccessible::installUpdateHandler(Record);
        velmora::InitFloatingPoint();
        velmora::shell::TApplication::instance()->AddWindow(Form1);
        QVERIFY(Form1 != nullptr);
        // Bare X has no window manager to activate the window as it shows.
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
    }

    void resultsAreAnnouncedOnce_data() {
        QTest::addColumn<char>("separator");
        QTest::addColumn<FieldTexts>("inputs");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("announcement");

        const auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
        row("Calcular: ANG") << '.' << FieldTexts{{"Edit1", "5"}, {"Edit2", "4"}, {"Edit3", "3"}}
                             << "Button1"
                             << "ANG = 36.869897645844 grados";
        row("Calcular: A") << '.' << FieldTexts{{"Edit5", "5"}, {"Edit6", "1"}, {"Edit7", "3"}}
                           << "Button2"
                           << "A = 4";
        row("Calcular: O") << '.' << FieldTexts{{"Edit9", "5"}, {"Edit10", "1"}, {"Edit11", "4"}}
                           << "Button3"
                           << "O = 3";
        row("Calcular H") << '.' << FieldTexts{{"Edit13", "3"}, {"Edit14", "1"}, {"Edit15", "4"}}
                          << "Button4"
                          << "H = 5";
        row("Calcular: ANG y H") << ',' << FieldTexts{{"Edit17", "3"}, {"Edit18", "4"}} << "Button5"
                                 << "ANG = 36,869897645844 grados; H = 5";
        row("Calcular: ANG y O") << '.' << FieldTexts{{"Edit21", "5"}, {"Edit22", "4"}} << "Button6"
                                 << "ANG = 36.869897645844 grados; O = 3";
        row("Calcular: ANG y A") << '.' << FieldTexts{{"Edit25", "5"}, {"Edit26", "3"}} << "Button7"
                                 << "ANG = 36.869897645844 grados; A = 4";
        row("Calcular: H y O") << '.' << FieldTexts{{"Edit29", "4"}, {"Edit30", "45"}} << "Button8"
                               << "H = 5.65685424949238; O = 4";
        row("Calcular: H y A") << ',' << FieldTexts{{"Edit33", "3"}, {"Edit34", "30"}} << "Button9"
                               << "H = 6; A = 5,19615242270663";
        row("Calcular: A y O") << ',' << FieldTexts{{"Edit37", "5,5"}, {"Edit38", "30"}}
                               << "Button10"
                               << "A = 4,76313972081441; O = 2,75";
    }

    void resultsAreAnnouncedOnce() {
        QFETCH(char, separator);
        QFETCH(FieldTexts, inputs);
        QFETCH(QString, button);
        QFETCH(QString, announcement);
        const SeparatorScope scope(separator);

        BoxWatcher watcher(BoxWatcher::Closes::AnyModalWindow);
        PressWithKeyboard(inputs, button);
        QVERIFY(watcher.boxes().empty());
        QCOMPARE(heard.size(), std::size_t(1));
        QCOMPARE(heard.front().kind, Heard::Announcement);
        QCOMPARE(heard.front().text, announcement);
        // The focus stays where the user pressed.
        QCOMPARE(QApplication::focusWidget(), Button(button));
    }

    // A failure announces what was written before it, then its box alerts
    // with its message; one that arises before any result announces nothing
    // of the results.
    void failureAnnouncesWhatWasWritten_data() {
        QTest::addColumn<FieldTexts>("inputs");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("announcement");
        QTest::addColumn<QString>("message");

        QTest::newRow("overflow after the first result")
            << FieldTexts{{"Edit17", "1e20"}, {"Edit18", "1e20"}} << "Button5"
            << "ANG = 45 grados"
            << "Floating point overflow.";
        QTest::newRow("division by zero before any result")
            << FieldTexts{{"Edit33", "3"}, {"Edit34", "0"}} << "Button9" << QString()
            << "Floating point division by zero.";
        QTest::newRow("no number") << FieldTexts{{"Edit1", "abc"}} << "Button1" << QString()
                                   << "'abc' is not a valid floating point value.";
    }

    void failureAnnouncesWhatWasWritten() {
        QFETCH(FieldTexts, inputs);
        QFETCH(QString, button);
        QFETCH(QString, announcement);
        QFETCH(QString, message);
        const SeparatorScope point('.');

        BoxWatcher watcher(BoxWatcher::Closes::AnyModalWindow);
        PressWithKeyboard(inputs, button);
        QCOMPARE(watcher.boxes().size(), std::size_t(1));
        std::vector<Heard> expected;
        if (!announcement.isEmpty())
            expected.push_back({Heard::Announcement, announcement});
        expected.push_back({Heard::Alert, message});
        QCOMPARE(heard.size(), expected.size());
        for (std::size_t index = 0; index < expected.size(); ++index) {
            QCOMPARE(heard[index].kind, expected[index].kind);
            QCOMPARE(heard[index].text, expected[index].text);
        }
        // Closed, the box gives the focus back to the button.
        QTRY_COMPARE(QApplication::activeWindow(), Form1);
        QCOMPARE(QApplication::focusWidget(), Button(button));
    }

    // The box reads as an alert: its message first, then its OK button, in
    // the order a screen reader walks it.
    void failureBoxReadsItsTextThenItsButton() {
        QAccessible::Role role = QAccessible::NoRole;
        std::vector<std::pair<QAccessible::Role, QString>> walked;
        QTimer::singleShot(0, [&] {
            QAccessibleInterface* box =
                QAccessible::queryAccessibleInterface(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            role = box->role();
            Walk(*box, walked);
        });
        BoxWatcher watcher(BoxWatcher::Closes::AnyModalWindow);
        PressWithKeyboard({{"Edit1", "abc"}}, "Button1");
        QCOMPARE(watcher.boxes().size(), std::size_t(1));
        QCOMPARE(role, QAccessible::AlertMessage);
        const auto spoken = [&](QAccessible::Role wanted) {
            return std::find_if(walked.begin(), walked.end(), [&](const auto& control) {
                return control.first == wanted && !control.second.isEmpty();
            });
        };
        const auto text = spoken(QAccessible::StaticText);
        const auto button = spoken(QAccessible::Button);
        QVERIFY(text != walked.end());
        QVERIFY(button != walked.end());
        QCOMPARE(text->second, QStringLiteral("'abc' is not a valid floating point value."));
        QVERIFY(text < button);
    }

private:
    // The controls below `parent`, depth first, as a screen reader reads them.
    static void Walk(QAccessibleInterface& parent,
                     std::vector<std::pair<QAccessible::Role, QString>>& walked) {
        for (int index = 0; index < parent.childCount(); ++index) {
            QAccessibleInterface* child = parent.child(index);
            if (child == nullptr)
                continue;
            walked.emplace_back(child->role(), child->text(QAccessible::Name));
            Walk(*child, walked);
        }
    }
};

int main(int argc, char** argv) {
    velmora::shell::TApplication application(argc, argv);
    TestAnnouncements test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_announcements.moc"
