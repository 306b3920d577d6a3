// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The main window: ten coloured panels, one per solving operation, the
// triangle diagram and the heading.
#pragma once

#include "shell/form.h"

#include <memory>

namespace Ui {
class TForm1;
}
namespace velmora {
class Fields;
}

namespace velmora::windows {

class FieldsOfForm;

class TForm1 : public velmora::shell::Form {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The edit fields by object name, as the operations see them.
    velmora::Fields& fields();

    // The menu commands: leave the program, show either information window.
    void Salir1Click();
    void DatosdelAutordelPrograma1Click();
    void DatosdelProgramaFuenteusado1Click();

protected:
    void changeEvent(QEvent* event) override;

private:
    void FitLabelsToTexts();
    void PrepareFields();
    void NameFieldsForSpeech();
    void ConnectButtons();
    void ConnectMenu();
    void FitClientArea();

    std::unique_ptr<Ui::TForm1> ui_;
    std::unique_ptr<FieldsOfForm> fields_;
};

extern TForm1* Form1;

} // namespace velmora::windows
