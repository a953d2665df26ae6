#pragma once

#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "base/hook.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace fb {
class Database;
}

// Rights of the logged-in user: numbered rights, permitted print templates and the group boxes
// of windows, from his role or, without a role, his own rows. Also the administrator mode and
// the passwords of users. Rights management is on only with the setting MITRECHTEVERWALTUNG and
// at least one active user. A change of the current user is noticed at the next right test.
class TdmRecht : public QObject
{
public:
    // Binds its transaction and query to the database, reads "/ADMIN=" and loads the rights.
    explicit TdmRecht(fb::Database* database, QObject* owner = nullptr);
    ~TdmRecht() override;

    fb::Transaction tr;
    fb::Query qu;

    // A row of VQ_GROUPBOX of the user's role.
    struct GroupBoxRow
    {
        int moduleId = 0;
        QString groupBox;
        bool sichtbar = true;
        bool notwendig = false;
    };

    bool MitRechteverwaltung = false;
    bool SplashPasswortAenderbar = true;
    bool Admin = false;

    // The dialogs of the window layer; installed by the program. The prompt gives the typed text
    // (empty when cancelled); the change dialog gives the new hash when confirmed.
    static QuyHook<QString(const QString& prompt)> PasswortPromptHook;
    static QuyHook<bool(qint32 storedHash, qint32& newHash)> PasswortAendernHook;
    // Waits after a wrong password; tests replace it so they never wait.
    static std::function<void(int milliseconds)> WartenHook;

    void LoadRechte();
    bool HasRecht(int rechtId);
    bool CheckRecht(int rechtId, bool showMessage);
    bool HasDruckRecht(int druckvorlageId);

    void SetAdmin(bool on);
    // The empty text is never the administrator password.
    bool IsAdminPasswort(const QString& text);
    // Whether the user may log in with the password. A user without a password may create one
    // in the interactive login; an automatic login refuses him, and inactive users too.
    bool CheckPasswort(int userId, const QString& text, bool interaktiv = true);
    void ChangePasswort(int userId);

    bool CheckKassenbuch(int kontoId, bool showMessage);
    bool CheckKassenbuchEintrag(int eintragId, bool showMessage);

    static QString GetRechtBez(int rechtId);
    static QString GetFehltRechtText(int rechtId);
    QString GetRechtZeile(int rechtId);

    int GetRolleID() const { return rolleId_; }
    QString GetRolleKurz() const { return rolleKurz_; }
    int GetStandardKitaID();
    int GetBearbeiterVariable61();
    void GetGroupBoxRecht(int moduleId, const QString& groupBox, bool& sichtbar, bool& notwendig,
                          bool& gefunden);
    // The user of kind "B" with the lowest id whose default institution it is; 0 when none.
    int GetErsterBearbeiterDerKita(int kitaId);
    // Id and short name of the active users, by short name.
    std::vector<std::pair<int, QString>> GetAktiveBearbeiter();

private:
    void checkReload();
    int currentUser() const;
    // Waits a little longer after each wrong password and notes the failure in the logbook.
    void passwortFalsch(const QString& who);
    // Asks whether to create the first administrator password and stores its hash; true when
    // one was created.
    bool adminPasswortAnlegen();
    // Without the salt no password can be checked or set: an error box and a logbook row.
    void salzFehltAbweisen();
    void writeLogbuch(const QString& meldung);
    void commit();

    // The rights, print templates and group boxes of the loaded user or his role, read on
    // their first use after each load, which a start without rights management never makes.
    void listenLesen();

    QStringList slRechte;
    QStringList slDruckRechte;
    std::vector<GroupBoxRow> manz;
    bool listenGelesen_ = false;
    int loadedUser_ = -1;
    int rolleId_ = 0;
    QString rolleKurz_;
    int standardKitaId_ = 0;
    int traegerId_ = 0;
    int fehlversuche_ = 0;
    bool salzFehlt_ = false;
};

// The rights module, created on first use on the database module's connection.
TdmRecht* dmRecht();
// The rights module with the rights read now: one created here reads them as it is made, an
// existing one reads them again.
TdmRecht* dmRechtReloaded();
// Frees the rights module; the next dmRecht() creates a new one.
void FreeDmRecht();

// The salt of this database's password hashes, kept as the setting SALZ_PASSWORT; set as the
// salt of HashString. A new salt is made only while no password depends on it: when the setting
// is missing or unreadable and a user or the administrator has a password, nothing is written,
// no salt is set and the result is false.
bool QuyLoadPasswortSalz();
// The same, reading in the given transaction and leaving it open.
bool QuyLoadPasswortSalz(fb::Transaction& transaction);

// Lets the settings store ask the rights module for rights and the current role.
void QuyInstallRechtHooks();
