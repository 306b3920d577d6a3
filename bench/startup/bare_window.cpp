// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The baseline of the start-up benchmark: a plain Qt Widgets program that
// builds the same three top-level windows as velmora from the program's own
// layout files (src/windows/Unit1.ui, Unit2.ui and Unit3.ui, compiled in by
// uic), gives them the same fonts, panel colours and main-window picture,
// shows the first at the same place and runs the event loop. Whatever
// velmora spends beyond this program at start-up is its own cost.
//
// The controls come from the layouts, so they always match the program's;
// what is done here by hand is only what the layouts leave to code:
//   - the fonts: 11 px for each window, set before its controls are built,
//     and the pixel sizes the layouts give as the dynamic property
//     fontPixelSize;
//   - the colours: a fill per panel and green text on the author window,
//     painted plainly here; the colour names the layouts carry as dynamic
//     properties (fontColour, backgroundColour) are not read;
//   - the main window's picture, a PNG from the compiled-in resources (the
//     layout names it);
//   - the windows' places on the screen, which the layouts give as the
//     dynamic property framePosition.
// None of the program's own logic is here: no input handling, no solver, no
// failure handling. The two JPEG pictures of the information windows are
// left out on purpose: decoding them is part of what the benchmark charges
// to velmora.
#include "ui_Unit1.h"
#include "ui_Unit2.h"
#include "ui_Unit3.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <array>

namespace {

constexpr const char* kFontFamily = "Liberation Sans";

QFont PixelFont(int pixels) {
    QFont font(QString::fromLatin1(kFontFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

// The layouts give font heights in pixels as the dynamic property
// fontPixelSize, which uic only stores on the widget.
void ApplyFontPixelSizes(QWidget& window) {
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const QVariant pixels = widget->property("fontPixelSize");
        if (!pixels.isValid())
            continue;
        QFont font = widget->font();
        font.setPixelSize(pixels.toInt());
        widget->setFont(font);
    }
}

// The panels' fills, in the order the main window's layout lists the panels.
struct PanelLook {
    QRgb fill;
    bool dark; // white label texts on a dark fill
};

constexpr std::array<PanelLook, 10> kPanelLooks{{
    {0x008000, true},
    {0xffff00, false},
    {0x00ffff, false},
    {0xc0dcc0, false},
    {0xa6caf0, false},
    {0xfffbf0, false},
    {0xa0a0a4, false},
    {0x008080, true},
    {0xe3e3e3, false},
    {0xffffdc, false},
}};

// Each panel and each of its labels gets its own palette, as velmora's do:
// setting a palette propagates it to the children, which is part of the
// widget work being compared. (The layout makes the labels opaque.)
void PaintPanel(QGroupBox& panel, const PanelLook& look) {
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, QColor(look.fill));
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    panel.setPalette(palette);
    panel.setAutoFillBackground(true);
    for (QLabel* label : panel.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        QPalette labelPalette = label->palette();
        labelPalette.setColor(QPalette::WindowText, look.dark ? Qt::white : Qt::black);
        label->setPalette(labelPalette);
    }
}

// A window built from its layout. The font first, as velmora does: the
// controls built from the layout inherit it instead of being laid out once
// in the default font.
template <class Layout> QMainWindow* BuildWindow(Layout& ui, QWidget* owner) {
    auto* window = new QMainWindow(owner);
    window->setFont(PixelFont(11));
    ui.setupUi(window);
    ApplyFontPixelSizes(*window);
    window->move(window->property("framePosition").toPoint());
    return window;
}

QMainWindow* BuildMainWindow() {
    Ui::TForm1 ui;
    QMainWindow* window = BuildWindow(ui, nullptr);

    // Every label of the main window is made wide enough for its text in the
    // font it ends up with (which loads those fonts before the window shows).
    for (QLabel* label : window->findChildren<QLabel*>()) {
        const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
        label->resize(std::max(label->width(), textWidth), label->height());
    }

    // Panels beyond the table of fills, should the layout gain any, take
    // the fills again from the top.
    const QList<QGroupBox*> panels =
        ui.ClientArea->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly);
    for (qsizetype index = 0; index < panels.size(); ++index)
        PaintPanel(*panels[index], kPanelLooks[std::size_t(index) % kPanelLooks.size()]);

    QObject::connect(ui.Salir1, &QAction::triggered, window, &QWidget::close);

    ui.Edit1->setFocus();
    // The layout's size is that of the client area; the menu bar comes on top.
    window->resize(window->width(), window->height() + window->menuBar()->sizeHint().height());
    return window;
}

QMainWindow* BuildAuthorWindow(QWidget* owner) {
    Ui::TForm2 ui;
    QMainWindow* window = BuildWindow(ui, owner);
    QPalette palette = window->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 128, 0));
    palette.setColor(QPalette::ButtonText, QColor(0, 128, 0));
    window->setPalette(palette);
    QObject::connect(ui.Button1, &QPushButton::clicked, window, &QWidget::hide);
    return window;
}

QMainWindow* BuildCreditWindow(QWidget* owner) {
    Ui::TForm3 ui;
    QMainWindow* window = BuildWindow(ui, owner);
    QObject::connect(ui.Button1, &QPushButton::clicked, window, &QWidget::hide);
    return window;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);

    // The main window owns the two hidden ones, which are its transients.
    QMainWindow* mainWindow = BuildMainWindow();
    // The native main window exists before the others are built, as in velmora.
    mainWindow->winId();
    BuildAuthorWindow(mainWindow);
    BuildCreditWindow(mainWindow);

    mainWindow->show();
    mainWindow->activateWindow();
    const int status = application.exec();
    delete mainWindow;
    return status;
}
