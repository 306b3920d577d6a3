// Small windows and a failure-box watcher shared by the shell tests.
#pragma once

#include "failure_capture.h"
#include "form.h"
#include "number_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <vector>

// A window with one field and one button whose click reads the field as a
// number, as the panels of the main window do.
class FieldForm : public velmora::shell::Form {
public:
    explicit FieldForm(QWidget* parent = nullptr) : Form(parent) {
        auto* area = new QWidget(this);
        auto* layout = new QVBoxLayout(area);
        edit = new QLineEdit(QStringLiteral("5"), area);
        edit->setObjectName(QStringLiteral("Edit1"));
        button = new QPushButton(QStringLiteral("Calcular"), area);
        button->setObjectName(QStringLiteral("Button1"));
        layout->addWidget(edit);
        layout->addWidget(button);
        setCentralWidget(area);
        velmora::shell::ConnectCaptured(button, &QPushButton::clicked, this,
                                        &FieldForm::Button1Click);
    }

    void Button1Click() {
        ++clicks;
        value = velmora::ParseFieldNumber(edit->text().toStdString());
    }

    QLineEdit* edit = nullptr;
    QPushButton* button = nullptr;
    int clicks = 0;
    long double value = 0;
};

// What a failure box showed.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    int buttonCount = 0;
    bool okOnly = false;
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
    // Whether the key the watcher pressed closed the box, and whether the
    // scrolling area held the focus when it was pressed.
    bool closedByKey = false;
    bool keyInScrollingArea = false;
    // What the keyboard copied from the scrolling area, when asked to.
    QString copiedText;
};

// Closes every message box that becomes the active modal widget while it
// lives, recording what each showed, so no test can hang on a box and a
// test that expects none can see that one appeared. By default it clicks
// OK; given a key, it presses that key in the active box instead (after
// moving the focus into its scrolling area, if asked), and clicks OK only
// when the key leaves the box open.
class BoxWatcher {
public:
    explicit BoxWatcher(int key = 0, bool focusScrollingArea = false)
        : key_(key), focusScrollingArea_(focusScrollingArea) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { CloseBox(); });
        timer_.start();
    }

    const std::vector<ShownBox>& boxes() const { return boxes_; }

private:
    void CloseBox() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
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
        shown.buttonCount = static_cast<int>(box.buttons().size());
        shown.okOnly = box.standardButtons() == QMessageBox::Ok;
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
        shown.inside = box.rect();
        return shown;
    }

    static void ClickOk(QMessageBox& box) {
        if (QAbstractButton* ok = box.button(QMessageBox::Ok))
            ok->click();
        else
            box.reject();
    }

    QTimer timer_;
    std::vector<ShownBox> boxes_;
    int key_ = 0;
    bool focusScrollingArea_ = false;
    int ticksInactive_ = 0;
    QPointer<QMessageBox> keyed_;
};
