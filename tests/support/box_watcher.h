// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Watches for message boxes while a test runs, closes each one and records
// what it showed, so that no test can hang on a box and a test that expects
// none can see that one appeared.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <vector>

// What a box showed. For a modal window that is not a message box only the
// title is recorded.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::StandardButtons buttons;
    int buttonCount = 0;
    // The visible read-only scrolling area that holds a long text, if any,
    // and what it holds.
    bool scrolls = false;
    bool scrollingAreaReadOnly = false;
    QString scrolledText;
    // The box's frame, the available geometry of its screen and the OK
    // button in the box's coordinates (empty when hidden).
    QRect frame;
    QRect screenArea;
    QRect okButton;
    QRect inside;
    // What identifies the OK button's icon, and with it the icon's pictures
    // in the pixmap cache; 0 for none.
    qint64 okIconKey = 0;
    // What identifies the picture of the box's own icon; 0 for none.
    qint64 messageIconKey = 0;
    // The style the box is drawn in, and whether every widget in the box is
    // drawn in it too.
    const QStyle* style = nullptr;
    bool widgetsInBoxStyle = false;
    // Whether the key the watcher pressed closed the box, and whether the
    // scrolling area held the focus when it was pressed.
    bool closedByKey = false;
    bool keyInScrollingArea = false;
    // What the keyboard copied from the scrolling area, when asked to.
    QString copiedText;
};

// Closes every message box that becomes the active modal widget while it
// lives. By default it clicks OK; given a key, it presses that key in the
// active box instead (after moving the focus into its scrolling area, if
// asked), and clicks OK only when the key leaves the box open.
//
// Other modal windows are left alone by default, since tests of modal
// showing run them on purpose; a test in which no modal window of any kind
// is expected asks for those to be closed and recorded too.
class BoxWatcher {
public:
    enum class Closes { MessageBoxes, AnyModalWindow };

    explicit BoxWatcher(Closes closes = Closes::MessageBoxes) : closes_(closes) { Start(); }
    explicit BoxWatcher(int key, bool focusScrollingArea = false)
        : key_(key), focusScrollingArea_(focusScrollingArea) {
        Start();
    }

    const std::vector<ShownBox>& boxes() const { return boxes_; }

private:
    void Start() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { CloseBox(); });
        timer_.start();
    }

    void CloseBox() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) {
            if (closes_ == Closes::AnyModalWindow) {
                ShownBox shown;
                shown.title = modal->windowTitle();
                boxes_.push_back(shown);
                modal->close();
            }
            return;
        }
        // A key goes to the active window; give the box a second to become it.
        if (key_ != 0 && QApplication::activeWindow() != box && ++ticksInactive_ < 100)
            return;
        ticksInactive_ = 0;
        if (box == keyed_) {
            boxes_.back().closedByKey = false;
            keyed_ = nullptr;
            ClickOk(*box);
            return;
        }
        boxes_.push_back(Record(*box));
        if (key_ == 0) {
            ClickOk(*box);
            return;
        }
        auto* scrolling = box->findChild<QPlainTextEdit*>();
        if (focusScrollingArea_ && scrolling != nullptr) {
            // The whole text is the user's to copy with the keyboard alone.
            scrolling->setFocus(Qt::TabFocusReason);
            QApplication::clipboard()->clear();
            QTest::keyClick(box->windowHandle(), Qt::Key_End,
                            Qt::ControlModifier | Qt::ShiftModifier);
            QTest::keyClick(box->windowHandle(), Qt::Key_C, Qt::ControlModifier);
            boxes_.back().copiedText = QApplication::clipboard()->text();
        }
        keyed_ = box;
        boxes_.back().closedByKey = true;
        boxes_.back().keyInScrollingArea =
            scrolling != nullptr && QApplication::focusWidget() == scrolling;
        QTest::keyClick(box->windowHandle(), static_cast<Qt::Key>(key_));
    }

    static ShownBox Record(const QMessageBox& box) {
        ShownBox shown;
        shown.title = box.windowTitle();
        shown.text = box.text();
        shown.icon = box.icon();
        shown.format = box.textFormat();
        shown.buttons = box.standardButtons();
        shown.buttonCount = static_cast<int>(box.buttons().size());
        if (const auto* scrolling = box.findChild<QPlainTextEdit*>()) {
            shown.scrolls = scrolling->isVisible();
            shown.scrollingAreaReadOnly = scrolling->isReadOnly();
            shown.scrolledText = scrolling->toPlainText();
        }
        shown.frame = box.frameGeometry();
        shown.screenArea = box.screen()->availableGeometry();
        if (const QAbstractButton* ok = box.button(QMessageBox::Ok); ok && ok->isVisible())
            shown.okButton = QRect(ok->mapTo(&box, QPoint(0, 0)), ok->size());
        if (const QAbstractButton* ok = box.button(QMessageBox::Ok))
            shown.okIconKey = ok->icon().cacheKey();
        shown.messageIconKey = box.iconPixmap().cacheKey();
        shown.style = box.style();
        const QList<QWidget*> widgets = box.findChildren<QWidget*>();
        shown.widgetsInBoxStyle = std::all_of(widgets.begin(), widgets.end(), [&box](QWidget* w) {
            return w->style() == box.style();
        });
        shown.inside = box.rect();
        return shown;
    }

    static void ClickOk(QMessageBox& box) {
        if (QAbstractButton* ok = box.button(QMessageBox::Ok))
            ok->click();
        else
            box.reject();
    }

    Closes closes_ = Closes::MessageBoxes;
    int key_ = 0;
    bool focusScrollingArea_ = false;
    QTimer timer_;
    std::vector<ShownBox> boxes_;
    int ticksInactive_ = 0;
    QPointer<QMessageBox> keyed_;
};
