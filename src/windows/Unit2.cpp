// The author window.
#include "Unit2.h"

#include "ui_Unit2.h"

#include "designed_style.h"
#include "failure_capture.h"
#include "jpeg_image.h"
#include "picture_resource.h"

namespace velmora::windows {

TForm2* Form2 = nullptr;

namespace {

const char* const kPortrait = ":/pictures/author-portrait.jpg";

// Outer frame position on the screen; the .ui file holds the client size.
constexpr int kLeft = 115;
constexpr int kTop = 109;

} // namespace

TForm2::TForm2(QWidget* parent)
    : TForm2(parent, ReadPictureResource(QString::fromLatin1(kPortrait))) {}

TForm2::TForm2(QWidget* parent, const QByteArray& portraitJpeg)
    : velmora::shell::Form(parent), ui_(std::make_unique<Ui::TForm2>()) {
    ui_->setupUi(this);
    ApplyDesignedStyle(*this);
    ShowPicture(*ui_->Image1, DecodeJpeg(portraitJpeg));
    move(kLeft, kTop);
    velmora::shell::ConnectCaptured(ui_->Button1, &QPushButton::clicked, this,
                                    &TForm2::Button1Click);
}

TForm2::~TForm2() = default;

void TForm2::Button1Click() {
    RequestClose();
}

} // namespace velmora::windows
