// The pictures that the windows carry as JPEG streams among the program's
// Qt resources.
#pragma once

#include <QByteArray>
#include <QString>

class QImage;
class QLabel;

namespace velmora::windows {

// The bytes of a resource such as ":/pictures/author-portrait.jpg". A
// missing resource is a Construction failure.
QByteArray ReadPictureResource(const QString& path);

// Puts the decoded picture into a picture control: drawn unscaled from the
// control's top-left corner and clipped to its bounds.
void ShowPicture(QLabel& control, const QImage& picture);

} // namespace velmora::windows
