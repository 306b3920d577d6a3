// The author window: who made the program, how to reach the project, and a
// portrait.
#pragma once

#include "information_window.h"

namespace velmora::windows {

class TForm2 : public InformationWindow {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent);
    // The same window with another portrait stream.
    TForm2(QWidget* parent, const QByteArray& portraitJpeg);
};

extern TForm2* Form2;

} // namespace velmora::windows
