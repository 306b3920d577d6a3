// Closes every modal box that appears while it watches and records what the
// box said, so that a click that raises a box never hangs a test, and a test
// that expects no box sees that one appeared.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <vector>

struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

class ModalBoxWatcher {
public:
    ModalBoxWatcher() {
        // A single-shot timer that re-arms itself: it fires inside whatever
        // nested loop a box runs.
        timer_.setSingleShot(true);
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            CloseActiveModal();
            timer_.start();
        });
        timer_.start();
    }

    const std::vector<ShownBox>& boxes() const { return boxes_; }

private:
    void CloseActiveModal() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) {
            boxes_.push_back({modal->windowTitle(), QString(), QMessageBox::NoIcon, {}});
            modal->close();
            return;
        }
        boxes_.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    }

    QTimer timer_;
    std::vector<ShownBox> boxes_;
};
