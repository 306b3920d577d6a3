// The tool-credit window.
#include "Unit3.h"

#include "ui_Unit3.h"

#include "designed_style.h"
#include "failure_capture.h"
#include "jpeg_image.h"
#include "picture_resource.h"

namespace velmora::windows {

TForm3* Form3 = nullptr;

namespace {

const char* const kToolsCredit = ":/pictures/tools-credit.jpg";

// Outer frame position on the screen; the .ui file holds the client size.
constexpr int kLeft = 168;
constexpr int kTop = 109;

} // namespace

TForm3::TForm3(QWidget* parent)
    : TForm3(parent, ReadPictureResource(QString::fromLatin1(kToolsCredit))) {}

TForm3::TForm3(QWidget* parent, const QByteArray& pictureJpeg)
    : velmora::shell::Form(parent), ui_(std::make_unique<Ui::TForm3>()) {
    ui_->setupUi(this);
    ApplyDesignedStyle(*this);
    ShowPicture(*ui_->Image1, DecodeJpeg(pictureJpeg));
    move(kLeft, kTop);
    velmora::shell::ConnectCaptured(ui_->Button1, &QPushButton::clicked, this,
                                    &TForm3::Button1Click);
}

TForm3::~TForm3() = default;

void TForm3::Button1Click() {
    RequestClose();
}

} // namespace velmora::windows
