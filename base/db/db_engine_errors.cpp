/*
 * Translates Firebird engine errors into German sentences for the user. A table pairs engine
 * codes, and for file errors the operating system's error number, with a sentence;
 * QuyEngineErrorSentence walks it from the top and takes the first match.
 * QuyWithEngineErrorSentence puts that sentence above the engine's own text.
 */
#include "base/db/db_engine_errors.h"

#include "base/fb/error.h"

#include <cerrno>
#include <ibase.h>

namespace {

// The table order decides which sentence appears when an error carries several codes, not the
// order of the codes in the error.
struct EngineErrorSentence
{
    int code;    // a code anywhere in the status vector
    // Tells the causes of isc_io_error apart, which is the same code for a missing file and a full
    // disk.
    int osErrno; // 0: any operating-system error number
    // Points to a zero-terminated UTF-16 literal, so an entry owns nothing.
    const char16_t* sentence;
};

// Used for the engine's own read-only code and for a file system mounted read-only (EROFS).
const char16_t ReadOnly[] =
    u"Die Datenbank ist schreibgeschützt, Änderungen können nicht gespeichert werden. Bitte "
    u"lassen Sie die Schreibrechte der Datenbankdatei von Ihrem Administrator prüfen.";
const char16_t Locked[] =
    u"Die Daten werden gerade an einem anderen Arbeitsplatz bearbeitet. Bitte versuchen Sie es "
    u"in einem Moment noch einmal.";
// Reached by isc_already_opened and by an I/O error with EWOULDBLOCK.
const char16_t InUse[] =
    u"Die Datenbank wird gerade von einem anderen Programm verwendet. Bitte beenden Sie das "
    u"andere Programm oder verbinden Sie sich über den Datenbankserver.";
const char16_t NotFound[] =
    u"Die Datenbankdatei wurde nicht gefunden. Bitte prüfen Sie den Pfad zur Datenbank in der "
    u"Verbindungsdatei.";
const char16_t NoAccess[] =
    u"Auf die Datenbankdatei kann nicht zugegriffen werden. Bitte lassen Sie die Zugriffsrechte "
    u"der Datei und ihres Ordners von Ihrem Administrator prüfen.";
// An exhausted disk quota (EDQUOT) gets this sentence too.
const char16_t DiskFull[] =
    u"Auf dem Datenträger ist kein Platz mehr frei. Bitte schaffen Sie Platz und versuchen Sie "
    u"es noch einmal.";
// These codes stand above the general network ones, so an error holding both a read failure and
// isc_network_error is reported as a broken connection, not as an unreachable server.
const char16_t Lost[] =
    u"Die Verbindung zum Datenbankserver ist unterbrochen. Bitte prüfen Sie das Netzwerk und "
    u"starten Sie das Programm neu.";
const char16_t Unreachable[] =
    u"Der Datenbankserver ist nicht erreichbar. Bitte prüfen Sie, ob der Server läuft und ob "
    u"Servername und Instanz in der Verbindungsdatei stimmen.";
const char16_t Login[] =
    u"Benutzername oder Passwort für die Datenbank sind falsch. Bitte prüfen Sie die "
    u"Anmeldedaten in der Verbindungsdatei.";

// The first entry that matches wins: the more specific ones stand first.
const EngineErrorSentence Sentences[] = {
    {isc_read_only_database, 0, ReadOnly},
    {isc_deadlock, 0, Locked},
    {isc_lock_conflict, 0, Locked},
    {isc_update_conflict, 0, Locked},
    {isc_lock_timeout, 0, Locked},
    {isc_foreign_key_target_doesnt_exist, 0,
     u"Den Eintrag, auf den sich diese Angabe bezieht, gibt es nicht mehr. Bitte laden Sie die "
     u"Ansicht neu und wählen Sie einen vorhandenen Eintrag."},
    {isc_foreign_key_references_present, 0,
     u"Der Datensatz wird noch von anderen Daten verwendet und kann daher nicht gelöscht werden. "
     u"Bitte entfernen Sie zuerst die Einträge, die auf ihn verweisen."},
    {isc_already_opened, 0, InUse},
    {isc_io_error, ENOSPC, DiskFull},
    {isc_io_error, EDQUOT, DiskFull},
    {isc_io_error, EWOULDBLOCK, InUse},
    {isc_io_error, ENOENT, NotFound},
    {isc_io_error, EACCES, NoAccess},
    {isc_io_error, EPERM, NoAccess},
    {isc_io_error, EROFS, ReadOnly},
    {isc_lost_db_connection, 0, Lost},
    {isc_conn_lost, 0, Lost},
    {isc_att_shutdown, 0, Lost},
    {isc_net_read_err, 0, Lost},
    {isc_net_write_err, 0, Lost},
    {isc_network_error, 0, Unreachable},
    {isc_net_connect_err, 0, Unreachable},
    {isc_net_lookup_err, 0, Unreachable},
    {isc_login, 0, Login},
    {isc_login_error, 0, Login},
};

} // namespace

QString QuyEngineErrorSentence(const std::exception& error)
{
    const auto* server = dynamic_cast<const fb::ServerError*>(&error);
    if (!server)
        return {};
    for (const EngineErrorSentence& entry : Sentences) {
        // An isc_io_error with ENOENT skips the entries for ENOSPC, EDQUOT and EWOULDBLOCK and
        // stops at NotFound. With a number not in the table it matches no I/O entry, and the
        // search goes on to the later codes.
        if (server->hasCode(entry.code) && (!entry.osErrno || entry.osErrno == server->osErrno()))
            return QString::fromUtf16(entry.sentence);
    }
    return {};
}

QString QuyWithEngineErrorSentence(const std::exception& error, const QString& engineText)
{
    const QString sentence = QuyEngineErrorSentence(error);
    // Without a sentence the text comes back unchanged, with no empty lines in front.
    return sentence.isEmpty() ? engineText : sentence + QStringLiteral("\r\r") + engineText;
}
