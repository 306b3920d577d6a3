// A picture control whose JPEG picture is decoded when it is first needed.
#pragma once

#include <QByteArray>
#include <QObject>

class QEvent;
class QLabel;

namespace velmora::windows {

// Checks `jpeg` at once (CheckJpeg: a damaged stream fails here, where the
// window that holds the control is built) and decodes it into `control`
// just before the control is first shown or painted, so that the window's
// first frame has its picture and nothing decodes it before.
//
// Should the decoding still fail (Huffman-coded data damaged in a way its
// markers do not show), the control stays empty and the Failure is shown in
// the failure box once the window is on the screen.
void ShowJpegWhenNeeded(QLabel& control, QByteArray jpeg);

// The watcher that ShowJpegWhenNeeded puts on the control, which owns it.
class DeferredPicture : public QObject {
    Q_OBJECT

public:
    DeferredPicture(QLabel& control, QByteArray jpeg);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Decode();

    QLabel& control_;
    QByteArray jpeg_;
};

} // namespace velmora::windows
