// The tool-credit window.
#include "Unit3.h"

#include "ui_Unit3.h"

#include "picture_resource.h"

namespace velmora::windows {

TForm3* Form3 = nullptr;

namespace {

const char* const kToolsCredit = ":/pictures/tools-credit.jpg";
// Outer frame's top-left on the screen; the .ui file holds the client size.
constexpr QPoint kFramePosition{168, 109};

} // namespace

TForm3::TForm3(QWidget* parent)
    : TForm3(parent, ReadPictureResource(QString::fromLatin1(kToolsCredit))) {}

TForm3::TForm3(QWidget* parent, const QByteArray& pictureJpeg) : InformationWindow(parent) {
    Ui::TForm3 layout;
    SetUp(layout, pictureJpeg, kFramePosition);
}

} // namespace velmora::windows
