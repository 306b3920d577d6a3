// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// What the two information windows share: a picture, a button that closes
// the window, and their place on the screen. Shown modally from the main
// window's "Información" menu.
#pragma once

#include "shell/form.h"

#include <QByteArray>

#include <optional>

class QLabel;
class QPushButton;
// The layout classes that uic makes of Unit2.ui and Unit3.ui.
class Ui_TForm2;
class Ui_TForm3;

namespace velmora::windows {

class InformationWindow : public velmora::shell::Form {
    Q_OBJECT

public:
    // "Cerrar y Regresar al Programa".
    void Button1Click();

protected:
    explicit InformationWindow(QWidget* parent);

    // Once the layout is built: gives the picture control `pictureJpeg`, or
    // where none is given the picture resource that the control names,
    // shown as every window picture is (ShowWindowPicture); gives it the
    // text of the resource its dynamic property pictureDescriptionResource
    // names, if any, as its accessible description; and ties the button to
    // Button1Click.
    void Complete(QLabel& picture, QPushButton& closeButton,
                  const std::optional<QByteArray>& pictureJpeg);
};

// An information window built from the layout that uic makes of its .ui
// file: a picture control Image1 with the picture's resource in its dynamic
// property pictureResource, and a button Button1. Instantiated once for
// each layout, in the window's own source file, the only one that sees the
// layout class (information_window_of.h).
template <class Layout> class InformationWindowOf : public InformationWindow {
public:
    // Built hidden, as a window of its own transient for `parent` (Form1).
    explicit InformationWindowOf(QWidget* parent);
    // The same window with another picture stream; a stream that CheckJpeg
    // rejects makes the construction fail.
    InformationWindowOf(QWidget* parent, const QByteArray& pictureJpeg);

private:
    void Build(const std::optional<QByteArray>& pictureJpeg);
};

// The author window: who made the program, how to reach the project, and a
// portrait (Unit2.ui).
using TForm2 = InformationWindowOf<Ui_TForm2>;
// The tool-credit window: the "about" screen of the tools the program is
// built with (Unit3.ui).
using TForm3 = InformationWindowOf<Ui_TForm3>;

extern TForm2* Form2;
extern TForm3* Form3;

} // namespace velmora::windows
