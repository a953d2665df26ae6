#pragma once

#include "base/dates/date_time.h"
#include "cashbook/update/update_settings.h"
#include "cashbook/update/update_transfer.h"
#include "framework/forms/zym_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QSpinBox;
class TZymWizard;
class TZymWizardPage;

// The online update: asks the update server whether a newer installer exists, shows its version,
// date and size, and downloads it with a progress bar. A downloaded installer that verifies is
// started when the program ends.
class TfmSimlpeUpload : public TZymForm
{
    Q_OBJECT

public:
    TfmSimlpeUpload(const UpdateSettings& settings, QWidget* owner = nullptr);

    // Channel choice: 0 hidden, 1 release and tester, 2 all three; then the stored channel.
    void SetChannelMode(int mode);
    void SetFiles(const QString& infoName, const QString& exeName);
    void SetProgramVersion(const QString& version) { programVersion_ = version; }
    // Asks the server; false after an input error, which was shown. Server errors raise.
    bool CheckUpdate();
    // Opens the wizard on the information page.
    void SkipProxyPage();

protected:
    bool ZymFormCloseQuery() override;

private:
    void readProxySettings();
    void rbProxyClick();
    void cbStartUpdateClick();
    void wpProxyChanging(bool& allowChange);
    void wpInfoChanging(bool& allowChange);
    void Download();
    void FailDownload(const QString& folder, const QString& reason);

    UpdateSettings settings_;
    UpdateTransfer http_;
    QString infoName_;
    QString exeName_;
    qint64 size_ = 0;
    QString programVersion_;
    TDateTime programDate_;

    TZymWizard* wizard_;
    TZymWizardPage* wpProxy;
    TZymWizardPage* wpInfo;
    TZymWizardPage* wpUpdate;
    QRadioButton* rbDirekt;
    QRadioButton* rbProxy;
    QLineEdit* edHTTPProxy;
    QSpinBox* edPort;
    QComboBox* cbTyp;
    QLineEdit* edVersion;
    QLineEdit* edDatum;
    QLineEdit* edSize;
    QLineEdit* edStatus;
    QCheckBox* cbStartUpdate;
    QProgressBar* pbStatus;
};

// Runs the online update with the installation's settings. The program version empty: the
// program's own. True when an installer was downloaded and will start at program end.
bool ShowOnlineUpdate(const QString& caption, const QString& productCode, int channelMode,
                      const QString& infoName, const QString& exeName, bool checkAtOnce,
                      const QString& helpKeyword, const QString& programVersion);
