// What the two information windows share: a picture, a button that closes
// the window, and their place on the screen. Shown modally from the main
// window's "Información" menu.
#pragma once

#include "designed_style.h"
#include "form.h"

#include <QByteArray>
#include <QPoint>

class QLabel;
class QPushButton;

namespace velmora::windows {

class InformationWindow : public velmora::shell::Form {
    Q_OBJECT

public:
    // "Cerrar y Regresar al Programa".
    void Button1Click();

protected:
    // Built hidden, as a window of its own transient for `parent` (Form1).
    explicit InformationWindow(QWidget* parent);

    // Builds the window from its layout, which names its picture control
    // Image1 and its button Button1, shows `pictureJpeg` in the picture
    // control and puts the outer frame at `framePosition`. A stream that does
    // not decode cleanly makes the construction fail.
    template <class Layout>
    void SetUp(Layout& layout, const QByteArray& pictureJpeg, QPoint framePosition) {
        BuildDesignedWindow(layout, *this);
        Complete(*layout.Image1, pictureJpeg, *layout.Button1, framePosition);
    }

private:
    void Complete(QLabel& picture, const QByteArray& pictureJpeg, QPushButton& closeButton,
                  QPoint framePosition);
};

} // namespace velmora::windows
