/*
 * Edits the settings of a database connection and tries them out before they are saved.
 * ZymFormCreate fills the window from the connection file or, if there is none, from the defaults.
 * ListeLesen turns a list of key lines into control states and ListeSchreiben does the reverse, so
 * the two must agree on each key. StatusSetzen, the test buttons and saving all work on a list
 * written from the window. Derived windows choose another file through ConnectionFileName and
 * another file dialog through DatenbankAuswaehlen.
 */
#include "confeditor/fm_main.h"

#include "base/busy_cursor.h"
#include "base/fb/services.h"
#include "base/message_boxes.h"
#include "base/text/delphi_format.h"
#include "base/ui/qt_edge.h"
#include "base/ui/ui_file_dialogs.h"
#include "confeditor/edit_buttons.h"
#include "confeditor/fm_ping.h"
#include "confeditor/ibconf_lines.h"
#include "database/installation_settings.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace confeditor {

namespace {

// Written as the server in Local mode and recognised as that mode when read back.
const QString LocalServer = QStringLiteral("127.0.0.1");

// Returns the widget with its own type, so a control can be created, named and assigned in one
// expression.
template <class Widget> Widget* named(Widget* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

QPushButton* testButton(const QString& name, const QString& hint)
{
    auto* button = named(new QPushButton(QStringLiteral("Test")), name);
    button->setToolTip(hint);
    return button;
}

} // namespace

TfmMain::TfmMain(QWidget* owner) : TZymForm(owner)
{
    setWindowTitle(QStringLiteral("Einstellungen Datenbank"));
    setMinimumSize(580, 470);
    db.ConfigFile.Options = TConfigFileOption::cfoApplicationDir | TConfigFileOption::cfoUseUser |
                            TConfigFileOption::cfoUsePassword;
    buildControls();
    db.Loaded();
}

TfmMain::~TfmMain() = default;

void TfmMain::buildControls()
{
    auto* layout = new QVBoxLayout(this);

    auto* serverBox = named(new QGroupBox(QStringLiteral("Server")), QStringLiteral("gbServer"));
    auto* serverLayout = new QVBoxLayout(serverBox);
    rbServerNone =
        named(new QRadioButton(QStringLiteral("lokaler Datenbankserver (kein Netzwerk)")),
              QStringLiteral("rbServerNone"));
    rbServerLocal =
        named(new QRadioButton(QStringLiteral("lokaler Datenbankserver (Netzwerkrechner)")),
              QStringLiteral("rbServerLocal"));
    rbServerExtern =
        named(new QRadioButton(QStringLiteral("Server ...")), QStringLiteral("rbServerExtern"));
    edServer = named(new QLineEdit, QStringLiteral("edServer"));
    btnTestServer =
        testButton(QStringLiteral("btnTestServer"), QStringLiteral("Ping an Server senden"));
    // The three buttons end up with the group box as their parent, which is what makes Qt treat
    // them as mutually exclusive.
    rbServerLocal->setChecked(true);
    serverLayout->addWidget(rbServerNone);
    serverLayout->addWidget(rbServerLocal);
    auto* externRow = new QHBoxLayout;
    externRow->addWidget(rbServerExtern);
    externRow->addWidget(edServer, 1);
    externRow->addWidget(btnTestServer);
    serverLayout->addLayout(externRow);

    fields_ = new QFormLayout;
    fields_->addRow(serverBox);
    cbInstanz = named(new QComboBox, QStringLiteral("cbInstanz"));
    edServerURL = named(new QLineEdit, QStringLiteral("edServerURL"));
    // Only btnServerTestClick fills this field, with the URL derived from the other entries.
    edServerURL->setReadOnly(true);
    btnServerTest =
        testButton(QStringLiteral("btnServerTest"), QStringLiteral("Serverinformation abfragen"));
    edNutzer = named(new QLineEdit, QStringLiteral("edNutzer"));
    auto* btnNutzerStandard =
        EditButton(QStringLiteral("btnNutzerStandard"), QStringLiteral("Standard"),
                   QStringLiteral("Standardnutzer"));
    edPasswort = named(new QLineEdit, QStringLiteral("edPasswort"));
    edPasswort->setEchoMode(QLineEdit::Password);
    auto* btnPasswortStandard =
        EditButton(QStringLiteral("btnPasswortStandard"), QStringLiteral("Standard"),
                   QStringLiteral("Standardpasswort"));
    auto* btnPasswortZeigen =
        EditButton(QStringLiteral("btnPasswortZeigen"), QStringLiteral("Zeigen"),
                   QStringLiteral("Paßwort zeigen"));
    edDatenbank = named(new QLineEdit, QStringLiteral("edDatenbank"));
    btnDatenbankDatei = EditButton(QStringLiteral("btnDatenbankDatei"),
                                   QStringLiteral("Dateiauswahl"), QStringLiteral("Dateiauswahl"));
    auto* btnDatenbankHistory = EditButton(QStringLiteral("btnDatenbankHistory"),
                                           QStringLiteral("History"), QStringLiteral("History"));
    btnTestDB =
        testButton(QStringLiteral("btnTestDB"), QStringLiteral("Verbindung zur Datenbank testen"));
    fields_->addRow(QStringLiteral("Instanz"), cbInstanz);
    fields_->addRow(QStringLiteral("Datenbankserver-URL"),
                    EditWithButtons(edServerURL, {btnServerTest}));
    fields_->addRow(QStringLiteral("Nutzer"), EditWithButtons(edNutzer, {btnNutzerStandard}));
    fields_->addRow(QStringLiteral("Paßwort"),
                    EditWithButtons(edPasswort, {btnPasswortStandard, btnPasswortZeigen}));
    fields_->addRow(
        QStringLiteral("Datenbank"),
        EditWithButtons(edDatenbank, {btnDatenbankDatei, btnDatenbankHistory, btnTestDB}));
    layout->addLayout(fields_);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    btnOk = named(new QPushButton(QStringLiteral("Speichern")), QStringLiteral("btnOk"));
    btnCancel = named(new QPushButton(QStringLiteral("Abbrechen")), QStringLiteral("btnCancel"));
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    // clicked is emitted for the user's clicks but not for setChecked, so code that sets the mode
    // itself has to call StatusSetzen afterwards.
    for (QRadioButton* mode : {rbServerNone, rbServerLocal, rbServerExtern})
        connect(mode, &QRadioButton::clicked, this, QuyGuard(this, &TfmMain::StatusSetzen));
    // textChanged is also emitted for setText, so StatusSetzen runs repeatedly while ListeLesen
    // fills the window. That causes no loop, because StatusSetzen only reads the edits and never
    // sets their text.
    for (QLineEdit* edit : {edServer, edNutzer, edPasswort, edDatenbank})
        connect(edit, &QLineEdit::textChanged, this, QuyGuard(this, &TfmMain::StatusSetzen));
    connect(btnOk, &QPushButton::clicked, this, QuyGuard(this, &TfmMain::btnOkClick));
    connect(btnCancel, &QPushButton::clicked, this, &TfmMain::close);
    connect(btnTestServer, &QPushButton::clicked, this,
            QuyGuard(this, &TfmMain::btnTestServerClick));
    connect(btnServerTest, &QPushButton::clicked, this,
            QuyGuard(this, &TfmMain::btnServerTestClick));
    connect(btnTestDB, &QPushButton::clicked, this, QuyGuard(this, &TfmMain::btnTestDBClick));
    connect(btnNutzerStandard, &QToolButton::clicked, this,
            QuyGuard([this] { edNutzer->setText(DefaultWert(kUserName)); }));
    connect(btnPasswortStandard, &QToolButton::clicked, this,
            QuyGuard([this] { edPasswort->setText(installation::DefaultDatabasePassword()); }));
    connect(btnPasswortZeigen, &QToolButton::clicked, this,
            QuyGuard(this, &TfmMain::passwortZeigenClick));
    // The method is virtual, so a derived window gets its own file dialog from this button without
    // connecting it again.
    connect(btnDatenbankDatei, &QToolButton::clicked, this,
            QuyGuard(this, &TfmMain::DatenbankAuswaehlen));
    connect(btnDatenbankHistory, &QToolButton::clicked, this,
            QuyGuard([this] { edDatenbank->setText(DefaultWert(kDatabase)); }));
}

void TfmMain::ZymFormCreate()
{
    QGuiApplication::setApplicationDisplayName(windowTitle());
    // The instances must be in the combo before ListeLesen runs, as it adds the configured
    // instance when it does not find it there.
    ListFirebirdInstances(instances_);
    cbInstanz->addItems(instances_);
    if (!instances_.isEmpty())
        cbInstanz->setCurrentIndex(0);
    cbInstanz->setEnabled(instances_.size() > 1);

    defaults_.LoadFromFile(DatDatei(), true);
    QStringList list;
    DefaultListe(defaults_, list);
    // An existing file replaces the list of defaults as a whole; the two are not merged key by
    // key.
    if (QFileInfo::exists(IbConfDatei(defaults_)))
        list = ReadIBConfLines(IbConfDatei(defaults_));
    ListeLesen(list);
    StatusSetzen();
}

// The default for one key number, looked up by its key name in a list built anew from defaults_.
// The Standard and History buttons use it.
QString TfmMain::DefaultWert(int index) const
{
    QStringList list;
    DefaultListe(defaults_, list);
    return IBConfValue(list, IBConfKeyName(index));
}

// Local is also the answer when no button is checked.
ServerMode TfmMain::Mode() const
{
    if (rbServerNone->isChecked())
        return ServerMode::None;
    return rbServerExtern->isChecked() ? ServerMode::Server : ServerMode::Local;
}

// Sets the controls from the list. Callers run StatusSetzen afterwards, since a changed mode or an
// unchanged text does not trigger it.
void TfmMain::ListeLesen(const QStringList& list)
{
    const auto value = [&list](int index) { return IBConfValue(list, IBConfKeyName(index)); };
    const QString instance =
        value(kInstance).isEmpty() ? QStringLiteral("DefaultInstance") : value(kInstance);
    // An instance that is not registered here is kept, so saving does not replace it.
    if (cbInstanz->findText(instance) < 0)
        cbInstanz->addItem(instance);
    cbInstanz->setCurrentText(instance);

    const QString server = value(kServer);
    if (server.isEmpty()) {
        rbServerNone->setChecked(true);
    } else if (server.compare(LocalServer, Qt::CaseInsensitive) == 0 ||
               server.compare(u"localhost", Qt::CaseInsensitive) == 0) {
        rbServerLocal->setChecked(true);
    } else {
        rbServerExtern->setChecked(true);
        edServer->setText(server);
    }
    // In the other two modes the edit shows the remembered name, so the user finds it again on
    // switching to Server.
    if (Mode() != ServerMode::Server)
        edServer->setText(IBConfValue(list, kRememberedServer));
    edDatenbank->setText(value(kDatabase));
    edNutzer->setText(value(kUserName));
    // Cleared first, so that a password that fails to decode does not leave the previous one in
    // the field.
    edPasswort->clear();
    // Without the mark "ja" the password stands in the list as typed and needs no decoding.
    if (IBConfValue(list, kIsKey).compare(u"ja", Qt::CaseInsensitive) != 0) {
        edPasswort->setText(value(kPassword));
        return;
    }
    // The editor is what repairs a damaged file: a password that cannot be read is reported
    // and left empty to be typed again.
    QuyAtEdge([&] { edPasswort->setText(ScrambledPasswordDecode(value(kPassword))); });
}

// Writes the window into the list, replacing its contents. The tests and StatusSetzen ask for the
// password in clear; saving stores it scrambled.
void TfmMain::ListeSchreiben(QStringList& list, PasswordForm passwordForm) const
{
    list.clear();
    const QString instance = cbInstanz->currentText();
    SetListValue(list, IBConfKeyName(kInstance), instance);
    SetListValue(list, IBConfKeyName(kFirebird),
                 FirebirdClientLibraryFound(instance) ? QStringLiteral("JA") : QString());
    const ServerMode mode = Mode();
    SetListValue(list, IBConfKeyName(kServer),
                 mode == ServerMode::None    ? QString()
                 : mode == ServerMode::Local ? LocalServer
                                             : edServer->text());
    if (mode != ServerMode::Server)
        SetListValue(list, kRememberedServer, edServer->text());
    SetListValue(list, IBConfKeyName(kDatabase), edDatenbank->text());
    SetListValue(list, IBConfKeyName(kUserName), edNutzer->text());
    // Returns before the mark is set, so ListeLesen would take this password as it stands.
    if (passwordForm == PasswordForm::InClear) {
        SetListValue(list, IBConfKeyName(kPassword), edPasswort->text());
        return;
    }
    SetListValue(list, IBConfKeyName(kPassword), ScramblePassword(edPasswort->text()));
    // The mark belongs to the scrambled password; without it ListeLesen would show the scrambled
    // text as the password.
    SetListValue(list, kIsKey, QStringLiteral("JA"));
}

// Adapts the controls to the current entries. It judges them by the list that would be written,
// not by the single edits.
void TfmMain::StatusSetzen()
{
    QStringList list;
    ListeSchreiben(list, PasswordForm::InClear);
    const ServerMode mode = Mode();
    // instances_ holds the registered instances only; one that ListeLesen added from the file does
    // not count. With one registered instance the combo stays disabled.
    cbInstanz->setEnabled(instances_.size() > 1 && mode != ServerMode::None);
    edServer->setEnabled(mode == ServerMode::Server);
    // The file dialog is offered only while the database is on this computer.
    btnDatenbankDatei->setVisible(mode != ServerMode::Server);
    // The server name is required only in Server mode; database, user and password are required in
    // each mode.
    btnTestDB->setEnabled((mode != ServerMode::Server || WertVorhanden(kServer, list)) &&
                          WertVorhanden(kDatabase, list) && WertVorhanden(kUserName, list) &&
                          WertVorhanden(kPassword, list));
}

// The file that btnOkClick writes; an override redirects saving.
QString TfmMain::ConnectionFileName() const
{
    return IbConfDatei(defaults_);
}

void TfmMain::DatenbankAuswaehlen()
{
    DatenbankDateiWaehlen(QStringLiteral("Datenbank auswählen"), QStringLiteral("*"));
}

void TfmMain::DatenbankDateiWaehlen(const QString& title, const QString& mask)
{
    // Starts the dialog at the present entry and receives the choice; on cancelling, the edit
    // keeps its text.
    QString fileName = edDatenbank->text();
    if (QuyOpenFileDialog(title, fileName, mask))
        edDatenbank->setText(fileName);
}

void TfmMain::btnOkClick()
{
    QuyAtEdge([this] {
        QStringList list;
        ListeSchreiben(list);
        // When saving throws, close is not reached and the window stays open with the entries.
        SaveIBConf(ConnectionFileName(), list);
        close();
    });
}

void TfmMain::passwortZeigenClick()
{
    // Hiding the password again needs no question; only showing it does.
    if (edPasswort->echoMode() == QLineEdit::Normal)
        edPasswort->setEchoMode(QLineEdit::Password);
    else if (QuyAskYesNo(QStringLiteral("Paßwort wirklich anzeigen?")))
        edPasswort->setEchoMode(QLineEdit::Normal);
}

void TfmMain::fillEmptyServer()
{
    if (Mode() == ServerMode::Server && edServer->text().isEmpty())
        edServer->setText(LocalServer);
}

// Loads the entries as they stand in the window into db, so the tests try unsaved values and not
// those in the file.
void TfmMain::configFromWindow()
{
    QStringList list;
    ListeSchreiben(list, PasswordForm::InClear);
    db.ConfigFile.LoadFromList(list);
}

void TfmMain::btnTestServerClick()
{
    fillEmptyServer();
    QStringList list;
    ListeSchreiben(list, PasswordForm::InClear);
    // The port depends on the chosen instance, so the instance is taken from the same list as the
    // server.
    ServerPingen(IBConfValue(list, IBConfKeyName(kServer)),
                 GetFirebirdInstancePort(IBConfValue(list, IBConfKeyName(kInstance))));
}

void TfmMain::btnServerTestClick()
{
    QuyAtEdge([this] {
        fillEmptyServer();
        configFromWindow();
        // Set before the server is asked, so the URL is visible even when the request fails.
        edServerURL->setText(db.ConfigFile.GetDBServer_URL());
        fb::ConnectionParams server;
        server.server = db.ConfigFile.GetDBServer_URL();
        server.user = db.ConfigFile.UserName();
        server.password = db.ConfigFile.Password();
        QString version;
        {
            // The inner block ends the busy cursor before the message box waits for the user.
            QuyHourglass busy;
            version = fb::services::serverProperties(server).serverVersion;
        }
        QuyInfoBox(QuyFormat(QStringLiteral("Einstellungen ok (Serverversion: %s)"), {version}));
    });
}

// Opens the database with the entries and closes it again at once; the message appears only if
// both calls return. There is no need for fillEmptyServer, because StatusSetzen disables this
// button while Server mode has no name.
void TfmMain::btnTestDBClick()
{
    QuyAtEdge([this] {
        configFromWindow();
        {
            QuyHourglass busy;
            db.Connect();
            db.Disconnect();
        }
        QuyInfoBox(QStringLiteral("Einstellungen ok"));
    });
}

} // namespace confeditor
