// What the two information windows share.
#include "information_window.h"

#include "failure_capture.h"
#include "jpeg_image.h"
#include "picture_resource.h"

#include <QLabel>
#include <QPushButton>

namespace velmora::windows {

InformationWindow::InformationWindow(QWidget* parent) : velmora::shell::Form(parent) {}

void InformationWindow::Complete(QLabel& picture, const QByteArray& pictureJpeg,
                                 QPushButton& closeButton, QPoint framePosition) {
    ShowPicture(picture, DecodeJpeg(pictureJpeg));
    move(framePosition);
    velmora::shell::ConnectCaptured(&closeButton, &QPushButton::clicked, this,
                                    &InformationWindow::Button1Click);
}

void InformationWindow::Button1Click() {
    RequestClose();
}

} // namespace velmora::windows
