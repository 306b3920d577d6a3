// Small windows and a failure-box watcher shared by the shell tests.
#pragma once

#include "failure_capture.h"
#include "form.h"
#include "number_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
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
};

// Closes every message box that becomes the active modal widget while it
// lives, recording what each showed, so no test can hang on a box and a
// test that expects none can see that one appeared.
class BoxWatcher {
public:
    BoxWatcher() {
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
        boxes_.push_back({box->windowTitle(), box->text(), box->icon(), box->textFormat(),
                          static_cast<int>(box->buttons().size()),
                          box->standardButtons() == QMessageBox::Ok});
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    }

    QTimer timer_;
    std::vector<ShownBox> boxes_;
};
