// The author window: who made the program, how to reach the project, and a
// portrait. Shown modally from the main window's "Información" menu.
#pragma once

#include "form.h"

#include <QByteArray>

#include <memory>

namespace Ui {
class TForm2;
}

namespace velmora::windows {

class TForm2 : public velmora::shell::Form {
    Q_OBJECT

public:
    // Built hidden, as a window of its own transient for `parent` (Form1).
    explicit TForm2(QWidget* parent);
    // The same window with another portrait stream; a stream that does not
    // decode cleanly makes the construction fail.
    TForm2(QWidget* parent, const QByteArray& portraitJpeg);
    ~TForm2() override;

    void Button1Click();

private:
    std::unique_ptr<Ui::TForm2> ui_;
};

extern TForm2* Form2;

} // namespace velmora::windows
