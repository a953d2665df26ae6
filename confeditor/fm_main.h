#pragma once

#include "base/xml/xml_file.h"
#include "confeditor/zym_ibc_connection.h"
#include "framework/forms/zym_form.h"

#include <QStringList>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace confeditor {

enum class ServerMode
{
    None,   // embedded engine or local access, no SERVER
    Local,  // a server on this computer
    Server, // the server named in edServer
};

// The settings window of the configuration editor: server mode, Firebird instance, database
// file, user and password of one connection file, with tests of the server and the database.
// The window's values are the connection file's lines through ListeLesen and ListeSchreiben;
// every test and "Speichern" take a fresh ListeSchreiben, so what is tested is what is saved.
// Only "Speichern" and the switch "-i" write anything.
class TfmMain : public TZymForm
{
    Q_OBJECT

public:
    explicit TfmMain(QWidget* owner = nullptr);
    ~TfmMain() override;

    // The defaults file beside the program.
    static QString DatDatei();
    // The connection file the defaults file names, in the program folder.
    static QString IbConfDatei(const TZymXMLFile& defaults);
    // Writes the connection file of the defaults without a window; raises the reader's or the
    // writer's error.
    static void ErstellenDefaultDefDatei();
    // The editor's keys from the defaults file's "Default" element, else their built-in
    // defaults, in the order of the keys.
    static void DefaultListe(const TZymXMLFile& defaults, QStringList& list);
    static bool WertVorhanden(int index, const QStringList& list);

    // The value of the key in a fresh DefaultListe.
    QString DefaultWert(int index) const;
    void ListeLesen(const QStringList& list);
    // Scrambled as saved; in clear for the tests and the state of the controls, which must not
    // give the installation a scrambler key before anything is saved.
    enum class PasswordForm
    {
        Scrambled,
        InClear
    };
    void ListeSchreiben(QStringList& list,
                        PasswordForm passwordForm = PasswordForm::Scrambled) const;
    // Enables the controls that the settings allow.
    void StatusSetzen();
    ServerMode Mode() const;

protected:
    void ZymFormCreate() override;

    // Where "Speichern" writes.
    virtual QString ConnectionFileName() const;
    // The database edit's "Dateiauswahl" button.
    virtual void DatenbankAuswaehlen();
    // Takes a file chosen in the open dialog into the database edit.
    void DatenbankDateiWaehlen(const QString& title, const QString& mask);

    const TZymXMLFile& Defaults() const { return defaults_; }
    QFormLayout* Fields() const { return fields_; }

private:
    void buildControls();
    void btnOkClick();
    void btnTestServerClick();
    void btnServerTestClick();
    void btnTestDBClick();
    void passwortZeigenClick();
    // In mode server an empty server edit becomes "127.0.0.1" before a test.
    void fillEmptyServer();
    // The connection's file object takes a fresh ListeSchreiben.
    void configFromWindow();

    TZymXMLFile defaults_{QStringLiteral("ZymRUZiriRodoru")};
    TZymIBCConnection db;
    QStringList instances_;

    QFormLayout* fields_;
    QRadioButton* rbServerNone;
    QRadioButton* rbServerLocal;
    QRadioButton* rbServerExtern;
    QLineEdit* edServer;
    QPushButton* btnTestServer;
    QComboBox* cbInstanz;
    QLineEdit* edServerURL;
    QPushButton* btnServerTest;
    QLineEdit* edNutzer;
    QLineEdit* edPasswort;
    QLineEdit* edDatenbank;
    QToolButton* btnDatenbankDatei;
    QPushButton* btnTestDB;
    QPushButton* btnOk;
    QPushButton* btnCancel;
};

} // namespace confeditor
