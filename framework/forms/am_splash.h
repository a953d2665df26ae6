#pragma once

#include "database/ib_def.h"
#include "framework/forms/zym_form.h"

#include <QElapsedTimer>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class TQuyKeyComboBox;
class TQuyParameter;

// The window of the program start: the picture with a status line and a progress bar, and the
// login of a user when rights management is on.
class Tam_Splash : public TZymForm, public TZymIBDefProgress
{
    Q_OBJECT

public:
    enum Mode
    {
        ModeProgress = 0,
        ModeLogin = 1,
        ModeBild = 2
    };

    explicit Tam_Splash(QWidget* owner = nullptr);
    ~Tam_Splash() override;

    // Shows the text at once.
    void SetStatus(const QString& text);
    QString Status() const;
    // Shows the window without modality, on top, with the progress bar.
    void ShowProgress();
    void SetMode(int mode);
    int GetMode() const { return mode_; }
    // Logs a user in, from the command line or in the dialog; false when the user cancelled.
    bool Login();

    // The progress bar as the schema and migration steps drive it. In progress mode the bar also
    // moves on its own while statements run and no step count is known, and the window is
    // repainted at least every tenth of a second.
    void ScriptName(const QString& name) override;
    void ScriptStart(int lineCount) override;
    void ScriptStep() override;

protected:
    void ZymFormCreate() override;
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* Image1;
    QLabel* la;
    QGroupBox* gb_Anmeldung;
    TQuyKeyComboBox* cb_Bearbeiter;
    QLineEdit* ed_Passwort;
    QPushButton* bb_OK;
    QPushButton* bb_Cancel;
    QPushButton* bb_PasswortEdit;
    QProgressBar* tacho;
    TQuyParameter* PAR;
    QMenu* pu;
    QAction* mi_Admin;

    void fillBearbeiter();
    bool autoLogin();
    void anmeldenClick();
    void passwortEditClick();
    void adminClick();
    void bearbeiterChanged();
    void focusInput();
    // Keeps the window alive during long work; moves the bar when no count is known.
    void pulse();
    void showSteps();

    int mode_ = ModeBild;
    bool counting_ = false;
    int steps_ = 0;
    QElapsedTimer sincePaint_;
};

// The splash window, created on first use.
Tam_Splash* am_Splash();
// The splash window when it exists, else nullptr.
Tam_Splash* am_SplashIfExists();
void FreeAmSplash();
