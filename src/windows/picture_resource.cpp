// Reading picture resources and showing them in a picture control.
#include "picture_resource.h"

#include "failure.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace velmora::windows {

// Loads a picture's bytes still encoded, and puts an already decoded image into a label; the
// decoding in between is left to the caller.
QByteArray ReadPictureResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw velmora::Failure(velmora::FailureKind::Construction,
                               "Picture resource " + path.toStdString() + " is missing");
    return file.readAll();
}

void ShowPicture(QLabel& control, const QImage& picture) {
    control.setScaledContents(false);
    // Without this, QLabel's default alignment would centre the picture vertically.
    control.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    control.setPixmap(QPixmap::fromImage(picture));
}

} // namespace velmora::windows
