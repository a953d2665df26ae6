#pragma once

#include "confeditor/fm_main.h"

class QLineEdit;

namespace confeditor {

// The editor's own window: the settings window with the choice of the connection file, which
// lies in the program folder.
class Tam_Main : public TfmMain
{
    Q_OBJECT

public:
    explicit Tam_Main(QWidget* owner = nullptr);

    // Reads the connection file named in edIBConf into the window.
    void IbConfLaden();

protected:
    void ZymFormCreate() override;
    QString ConnectionFileName() const override;
    void DatenbankAuswaehlen() override;

private:
    void ibConfAuswaehlen();

    QLineEdit* edIBConf;
};

} // namespace confeditor
