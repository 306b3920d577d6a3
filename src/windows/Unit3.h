// The tool-credit window: the "about" screen of the tools the program is
// built with. Shown modally from the main window's "Información" menu.
#pragma once

#include "form.h"

#include <QByteArray>

#include <memory>

namespace Ui {
class TForm3;
}

namespace velmora::windows {

class TForm3 : public velmora::shell::Form {
    Q_OBJECT

public:
    // Built hidden, as a window of its own transient for `parent` (Form1).
    explicit TForm3(QWidget* parent);
    // The same window with another picture stream; a stream that does not
    // decode cleanly makes the construction fail.
    TForm3(QWidget* parent, const QByteArray& pictureJpeg);
    ~TForm3() override;

    void Button1Click();

private:
    std::unique_ptr<Ui::TForm3> ui_;
};

extern TForm3* Form3;

} // namespace velmora::windows
