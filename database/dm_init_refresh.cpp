// The daily start-up refresh of TdmInit.
#include "base/command_line.h"
#include "base/constant_tables.h"
#include "base/dates/date_format.h"
#include "base/dates/date_text.h"
#include "base/dates/program_date.h"
#include "base/db/db_error_report.h"
#include "base/db/db_exec.h"
#include "base/fb/transaction.h"
#include "database/datenbank.h"
#include "database/dm_delete.h"
#include "database/dm_init.h"

#include <QCoreApplication>

namespace {

// Runs a refresh that is due once per calendar day. Aktualisieren binds the transaction and
// compares the date stored under this key with today's; if the refresh is due or forced, it hands
// over to TaeglicheAktualisierung. That method stores today's date under the same key, logs the
// program call and the server version, commits, and then clears user references.
const QString AktTaeglich = QStringLiteral("AKTTAEGLICH");

// The call as the logbook keeps it: program file and parameters, without the values of the
// password options.
QString aufrufText()
{
    static const QString secretOptions[] = {QStringLiteral("/PASSWORT="),
                                            QStringLiteral("/ADMIN=")};
    QStringList parts{QCoreApplication::applicationFilePath()};
    for (QString argument : commandLineArguments()) {
        // The loop variable is a copy, so only the logged text is cut: "/passwort=abc" becomes
        // "/passwort=".
        for (const QString& option : secretOptions)
            if (argument.toUpper().startsWith(option))
                argument = argument.left(option.size());
        parts += argument.contains(QLatin1Char(' '))
                     ? QLatin1Char('"') + argument + QLatin1Char('"')
                     : argument;
    }
    return QStringLiteral("Aufruf mit ") + parts.join(QLatin1Char(' '));
}

} // namespace

void TdmInit::Aktualisieren(fb::Transaction& transaction, bool nurWennFaellig, int bundesland)
{
    try {
        bind(transaction);
        const QString wert = par_.value(AktTaeglich).value_or(QString());
        // A missing or unreadable date falls back to the default TDateTime instead of failing.
        const TDateTime letzte = QuyStrToDateDef(wert.trimmed(), TDateTime());
        // With today's date stored, it runs only if nurWennFaellig is false.
        if (QuySystemDate() > letzte || !nurWennFaellig)
            TaeglicheAktualisierung(transaction);
    } catch (const std::exception& e) {
        QuyShowDbError(e, QStringLiteral("TdmInit.Aktualisieren"));
        throw;
    }
}

void TdmInit::TaeglicheAktualisierung(fb::Transaction& transaction)
{
    bind(transaction);
    SetPar(AktTaeglich, QuyDateToStr(QuySystemDate()));
    TDatenbank* db = Datenbank();
    db->WriteLogbuch(qu_, 3, 0, aufrufText(), QuySystemNow());
    db->WriteLogbuch(qu_, 13, 0, db->GetServerVersion(), QuySystemNow());
    // The query is closed before the commit ends the transaction it works in.
    qu_.close();
    if (transaction.active())
        transaction.commit();
    // Left to the open sequence to commit.
    dmDelete()->ClearUserReferences(transaction, 0);
}
