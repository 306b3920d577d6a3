// The tool-credit window: the "about" screen of the tools the program is
// built with.
#pragma once

#include "information_window.h"

namespace velmora::windows {

class TForm3 : public InformationWindow {
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent);
    // The same window with another picture stream.
    TForm3(QWidget* parent, const QByteArray& pictureJpeg);
};

extern TForm3* Form3;

} // namespace velmora::windows
