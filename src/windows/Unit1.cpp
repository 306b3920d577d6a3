// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The main window: its layout, fonts and colours come from Unit1.ui; here
// each button is tied to its operation.
#include "windows/Unit1.h"

#include "ui_Unit1.h"
#include "windows/information_window.h"

#include "failure/failure.h"
#include "shell/announcement.h"
#include "shell/failure_capture.h"
#include "shell/keypad_separator.h"
#include "solver/number_text/decimal_separator.h"
#include "solver/operations/operations.h"
#include "windows/designed_style.h"
#include "windows/field_history.h"
#include "windows/form_fields.h"
#include "windows/layout_fonts.h"
#include "windows/written_fields.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::windows {

TForm1* Form1 = nullptr;

namespace {

// The small "o" beside an angle field stands for a degree sign, which reads
// as the unit's name.
const QString kDegreeMark = QStringLiteral("o");
const QString kDegreesSpoken = QStringLiteral("grados");
// The quantity letter of an angle result.
constexpr std::string_view kAngleResult = "ANG";

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// "CALCULAR: "Ang" y "H"" reads better aloud without its quotation marks.
QString SpokenTitle(const QGroupBox& panel) {
    return QString(panel.title()).remove(QLatin1Char('"'));
}

const QLabel* LabelOf(const QLineEdit& field) {
    for (const QLabel* label : field.window()->findChildren<const QLabel*>()) {
        if (label->buddy() == &field) {
            return label;
        }
    }
    return nullptr;
}

// What the operation wrote, read as the panel shows it.
void AnnounceResults(const velmora::Operation& operation, const std::vector<std::string>& written,
                     QPushButton& button) {
    std::vector<velmora::shell::SpokenResult> results;
    for (const velmora::PanelField& result : operation.resultFields()) {
        if (std::find(written.begin(), written.end(), result.field) == written.end()) {
            continue;
        }
        const auto* field = button.window()->findChild<const QLineEdit*>(FromUtf8(result.field));
        const QLabel* label = LabelOf(*field);
        results.push_back({label != nullptr ? label->text() : QString(), field->text(),
                           result.quantity == kAngleResult ? kDegreesSpoken : QString()});
    }
    if (!results.empty()) {
        velmora::shell::Announce(button, velmora::shell::SpokenResults(results));
    }
}

// The focus stays on the button, away from the results: what the operation
// wrote is announced, and before the failure box when it failed midway.
void RunAnnounced(const velmora::Operation& operation, velmora::Fields& formFields,
                  QPushButton& button) {
    WrittenFields fields(formFields);
    try {
        operation.run(fields);
    } catch (...) {
        AnnounceResults(operation, fields.written(), button);
        throw;
    }
    AnnounceResults(operation, fields.written(), button);
}

} // namespace

TForm1::TForm1(QWidget* parent) : Form(parent), ui_(std::make_unique<Ui::TForm1>()) {
    BuildDesignedWindow(*ui_, *this);
    FitLabelsToTexts();
    // Sized, like placed, before the native window exists (the application
    // creates it as soon as this constructor returns).
    FitClientArea();
    PrepareFields();
    NameFieldsForSpeech();
    fields_ = std::make_unique<FieldsOfForm>(*this);
    ConnectButtons();
    ConnectMenu();
    // The first tab stop; it gets the focus when the window is first activated.
    ui_->Edit1->setFocus();
}

TForm1::~TForm1() = default;

velmora::Fields& TForm1::fields() {
    return *fields_;
}

void TForm1::FitLabelsToTexts() {
    for (QLabel* label : findChildren<QLabel*>()) {
        FitLabelToText(*label);
    }
}

void TForm1::PrepareFields() {
    // A field takes whatever is typed or pasted, however long (the layout
    // gives each the largest maximum length, as it builds it), without
    // keeping every character of it in its undo history, or its memory once
    // it is gone. The keypad's decimal key types the separator the fields
    // are read with.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        ForgetLongTexts(*edit);
        velmora::shell::TypeSeparatorFromKeypad(*edit);
    }
}

void TForm1::NameFieldsForSpeech() {
    for (QLabel* label : findChildren<QLabel*>()) {
        const auto* panel = qobject_cast<const QGroupBox*>(label->parentWidget());
        if (panel == nullptr) {
            continue;
        }
        if (QWidget* field = label->buddy()) {
            field->setAccessibleName(SpokenTitle(*panel) + QStringLiteral(" — ") + label->text());
        } else if (label->text() == kDegreeMark) {
            label->setAccessibleName(kDegreesSpoken);
        }
    }
}

void TForm1::ConnectButtons() {
    // Each button runs its operation (Button1Click ... Button10Click) on this
    // window's fields; a failure it raises is shown in the failure box.
    for (const velmora::Operation& operation : velmora::Operations()) {
        auto* button = findChild<QPushButton*>(FromUtf8(operation.button));
        if (button == nullptr) {
            throw velmora::Failure(velmora::FailureKind::Construction,
                                   "The main window has no " + std::string(operation.button));
        }
        velmora::shell::ConnectCaptured(
            button, &QPushButton::clicked, this,
            [this, &operation, button] { RunAnnounced(operation, *fields_, *button); });
    }
}

void TForm1::ConnectMenu() {
    using velmora::shell::ConnectCaptured;
    ConnectCaptured(ui_->Salir1, &QAction::triggered, this, &TForm1::Salir1Click);
    ConnectCaptured(ui_->DatosdelAutordelPrograma1, &QAction::triggered, this,
                    &TForm1::DatosdelAutordelPrograma1Click);
    ConnectCaptured(ui_->DatosdelProgramaFuenteusado1, &QAction::triggered, this,
                    &TForm1::DatosdelProgramaFuenteusado1Click);
    // The menus have no access letters. Alt takes the menu bar, but F10, the
    // desktops' key for it, does nothing in Qt itself: here it opens the
    // first menu, from where the arrow keys reach every item.
    auto* openMenu = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(openMenu, &QShortcut::activated, this, [this] {
        QMenuBar* bar = menuBar();
        if (!bar->actions().isEmpty()) {
            bar->setActiveAction(bar->actions().constFirst());
        }
    });
}

void TForm1::Salir1Click() {
    RequestClose();
}

// The information windows report how they were closed; nothing here needs it.
void TForm1::DatosdelAutordelPrograma1Click() {
    Form2->ExecuteModal();
}

void TForm1::DatosdelProgramaFuenteusado1Click() {
    Form3->ExecuteModal();
}

// The window makes room for its menu bar, so that the client area below it
// keeps its designed size, which the layout gives as the window's size (the
// designed outer 754 × 574 less a 4-pixel frame on each side, a 19-pixel
// caption and a 19-pixel menu bar).
void TForm1::FitClientArea() {
    const QWidget* menu = menuWidget();
    const int menuHeight = menu != nullptr ? menu->sizeHint().height() : 0;
    resize(width(), height() + menuHeight);
}

void TForm1::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::LocaleChange:
        // The user's regional settings may have a new decimal symbol.
        velmora::LoadDecimalSeparator();
        break;
    default:
        break;
    }
    Form::changeEvent(event);
}

} // namespace velmora::windows
