// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The one way a window gets its picture: a JPEG stream among the program's
// Qt resources, checked when the window is built and decoded just before the
// picture is first shown.
#pragma once

#include <QByteArray>
#include <QString>

class QLabel;

namespace velmora::windows {

// The bytes of a resource such as ":/pictures/author-portrait.jpg". A
// missing resource is a Construction failure.
QByteArray ReadPictureResource(const QString& path);

// Gives the picture control `control` the picture that `jpeg` holds: drawn
// unscaled from the control's top-left corner and clipped to its bounds.
//
// The stream is checked at once (CheckJpeg: a damaged stream fails here,
// where the window that holds the control is built) and decoded just before
// the control is first shown or painted, so that the window's first frame
// has its picture and nothing decodes it before. Should the decoding still
// fail (Huffman-coded data damaged in a way its markers do not show), the
// control stays empty and the Failure is shown in the failure box once the
// window is on the screen.
void ShowWindowPicture(QLabel& control, QByteArray jpeg);

} // namespace velmora::windows
