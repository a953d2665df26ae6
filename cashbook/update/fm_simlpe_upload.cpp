/*
 * Runs the online update as a wizard with a proxy page, a result page and a download page.
 * CheckUpdate fetches the information file, compares it with the running program and sets the
 * check box that makes the download page available. Leaving the result page queues Download, which
 * stores the installer in a folder of its own, checks its signature and registers it as pending.
 * The pending installer is the only result: ShowOnlineUpdate discards an old one at the start and
 * reports at the end whether there is a new one.
 */
#include "cashbook/update/fm_simlpe_upload.h"

#include "base/errors.h"
#include "base/ini_file.h"
#include "base/message_boxes.h"
#include "base/ui/qt_edge.h"
#include "cashbook/update/pending_update.h"
#include "cashbook/update/update_check.h"
#include "framework/controls/zym_wizard.h"
#include "framework/controls/zym_wizard_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString Section = QStringLiteral("Online-Update");
// The information file is small; anything larger is not ours.
constexpr qint64 MaxInfoBytes = 1024 * 1024;
constexpr qint64 MaxSignatureBytes = 1024;
const QString LoadError = QStringLiteral("Es ist ein Fehler beim Laden des Updates aufgetreten");

template <class T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The field is created without a parent; addRow hands it to the widget that carries the layout.
QLineEdit* readOnlyField(QFormLayout* form, const QString& label, const char* name)
{
    auto* edit = named(new QLineEdit, name);
    edit->setReadOnly(true);
    form->addRow(label, edit);
    return edit;
}

} // namespace

TfmSimlpeUpload::TfmSimlpeUpload(const UpdateSettings& settings, QWidget* owner)
    : TZymForm(owner), settings_(settings), http_(settings)
{
    setObjectName(QStringLiteral("fmSimlpeUpload"));
    setWindowTitle(QStringLiteral("Onlineupdate"));
    setWindowFlag(Qt::Tool);
    resize(460, 320);
    wizard_ = named(new TZymWizard(this), "wz");

    wpProxy = named(new TZymWizardPage(wizard_), "wpProxy");
    auto* proxyLayout = new QVBoxLayout(wpProxy);
    auto* group = new QGroupBox(
        QStringLiteral(" Proxy für den Zugriff auf das Internet konfigurieren "), wpProxy);
    auto* groupLayout = new QFormLayout(group);
    rbDirekt =
        named(new QRadioButton(QStringLiteral("Direkte Verbindung zum Internet")), "rbDirekt");
    rbProxy = named(new QRadioButton(QStringLiteral("Proxy-Konfiguration")), "rbProxy");
    // Both radio buttons sit in the same group box and exclude each other. A stored proxy setting
    // therefore unchecks this one, and listening to its toggled signal alone covers both
    // directions.
    rbDirekt->setChecked(true);
    edHTTPProxy = named(new QLineEdit, "edHTTPProxy");
    edPort = named(new QSpinBox, "edPort");
    edPort->setRange(0, 32000);
    edPort->setValue(80);
    groupLayout->addRow(rbDirekt);
    groupLayout->addRow(rbProxy);
    groupLayout->addRow(QStringLiteral("HTTP-Proxy"), edHTTPProxy);
    groupLayout->addRow(QStringLiteral("Port"), edPort);
    cbTyp = named(new QComboBox, "cbTyp");
    cbTyp->addItems({QStringLiteral("Update installieren"),
                     QStringLiteral("Erproberversion installieren"),
                     QStringLiteral("Entwicklerversion installieren")});
    proxyLayout->addWidget(group);
    proxyLayout->addWidget(cbTyp);
    proxyLayout->addStretch();

    wpInfo = named(new TZymWizardPage(wizard_), "wpInfo");
    auto* infoLayout = new QFormLayout(wpInfo);
    edVersion = readOnlyField(infoLayout, QStringLiteral("Programmversion ..."), "edVersion");
    edDatum = readOnlyField(infoLayout, QStringLiteral("vom ..."), "edDatum");
    edSize = readOnlyField(infoLayout, QStringLiteral("Größe ..."), "edSize");
    edStatus = readOnlyField(infoLayout, QStringLiteral("Ergebnis"), "edStatus");
    edStatus->setText(QStringLiteral("kein Update vorhanden"));
    cbStartUpdate = named(new QCheckBox(QStringLiteral("Update durchführen")), "cbStartUpdate");
    cbStartUpdate->setEnabled(false);
    infoLayout->addRow(cbStartUpdate);

    wpUpdate = named(new TZymWizardPage(wizard_), "wpUpdate");
    auto* updateLayout = new QVBoxLayout(wpUpdate);
    updateLayout->addWidget(new QLabel(QStringLiteral("Update wird aus dem Internet geladen")));
    pbStatus = named(new QProgressBar, "pbStatus");
    updateLayout->addWidget(pbStatus);
    updateLayout->addStretch();
    // Hidden until cbStartUpdate is checked, so the wizard has no download step to go to while
    // there is nothing to load.
    wpUpdate->SetRuntimeVisible(false);
    wpUpdate->SetEnableBack(false);

    connect(rbDirekt, &QRadioButton::toggled, this, QuyGuard([this] { rbProxyClick(); }));
    connect(cbStartUpdate, &QCheckBox::toggled, this, QuyGuard([this] { cbStartUpdateClick(); }));
    wpProxy->OnChanging = [this](TZymWizardPage*, bool& allow) { wpProxyChanging(allow); };
    wpInfo->OnChanging = [this](TZymWizardPage*, bool& allow) { wpInfoChanging(allow); };
    // Going back from the result page also cancels the HTTP client.
    wpInfo->OnChangeBack = [this](TZymWizardPage*) { http_.Cancel(); };
    readProxySettings();
    // Called by hand because a stored "no proxy" toggles no button, and the proxy fields would
    // stay enabled.
    rbProxyClick();
}

void TfmSimlpeUpload::readProxySettings()
{
    // Before any check, so that the immediate check uses the stored proxy too.
    const TZymIniFile& ini = ProgramIni();
    rbProxy->setChecked(ini.ReadBool(Section, QStringLiteral("Proxy"), false));
    edHTTPProxy->setText(ini.ReadString(Section, QStringLiteral("HTTP-Proxy"), {}));
    // The spin box limits a stored port to its range, so 40000 would become 32000.
    edPort->setValue(ini.ReadInteger(Section, QStringLiteral("Proxy-Port"), 80));
}

// Mode 0 hides the choice, 1 drops the third entry and other values offer all three. The entry is
// removed before the stored index is checked: a stored 2 in mode 1 no longer fits the count of 2
// and falls back to 0.
void TfmSimlpeUpload::SetChannelMode(int mode)
{
    cbTyp->setVisible(mode != 0);
    if (mode == 1)
        cbTyp->removeItem(2);
    const int stored = ProgramIni().ReadInteger(Section, QStringLiteral("Update Typ"), 0);
    cbTyp->setCurrentIndex(stored >= 0 && stored < cbTyp->count() ? stored : 0);
}

void TfmSimlpeUpload::SetFiles(const QString& infoName, const QString& exeName)
{
    infoName_ = infoName;
    exeName_ = exeName;
}

void TfmSimlpeUpload::SkipProxyPage()
{
    wpProxy->SetRuntimeVisible(false);
    wizard_->SetActivePage(wpInfo);
}

void TfmSimlpeUpload::rbProxyClick()
{
    edHTTPProxy->setEnabled(rbProxy->isChecked());
    edPort->setEnabled(rbProxy->isChecked());
}

// Also runs when CheckUpdate sets the check box, since toggled fires for changes made by code;
// that is how a found update brings in the download page.
void TfmSimlpeUpload::cbStartUpdateClick()
{
    wpUpdate->SetRuntimeVisible(cbStartUpdate->isChecked());
    wizard_->EvaluateButtons();
}

// Returns false only for incomplete proxy entries, after telling the user. An information file
// without an entry for the program counts as a completed check and returns true, with the check
// box left as it was. Needs SetFiles beforehand, as both the address and the search use those
// names.
bool TfmSimlpeUpload::CheckUpdate()
{
    const QString programFile = QCoreApplication::applicationFilePath();
    // Version and date fall back to the application's own version and the modification time of the
    // program file when none were given.
    if (programVersion_.isEmpty())
        programVersion_ = QCoreApplication::applicationVersion();
    if (programDate_ == TDateTime())
        programDate_ = TDateTime::fromQDateTime(QFileInfo(programFile).lastModified());

    // Cleared on each check, so that switching back to a direct connection drops the proxy of an
    // earlier attempt.
    http_.ClearProxy();
    if (rbProxy->isChecked()) {
        QString error;
        // The port is tested by its text, because a spin box still returns a number after its
        // digits have been deleted.
        if (edHTTPProxy->text().trimmed().isEmpty())
            error = QStringLiteral("Bitte ein Wert für den HTTP-Proxy eingeben");
        else if (edPort->cleanText().trimmed().isEmpty())
            error = QStringLiteral("Bitte einen Wert für den Proxy-Port eingeben");
        if (!error.isEmpty()) {
            QuyErrorBox(error);
            return false;
        }
        http_.SetProxy(edHTTPProxy->text().trimmed(), edPort->value());
    }

    // Stored before the transfer, so the entries are kept even when the server cannot be reached.
    TZymIniFile& ini = ProgramIni();
    ini.WriteBool(Section, QStringLiteral("Proxy"), rbProxy->isChecked());
    ini.WriteString(Section, QStringLiteral("HTTP-Proxy"), edHTTPProxy->text().trimmed());
    ini.WriteInteger(Section, QStringLiteral("Proxy-Port"), edPort->value());
    // isHidden is true only after an explicit hide. isVisible would not do here, because it is
    // false as long as the form itself is not shown, as in the immediate check.
    if (!cbTyp->isHidden())
        ini.WriteInteger(Section, QStringLiteral("Update Typ"), cbTyp->currentIndex());

    const QByteArray document =
        http_.GetBytes(http_.FileUrl(cbTyp->currentIndex(), infoName_), MaxInfoBytes);
    const std::optional<UpdateFileInfo> file = FindUpdateFile(document, exeName_);
    if (!file)
        return true;
    size_ = file->Size;
    edDatum->setText(file->Date.toQDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    // Whole kilobytes in German notation with a fixed ",0" appended: 2048000 bytes give "2.000,0
    // KB".
    edSize->setText(QLocale(QLocale::German).toString(double(size_ / 1024), 'f', 0) +
                    QStringLiteral(",0 KB"));
    edVersion->setText(file->Version);

    const UpdateState state =
        DecideUpdate(programVersion_, programDate_, file->Version, file->Date);
    // Three outcomes: not possible locks the check box, available ticks it, and otherwise it stays
    // open but unticked, so that the user can still choose to install.
    cbStartUpdate->setEnabled(state != UpdateState::NotPossible);
    cbStartUpdate->setChecked(state == UpdateState::Available);
    if (!cbStartUpdate->isEnabled())
        edStatus->setText(QStringLiteral("Kein Update möglich"));
    else if (cbStartUpdate->isChecked())
        edStatus->setText(QStringLiteral("Neues Update vorhanden"));
    else
        edStatus->setText(QStringLiteral("Kein Update notwendig"));
    return true;
}

// An error during the check is shown and keeps the user on the proxy page, where the settings can
// be corrected.
void TfmSimlpeUpload::wpProxyChanging(bool& allowChange)
{
    try {
        allowChange = CheckUpdate();
    } catch (const QuyException& error) {
        allowChange = false;
        QuyErrorBox(error.message());
    }
}

void TfmSimlpeUpload::wpInfoChanging(bool& allowChange)
{
    allowChange = cbStartUpdate->isChecked();
    if (!allowChange)
        return;
    pbStatus->setValue(0);
    // Queued, so that the page change completes first.
    QMetaObject::invokeMethod(this, QuyGuard([this] { Download(); }), Qt::QueuedConnection);
}

// Each way out either registers the installer and keeps the folder or removes the folder, and then
// closes the form. The file name is appended directly, so the folder has to end with a separator.
void TfmSimlpeUpload::Download()
{
    const QString folder = CreateUpdateFolder();
    const int channel = cbTyp->currentIndex();
    const QString path = folder + exeName_;
    const int descriptor = folder.isEmpty() ? -1 : CreateExclusiveFile(path);
    QFile file;
    // AutoCloseHandle passes the descriptor to the QFile, which closes it on the early exits as
    // well.
    if (descriptor < 0 || !file.open(descriptor, QIODevice::WriteOnly, QFile::AutoCloseHandle)) {
        FailDownload(folder, {});
        return;
    }
    try {
        http_.Get(
            http_.FileUrl(channel, exeName_), size_,
            [&](const char* data, qsizetype size) { file.write(data, size); },
            [this](qint64 total, qint64 done) {
                // The bar works with int, so larger totals are capped at INT_MAX. The maximum is
                // set before the value because the bar ignores a value above its maximum.
                if (total > 0)
                    pbStatus->setMaximum(int(std::min<qint64>(total, INT_MAX)));
                pbStatus->setValue(int(std::min<qint64>(done, pbStatus->maximum())));
                // Keeps the form responsive during the transfer; without it the user could not
                // cancel.
                QCoreApplication::processEvents();
            });
        // Closing writes out buffered data; it must come before VerifyInstaller, which works on
        // the path and expects the whole file.
        file.close();
        const QByteArray signature = http_.GetBytes(
            http_.FileUrl(channel, exeName_ + QStringLiteral(".sig")), MaxSignatureBytes);
        if (!VerifyInstaller(path, size_, signature, settings_.PublicKeyFile)) {
            FailDownload(folder, {});
            return;
        }
        // Reached only after the signature check has passed. The size and signature go along with
        // the path.
        SetPendingInstaller({path, size_, signature, settings_.PublicKeyFile});
        close();
    } catch (const QuyException& error) {
        // After a cancel the exception is expected, so the folder goes away without an error
        // message.
        if (!http_.Cancelled()) {
            FailDownload(folder, error.message());
            return;
        }
        QDir(folder).removeRecursively();
        close();
    }
}

void TfmSimlpeUpload::FailDownload(const QString& folder, const QString& reason)
{
    // An empty path would make QDir mean the current directory, and removing that would delete the
    // wrong files.
    if (!folder.isEmpty())
        QDir(folder).removeRecursively();
    QuyErrorBox(reason.isEmpty() ? LoadError : LoadError + u'\n' + reason);
    close();
}

// With no transfer running the form may close. Otherwise the answer is always no: the transfer is
// cancelled, without a question if the update is no longer ticked, and a user who declines simply
// goes on loading.
bool TfmSimlpeUpload::ZymFormCloseQuery()
{
    if (!http_.Connected())
        return true;
    if (!cbStartUpdate->isChecked() || QuyAskYesNo(QStringLiteral("Download abbrechen ?")))
        http_.Cancel();
    // The transfer ends first; the download closes the form then.
    return false;
}

bool ShowOnlineUpdate(const QString& caption, const QString& productCode, int channelMode,
                      const QString& infoName, const QString& exeName, bool checkAtOnce,
                      const QString& helpKeyword, const QString& programVersion)
{
    Q_UNUSED(helpKeyword); // the program has no help file on this platform
    // Done before the permission check, so no earlier installer stays pending even when updates
    // are not permitted.
    DiscardPendingInstaller();
    UpdateSettings settings = ReadUpdateSettings();
    if (!settings.Permitted)
        return false;
    if (!productCode.isEmpty())
        settings.ProductCode = productCode;
    TfmSimlpeUpload form(settings, QApplication::activeWindow());
    form.EnsureCreated();
    if (!caption.isEmpty())
        form.setWindowTitle(caption);
    // Version, channel and file names must be set before the immediate check, which reads all of
    // them.
    form.SetProgramVersion(programVersion);
    form.SetChannelMode(channelMode);
    form.SetFiles(infoName, exeName);
    // If the proxy entries are incomplete the proxy page stays in front, so the user can complete
    // them and check again.
    if (checkAtOnce && form.CheckUpdate())
        form.SkipProxyPage();
    form.ShowModal();
    return HasPendingInstaller();
}
