/*
 * Answers what the current user may do and checks passwords against salted hashes. The constructor
 * sets the salt first, then tests the administrator option, then loads the user's role; the lists
 * of rights, print templates and group boxes follow at the first test that needs them. Right tests
 * compare the current user with the loaded one and reload on a difference. Nearly all database
 * work shares the one query and transaction of the module, so values are copied out and the
 * transaction ended before a dialog or a wait. Settings go through the settings store instead.
 */
#include "services/dm_recht.h"

#include "base/command_line.h"
#include "base/dates/date_format.h"
#include "base/dates/program_date.h"
#include "base/db/db_exec.h"
#include "base/db/db_read.h"
#include "base/db/db_transactions.h"
#include "base/instances.h"
#include "base/message_boxes.h"
#include "base/message_sink.h"
#include "base/password_hash.h"
#include "base/rights_table.h"
#include "database/datenbank.h"
#include "database/installation_settings.h"
#include "database/par_rows.h"
#include "services/dm_par.h"
#include "services/resolvers/variables.h"
#include "services/user_passwords.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <algorithm>

namespace {

// Holds the hash of the administrator password, as an integer; 0 or a missing setting means that
// there is none.
const QString AdminPwName = QStringLiteral("ADMIN_PW");
// The name ends in PASSWORT, so the settings log never shows the value.
const QString SalzName = QStringLiteral("SALZ_PASSWORT");
constexpr int MaxWartenSekunden = 10;

// Becomes null by itself when the module is deleted, by FreeDmRecht or by its owner, so that no
// dangling pointer is handed out.
QPointer<TdmRecht> instance;

// The rights lists hold ids as texts, so a number must take the same form before it is looked up:
// 1402 becomes "1402".
QString id(int value)
{
    return QString::number(value);
}

// Pairs of hexadecimal digits, at least one.
bool isHexBytes(QStringView text)
{
    // Checked by hand because QByteArray::fromHex skips characters that are not hexadecimal and
    // would make a different salt from a damaged text. "0a1F" passes as two bytes, "abc" fails for
    // its odd length.
    const auto hexDigit = [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    };
    return !text.isEmpty() && text.size() % 2 == 0 &&
           std::all_of(text.begin(), text.end(), hexDigit);
}

struct SalzLage
{
    QByteArray salz;          // empty when the setting is missing or not hex text
    // Only determined when the salt is empty; with a usable salt it stays false whatever passwords
    // exist.
    bool passwoerter = false; // a user's or the administrator's password depends on it
};

// Reads the salt, and without one whether a password depends on it; writes no setting and
// leaves the transaction open.
SalzLage salzLesen(fb::Transaction& transaction)
{
    fb::Query query(&transaction);
    // Reads the rows directly, not through dmPAR(), whose reads store a missing name with its
    // default and would so create an empty salt setting.
    ParRows settings(transaction);
    const auto wert = [&settings](const QString& name) {
        return settings.value(name).value_or(QString()).trimmed();
    };
    SalzLage lage;
    // The users are counted only when there is neither a usable salt nor an administrator hash; a
    // normal start saves that query.
    const QString text = wert(SalzName);
    if (isHexBytes(text))
        lage.salz = QByteArray::fromHex(text.toLatin1());
    else
        lage.passwoerter = wert(AdminPwName).toInt() != 0 ||
                           QuyQueryInt(query, QStringLiteral("SELECT COUNT(*) FROM VQ_ADR WHERE "
                                                             "PASSWORT <> 0")) > 0;
    return lage;
}

} // namespace

QuyHook<QString(const QString&)> TdmRecht::PasswortPromptHook{
    QStringLiteral("TdmRecht::PasswortPromptHook")};
QuyHook<bool(qint32, qint32&)> TdmRecht::PasswortAendernHook{
    QStringLiteral("TdmRecht::PasswortAendernHook")};
// The default blocks the calling thread for the whole time.
std::function<void(int)> TdmRecht::WartenHook = [](int milliseconds) {
    QThread::msleep(ulong(milliseconds));
};

// For callers without a transaction of their own: opens one on the client database and commits it
// whatever the result.
bool QuyLoadPasswortSalz()
{
    fb::Transaction transaction(&Datenbank()->dbMandant);
    const bool loaded = QuyLoadPasswortSalz(transaction);
    QuyCommit(&transaction);
    return loaded;
}

bool QuyLoadPasswortSalz(fb::Transaction& transaction)
{
    const SalzLage lage = salzLesen(transaction);
    QByteArray salt = lage.salz;
    if (salt.isEmpty()) {
        // A new salt would turn every stored password into a wrong one.
        if (lage.passwoerter) {
            // Clears a salt set earlier, so that hashing does not go on with one that does not
            // belong to this database.
            SetPasswordHashSalt(QByteArray());
            return false;
        }
        // Reached only when no password depends on a salt. It is stored as hex text, the form that
        // salzLesen accepts at the next start, before it is put to use.
        salt = NewPasswordHashSalt();
        dmPAR()->SetStr(SalzName, QString::fromLatin1(salt.toHex()));
    }
    SetPasswordHashSalt(salt);
    return true;
}

// The order matters: the administrator test hashes texts and may turn an old clear password into a
// hash, so the salt and salzFehlt_ must be settled before it.
TdmRecht::TdmRecht(fb::Database* database, QObject* owner) : QObject(owner), tr(database), qu(&tr)
{
    // One transaction for the salt and the rights: LoadRechte ends it.
    salzFehlt_ = !QuyLoadPasswortSalz(tr);
    Admin = IsAdminPasswort(QuyAdminOption());
    LoadRechte();
}

TdmRecht::~TdmRecht()
{
    commit();
}

int TdmRecht::currentUser() const
{
    return Datenbank() ? Datenbank()->BearbeiterID : 0;
}

// Closes the query before ending the transaction, so field values must be copied out before this
// call. May be called with no transaction active.
void TdmRecht::commit()
{
    qu.close();
    if (tr.active())
        tr.commit();
}

// Must run before qu holds a result that is still needed, since a reload uses the same query.
void TdmRecht::checkReload()
{
    if (currentUser() != loadedUser_)
        LoadRechte();
}

// Resets everything first, so that a user without a row in VQ_ADR ends with role 0 and no defaults
// instead of those of the user before.
void TdmRecht::LoadRechte()
{
    loadedUser_ = currentUser();
    standardKitaId_ = 0;
    traegerId_ = 0;
    rolleId_ = 0;
    rolleKurz_.clear();

    MitRechteverwaltung = dmPAR()->GetBool(QStringLiteral("MITRECHTEVERWALTUNG"), false);
    SplashPasswortAenderbar = dmPAR()->GetBool(QStringLiteral("SPLASHPASSWORTAENDERBAR"), true);

    const int aktiveBearbeiter =
        QuyQueryInt(qu, QStringLiteral("SELECT COUNT(*) FROM VQ_ADR WHERE ART=\"B\" AND "
                                       "MITAKTIV=\"J\""));
    // The setting alone is not enough: switched on with 0 active users it counts as off, and
    // HasRecht then grants everything.
    MitRechteverwaltung = MitRechteverwaltung && aktiveBearbeiter > 0;

    QuyExecSQL(qu, QStringLiteral("SELECT ROLLE_ID, KITA_ID FROM VQ_ADR WHERE ID=:ID"),
               {{"ID", loadedUser_}});
    // The role is kept even without rights management; the default institution stays 0 then.
    if (!qu.eof()) {
        rolleId_ = qu.fieldByName(QStringLiteral("ROLLE_ID")).asInteger();
        if (MitRechteverwaltung)
            standardKitaId_ = qu.fieldByName(QStringLiteral("KITA_ID")).asInteger();
    }
    qu.close();
    if (MitRechteverwaltung)
        traegerId_ = GetAdrVInt(qu, loadedUser_, kAdrVTraeger);

    if (rolleId_ != 0) {
        QuyExecSQL(qu, QStringLiteral("SELECT KURZ FROM VQ_ROLLE WHERE ID=:ID"),
                   {{"ID", rolleId_}});
        if (!qu.eof())
            rolleKurz_ = qu.fieldByName(QStringLiteral("KURZ")).asString();
        qu.close();
    }
    // Only marks the lists as stale; listenLesen replaces them at the next use.
    listenGelesen_ = false;
    commit();
}

// A role replaces the user's own rows, the two are never merged: with a role VQ_ROLLEX and
// VQ_ROLLED count, without one VQ_RECHTE and VQ_DRECHTE.
void TdmRecht::listenLesen()
{
    if (listenGelesen_)
        return;
    // The ids of one column of the rows belonging to the role or user given as :ID.
    const auto column = [this](const QString& sql, int owner, const QString& field) {
        QStringList values;
        for (QuyExecSQL(qu, sql, {{"ID", owner}}); !qu.eof(); qu.next())
            values.append(id(qu.fieldByName(field).asInteger()));
        qu.close();
        return values;
    };
    if (rolleId_ != 0) {
        slRechte =
            column(QStringLiteral("SELECT * FROM VQ_ROLLEX WHERE ROLLE_ID=:ID ORDER BY RECHT_ID"),
                   rolleId_, QStringLiteral("RECHT_ID"));
        slDruckRechte =
            column(QStringLiteral("SELECT * FROM VQ_ROLLED WHERE ROLLE_ID=:ID ORDER BY DRUCKV_ID"),
                   rolleId_, QStringLiteral("DRUCKV_ID"));
    } else {
        slRechte = column(
            QStringLiteral("SELECT * FROM VQ_RECHTE WHERE BEARBEITER_ID=:ID ORDER BY RECHT_ID"),
            loadedUser_, QStringLiteral("RECHT_ID"));
        slDruckRechte = column(
            QStringLiteral("SELECT * FROM VQ_DRECHTE WHERE BEARBEITER_ID=:ID ORDER BY DRUCKV_ID"),
            loadedUser_, QStringLiteral("DRUCKV_ID"));
    }

    // The rows are appended below, so those of the previous load must go first.
    manz.clear();
    for (QuyExecSQL(qu,
                    QStringLiteral("SELECT * FROM VQ_GROUPBOX G WHERE G.ROLLE_ID=:ID "
                                   "ORDER BY G.MODULE_ID,G.GROUPBOX"),
                    {{"ID", rolleId_}});
         !qu.eof(); qu.next()) {
        manz.push_back({qu.fieldByName(QStringLiteral("MODULE_ID")).asInteger(),
                        qu.fieldByName(QStringLiteral("GROUPBOX")).asString(),
                        qu.fieldByName(QStringLiteral("SICHTBAR")).asInteger() != 0,
                        qu.fieldByName(QStringLiteral("NOTWENDIG")).asInteger() != 0});
    }
    commit();
    // Set last, so that a read broken off by an exception is started afresh by the next call.
    listenGelesen_ = true;
}

// The administrator, and everybody while rights management is off, has every right without the
// lists being read.
bool TdmRecht::HasRecht(int rechtId)
{
    checkReload();
    if (Admin || !MitRechteverwaltung)
        return true;
    listenLesen();
    return slRechte.contains(id(rechtId));
}

// Stricter than HasRecht: with rights management off, only the administrator passes here.
bool TdmRecht::CheckRecht(int rechtId, bool showMessage)
{
    checkReload();
    bool ok = Admin;
    if (!ok && MitRechteverwaltung) {
        listenLesen();
        ok = slRechte.contains(id(rechtId));
    }
    if (!ok && showMessage)
        QuyInfoBox(GetFehltRechtText(rechtId));
    return ok;
}

bool TdmRecht::HasDruckRecht(int druckvorlageId)
{
    // Right 103 covers all print templates. The single list matters only for a user under rights
    // management who lacks it.
    if (HasRecht(103))
        return true;
    listenLesen();
    return slDruckRechte.contains(id(druckvorlageId));
}

bool TdmRecht::IsAdminPasswort(const QString& text)
{
    if (salzFehlt_) {
        // An empty text is refused silently, so that a start without the administrator option
        // brings up no error box.
        if (!text.isEmpty())
            salzFehltAbweisen();
        return false;
    }
    qint32 stored = dmPAR()->GetInt(AdminPwName, 0);
    if (stored == 0) {
        // An older installation kept the password in clear in its ini file: it becomes the
        // database's hash once, and the clear text goes.
        stored = HashString(installation::LegacyAdminPassword());
        if (stored == 0)
            return false;
        // The hash is stored before the clear text is removed; the other way round, a failed write
        // would lose the password.
        dmPAR()->SetInt(AdminPwName, stored);
        installation::RemoveLegacyAdminPassword();
    }
    return !text.isEmpty() && HashString(text) == stored;
}

// Switching off needs no password. Switching on tries the command line option first, then offers
// to create a missing password, and only then prompts.
void TdmRecht::SetAdmin(bool on)
{
    if (on == Admin)
        return;
    if (!on) {
        Admin = false;
        return;
    }
    if (salzFehlt_) {
        salzFehltAbweisen();
        return;
    }
    if (IsAdminPasswort(QuyAdminOption())) {
        Admin = true;
        return;
    }
    // IsAdminPasswort above has already taken over a password from the ini file, so 0 here means
    // that none exists at all.
    if (dmPAR()->GetInt(AdminPwName, 0) == 0) {
        Admin = adminPasswortAnlegen();
        return;
    }
    const QString text =
        PasswortPromptHook(QStringLiteral("Geben Sie das Administratorpasswort ein."));
    Admin = IsAdminPasswort(text);
    if (!Admin) {
        // An empty text, as after a cancelled prompt, is neither logged as a failed login nor
        // delayed.
        if (!text.isEmpty())
            passwortFalsch(QStringLiteral("Administrator"));
        QuyInfoBox(QStringLiteral("Das eingegebene Passwort ist falsch."));
        messageSink().beep();
    }
}

bool TdmRecht::CheckPasswort(int userId, const QString& text, bool interaktiv)
{
    if (salzFehlt_) {
        salzFehltAbweisen();
        return false;
    }
    QuyExecSQL(qu, QStringLiteral("SELECT PASSWORT, KURZ, MITAKTIV FROM VQ_ADR WHERE ID=:ID"),
               {{"ID", userId}});
    if (qu.eof()) {
        commit();
        return false;
    }
    const qint32 stored = qu.fieldByName(QStringLiteral("PASSWORT")).asInteger();
    const QString kurz = qu.fieldByName(QStringLiteral("KURZ")).asString();
    const bool aktiv = qu.fieldByName(QStringLiteral("MITAKTIV")).asString() == u"J";
    // Ends the transaction before the dialog or the delay that may follow; the three values are
    // copied by now.
    commit();

    if (!interaktiv) {
        // Logins from the command line take neither inactive users nor users without a
        // password: nobody would be there to create one.
        if (!aktiv || stored == 0)
            return false;
    }
    if (stored != 0) {
        if (HashString(text) == stored) {
            // Only a correct user password resets the count of failures; a correct administrator
            // password leaves it.
            fehlversuche_ = 0;
            return true;
        }
        passwortFalsch(kurz);
        return false;
    }

    // Only an interactive login of a user without a password gets here. The dialog receives the
    // hash of the empty text as the old password, and creating one counts as a successful login.
    qint32 neu = 0;
    if (!PasswortAendernHook(HashString(QString()), neu))
        return false;
    QuyStoreBearbeiterPasswort(qu, userId, neu);
    writeLogbuch(QStringLiteral("Passwort angelegt: ") + kurz);
    // Commits the new hash while keeping the transaction active.
    tr.commitRetaining();
    return true;
}

void TdmRecht::ChangePasswort(int userId)
{
    if (salzFehlt_) {
        salzFehltAbweisen();
        return;
    }
    QuyExecSQL(qu, QStringLiteral("SELECT PASSWORT,KURZ FROM VQ_ADR WHERE ID=:ID"),
               {{"ID", userId}});
    if (qu.eof()) {
        commit();
        return;
    }
    // A stored 0 is no password yet, which the dialog knows as the hash of the empty text.
    const qint32 stored = qu.fieldByName(QStringLiteral("PASSWORT")).asInteger();
    // No transaction stays open while the user types in the dialog.
    commit();
    qint32 neu = 0;
    if (!PasswortAendernHook(stored, neu))
        return;
    QuyStoreBearbeiterPasswort(qu, userId, neu);
    tr.commitRetaining();
}

bool TdmRecht::adminPasswortAnlegen()
{
    if (!QuyAskYesNo(QStringLiteral("Es ist noch kein Administratorpasswort eingerichtet.\r"
                                    "Möchten Sie jetzt eines anlegen?")))
        return false;
    qint32 neu = 0;
    // A hash of 0 is refused like a cancelled dialog, because a stored 0 means that no password
    // exists.
    if (!PasswortAendernHook(HashString(QString()), neu) || neu == 0)
        return false;
    dmPAR()->SetInt(AdminPwName, neu);
    writeLogbuch(QStringLiteral("Administratorpasswort angelegt"));
    commit();
    return true;
}

// The delay grows by a second with each failure up to MaxWartenSekunden: the third waits 3000 ms,
// the tenth and later ones 10000 ms. Users and administrator share the count.
void TdmRecht::passwortFalsch(const QString& who)
{
    ++fehlversuche_;
    writeLogbuch(QStringLiteral("Anmeldung mit falschem Passwort: ") + who);
    // Commits the logbook row before waiting, so that it is kept even if the program is ended
    // during the delay.
    commit();
    if (WartenHook)
        WartenHook(qMin(fehlversuche_, MaxWartenSekunden) * 1000);
}

void TdmRecht::salzFehltAbweisen()
{
    writeLogbuch(QStringLiteral("Anmeldung abgelehnt: die Einstellung SALZ_PASSWORT fehlt oder "
                                "ist unlesbar"));
    commit();
    QuyErrorBox(QStringLiteral(
        "Die Anmeldung ist nicht möglich.\r"
        "Die Einstellung SALZ_PASSWORT der Datenbank fehlt oder ist unlesbar, daher können die "
        "gespeicherten Passwörter nicht geprüft werden.\r"
        "Bitte wenden Sie sich an Ihren Systemadministrator."));
}

// Writes through qu, which loses any open result, and leaves the commit to the caller. Without a
// database module nothing is logged.
void TdmRecht::writeLogbuch(const QString& meldung)
{
    if (Datenbank())
        Datenbank()->WriteLogbuch(qu, 0, 0, meldung, QuySystemNow());
}

// Right 1402 opens every account, right 1400 only those whose BEARBEITER is the loaded user. An
// account that does not exist is refused without 1402.
bool TdmRecht::CheckKassenbuch(int kontoId, bool showMessage)
{
    bool ok = HasRecht(1402);
    if (!ok) {
        QuyExecSQL(qu, QStringLiteral("SELECT BEARBEITER FROM VQ_QIV WHERE ID=:ID"),
                   {{"ID", kontoId}});
        // HasRecht can be asked while qu is open because the refusal of 1402 above has already
        // read the lists; a fresh read would overwrite this result.
        ok = !qu.eof() && HasRecht(1400) &&
             qu.fieldByName(QStringLiteral("BEARBEITER")).asInteger() == loadedUser_;
        commit();
    }
    if (!ok && showMessage)
        QuyInfoBox(GetFehltRechtText(1400) + QStringLiteral(" für dieses Konto"));
    return ok;
}

// Adds to the account test that the entry must be later than the last closing, which binds holders
// of right 1402 and the administrator too.
bool TdmRecht::CheckKassenbuchEintrag(int eintragId, bool showMessage)
{
    bool ok = HasRecht(1402);
    QuyExecSQL(qu,
               QStringLiteral("SELECT E.DATUM, K.BEARBEITER, K.KABSCHLUSS  FROM VQ_QIVEA E  "
                              "LEFT JOIN VQ_QIV K ON K.ID=E.QIV_ID  WHERE E.ID=:ID"),
               {{"ID", eintragId}});
    const bool found = !qu.eof();
    const TDateTime datum =
        found ? qu.fieldByName(QStringLiteral("DATUM")).asDateTime() : TDateTime(0);
    const TDateTime abschluss =
        found ? qu.fieldByName(QStringLiteral("KABSCHLUSS")).asDateTime() : TDateTime(0);
    const int bearbeiter = found ? qu.fieldByName(QStringLiteral("BEARBEITER")).asInteger() : 0;
    // The values are copied, so HasRecht below is free to use qu again.
    commit();
    if (!ok)
        ok = HasRecht(1400) && bearbeiter == loadedUser_;
    if (!ok) {
        if (showMessage)
            QuyInfoBox(GetFehltRechtText(1400) + QStringLiteral(" für dieses Konto"));
        return false;
    }
    // Strictly later: with a closing on 31.03. an entry of 31.03. is refused and one of 01.04.
    // passes. An entry not found has 0 for both dates and is refused as well.
    ok = abschluss.value() < datum.value();
    if (!ok && showMessage)
        QuyInfoBox(QStringLiteral("Der letzte Kassenabschluss war am ") +
                   QuyFormatDateTime(QStringLiteral("dd.mm.yyyy"), abschluss));
    return ok;
}

QString TdmRecht::GetRechtBez(int rechtId)
{
    return RechtCaption(rechtId);
}

QString TdmRecht::GetFehltRechtText(int rechtId)
{
    return QStringLiteral("Ihnen fehlt das Recht:\r") + GetRechtBez(rechtId) + u'\r';
}

// Gives the caption and the answer, each ended by a semicolon, as in "Caption;Ja;". A right
// without a caption gives an empty text, not a line with an empty first column.
QString TdmRecht::GetRechtZeile(int rechtId)
{
    const QString caption = GetRechtBez(rechtId);
    if (caption.isEmpty())
        return QString();
    return caption + u';' + (HasRecht(rechtId) ? QStringLiteral("Ja") : QStringLiteral("Nein")) +
           u';';
}

int TdmRecht::GetStandardKitaID()
{
    checkReload();
    return standardKitaId_;
}

int TdmRecht::GetBearbeiterVariable61()
{
    checkReload();
    return traegerId_;
}

void TdmRecht::GetGroupBoxRecht(int moduleId, const QString& groupBox, bool& sichtbar,
                                bool& notwendig, bool& gefunden)
{
    listenLesen();
    // Without a matching row the box is visible and not required; gefunden tells this default from
    // a stored row with the same values.
    sichtbar = true;
    notwendig = false;
    gefunden = false;
    const QString name = groupBox.trimmed();
    for (const GroupBoxRow& row : manz) {
        if (row.moduleId == moduleId &&
            row.groupBox.trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            sichtbar = row.sichtbar;
            notwendig = row.notwendig;
            gefunden = true;
            return;
        }
    }
}

int TdmRecht::GetErsterBearbeiterDerKita(int kitaId)
{
    const int user = QuyQueryInt(
        qu, QStringLiteral("SELECT ID FROM VQ_ADR WHERE ART=\"B\" AND KITA_ID=:ID ORDER BY ID"),
        {{"ID", kitaId}});
    commit();
    return user;
}

// The id as second sort key keeps users with equal short names in a fixed order.
std::vector<std::pair<int, QString>> TdmRecht::GetAktiveBearbeiter()
{
    std::vector<std::pair<int, QString>> users;
    for (QuyExecSQL(qu, QStringLiteral("SELECT ID, KURZ FROM VQ_ADR WHERE ART=\"B\" AND "
                                       "MITAKTIV=\"J\" ORDER BY KURZ, ID"));
         !qu.eof(); qu.next())
        users.emplace_back(qu.field(0).asInteger(), qu.field(1).asString());
    commit();
    return users;
}

TdmRecht* dmRecht()
{
    return QuyModuleInstance(instance, [] {
        return new TdmRecht(&Datenbank()->dbMandant, QCoreApplication::instance());
    });
}

TdmRecht* dmRechtReloaded()
{
    if (TdmRecht* existing = instance.data()) {
        existing->LoadRechte();
        return existing;
    }
    return dmRecht();
}

void FreeDmRecht()
{
    // With no module alive the pointer is null and the delete does nothing.
    delete instance.data();
}

void QuyInstallRechtHooks()
{
    // Each call fetches the module anew, so the hooks keep working after FreeDmRecht; the first
    // one may create it.
    TdmPAR::HasRechtHook = [](int rechtId) { return dmRecht()->HasRecht(rechtId); };
    TdmPAR::RolleIDHook = [] { return dmRecht()->GetRolleID(); };
}
