// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// A small window shared by the shell tests.
#pragma once

#include "shell/failure_capture.h"
#include "shell/form.h"
#include "solver/number_text/number_text.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
    velmora::Extended value{};
};
