// The author window.
#include "Unit2.h"

#include "ui_Unit2.h"

#include "picture_resource.h"

namespace velmora::windows {

TForm2* Form2 = nullptr;

namespace {

const char* const kPortrait = ":/pictures/author-portrait.jpg";
// Outer frame's top-left on the screen; the .ui file holds the client size.
constexpr QPoint kFramePosition{115, 109};

} // namespace

TForm2::TForm2(QWidget* parent)
    : TForm2(parent, ReadPictureResource(QString::fromLatin1(kPortrait))) {}

TForm2::TForm2(QWidget* parent, const QByteArray& portraitJpeg) : InformationWindow(parent) {
    Ui::TForm2 layout;
    SetUp(layout, portraitJpeg, kFramePosition);
}

} // namespace velmora::windows
