// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// What the two information windows share.
#include "windows/information_window.h"

#include "shell/failure_capture.h"
#include "windows/designed_style.h"
#include "windows/window_picture.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVariant>

namespace velmora::windows {

InformationWindow::InformationWindow(QWidget* parent) : velmora::shell::Form(parent) {}

void InformationWindow::Complete(QLabel& picture, QPushButton& closeButton,
                                 const std::optional<QByteArray>& pictureJpeg) {
    ShowWindowPicture(
        picture,
        pictureJpeg ? *pictureJpeg
                    : ReadPictureResource(DesignedProperty(picture, "pictureResource").toString()));
    // A picture of text reads, to a screen reader, as the text it shows.
    const QVariant description = picture.property("pictureDescriptionResource");
    if (description.isValid()) {
        picture.setAccessibleDescription(
            QString::fromUtf8(ReadPictureResource(description.toString())));
    }
    velmora::shell::ConnectCaptured(&closeButton, &QPushButton::clicked, this,
                                    &InformationWindow::Button1Click);
    // Escape closes it as it closes a dialog, wherever the focus is.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    velmora::shell::ConnectCaptured(escape, &QShortcut::activated, this,
                                    &InformationWindow::RequestClose);
}

void InformationWindow::Button1Click() {
    RequestClose();
}

} // namespace velmora::windows
