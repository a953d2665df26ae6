// The cash book's side of the size benchmarks, one process per run:
//   bench_qiv generate DATABASE ENTRIES   fills a database made by the program: 4 accounts (the
//                                         4th empty), 40 categories, 20 cost centres, budgets and
//                                         ENTRIES entries over 5 years in the first 3 accounts
//   bench_qiv csv FILE LINES              a bank CSV file of new turnovers of 2025
//   bench_qiv import DATABASE ACCOUNT FILE  the CSV import of the file into the account
//   bench_qiv view DATABASE ACCOUNT [YYYY-MM]  the cash-book window's list of the account as it
//                                         opens (its first rows), or of the month, every row
//   bench_qiv statistic4 DATABASE         the monthly grouped statistic, every row read
//   bench_qiv statistic1 DATABASE         the income/expense and the balance course without a
//                                         period: the date range and the two grouped reads
//   bench_qiv book SERVER PASSWORD DATABASE ACCOUNT ENTRIES REPORT  one workstation on a server
//                                         saving ENTRIES entries into the account as the entry
//                                         form does, each with its voucher number drawn under the
//                                         account's lock; REPORT gets the number of lock messages
//   bench_qiv sql NAME FILE ...           the same statements as an isql script: view ACCOUNT
//                                         [YYYY-MM], statistic4, statistic1, insert CSVFILE
//                                         ACCOUNT
// The data come from a fixed seed, so that every run reads the same database.
#include "base/db/sql_conditions.h"
#include "base/db/sql_quotes.h"
#include "base/fb/data_set.h"
#include "base/fb/database.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "base/instances.h"
#include "base/text/csv.h"
#include "cashbook/entries/qiv_beleg_vergabe.h"
#include "cashbook/entries/qiv_ea_filter.h"
#include "cashbook/import/dm_qiv.h"
#include "cashbook/statistics/am_qiv_statistik_01.h"
#include "cashbook/statistics/am_qiv_statistik_04.h"
#include "database/datenbank.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <random>

namespace {

constexpr int kKonten = 3;
constexpr int kKategorien = 40;
constexpr int kKostenstellen = 20;
constexpr int kBearbeiter = 990001;

const char* const kGegner[] = {"Stadtwerke",       "Vermieter GmbH",  "Elternbeitrag",
                               "Spielwaren Huber", "Bio-Markt",       "Hausmeister",
                               "Stadtkasse",       "Bäckerei Müller", "Buchhandlung",
                               "Versicherung",     "Telefon AG",      "Kinderarzt"};
const char* const kZweck[] = {"Abschlag Strom", "Miete",       "Beitrag",     "Bastelmaterial",
                              "Frühstück",      "Reparatur",   "Zuschuss",    "Brot und Brötchen",
                              "Bilderbücher",   "Haftpflicht", "Grundgebühr", "Untersuchung"};

fb::ConnectionParams paramsOf(const QString& path)
{
    fb::ConnectionParams params;
    params.database = path;
    return params;
}

void exec(fb::Transaction& transaction, const QString& sql)
{
    fb::Query q(&transaction);
    q.setSql(sql);
    q.execute();
}

void generate(const QString& path, int entries)
{
    fb::Database db;
    db.attach(paramsOf(path));
    fb::Transaction transaction(&db);
    exec(transaction, QStringLiteral("INSERT INTO VQ_ADR (ID, ART, KURZ, MITAKTIV) VALUES (%1, "
                                     "'B', 'Bench', 'J')")
                          .arg(kBearbeiter));
    for (int k = 1; k <= kKonten + 1; ++k)
        exec(transaction, QStringLiteral("INSERT INTO VQ_QIV (ID, KURZ, ART) VALUES (%1, "
                                         "'Konto %1', '%2')")
                              .arg(k)
                              .arg(k == 1 ? u'K' : u'B'));
    for (int i = 1; i <= kKategorien; ++i) {
        exec(transaction, QStringLiteral("INSERT INTO VQ_QIVKAT (ID, ERFASSTVON, KURZ, BEZ) VALUES "
                                         "(%1, %2, 'Kategorie %1', 'Kategorie Nummer %1')")
                              .arg(i)
                              .arg(kBearbeiter));
        exec(transaction, QStringLiteral("INSERT INTO VQ_QIVUDGET (ID, KAT_ID, BUDGET, VON, BIS) "
                                         "VALUES (%1, %1, %2, '2024-01-01', '2024-12-31')")
                              .arg(i)
                              .arg(i * 100));
    }
    for (int i = 1; i <= kKostenstellen; ++i)
        exec(transaction, QStringLiteral("INSERT INTO VQ_QIVKST (ID, ERFASSTVON, KURZ, BEZ) VALUES "
                                         "(%1, %2, 'Kostenstelle %1', 'Kostenstelle %1')")
                              .arg(i)
                              .arg(kBearbeiter));

    std::mt19937 random(20241218);
    fb::Query q(&transaction);
    q.setSql(QStringLiteral(
        "INSERT INTO VQ_QIVEA (ID, QIV_ID, KAT_ID, KST_ID, BELEG, BETRAG, KURZ, BEZ, DATUM, "
        "GEGENINHABER, GEGENKONTO, GEGENBLZ, GEGENKENNUNG, IGNORIEREN, ERFASSTVON) VALUES (:ID, "
        ":QIV_ID, :KAT_ID, :KST_ID, :BELEG, :BETRAG, :KURZ, :BEZ, :DATUM, :GEGENINHABER, "
        ":GEGENKONTO, :GEGENBLZ, :GEGENKENNUNG, :IGNORIEREN, :ERFASSTVON)"));
    const QDate first(2020, 1, 1);
    const int days = first.daysTo(QDate(2024, 12, 31)) + 1;
    for (int i = 1; i <= entries; ++i) {
        const int gegner = int(random() % std::size(kGegner));
        const qint64 cents = qint64(random() % 200000) - 120000;
        q.param(QStringLiteral("ID")).setAsInteger(i);
        q.param(QStringLiteral("QIV_ID")).setAsInteger(1 + i % kKonten);
        q.param(QStringLiteral("KAT_ID")).setAsInteger(1 + int(random() % kKategorien));
        q.param(QStringLiteral("KST_ID")).setAsInteger(1 + int(random() % kKostenstellen));
        q.param(QStringLiteral("BELEG")).setAsString(QStringLiteral("B%1").arg(i % 5000));
        q.param(QStringLiteral("BETRAG")).setAsCurrency(Currency::fromRaw(cents * 100));
        q.param(QStringLiteral("KURZ")).setAsString(QString::fromUtf8(kGegner[gegner]));
        q.param(QStringLiteral("BEZ"))
            .setAsString(QString::fromUtf8(kZweck[gegner]) + QStringLiteral(" %1").arg(i % 97));
        q.param(QStringLiteral("DATUM"))
            .setAsDateTime(TDateTime::fromQDate(first.addDays(int(random() % days))));
        q.param(QStringLiteral("GEGENINHABER")).setAsString(QString::fromUtf8(kGegner[gegner]));
        q.param(QStringLiteral("GEGENKONTO")).setAsString(QString::number(100000 + gegner));
        q.param(QStringLiteral("GEGENBLZ")).setAsString(QStringLiteral("87050000"));
        q.param(QStringLiteral("GEGENKENNUNG"))
            .setAsString(QString::fromUtf8(kZweck[gegner]) + QStringLiteral(" Nr. %1").arg(i));
        q.param(QStringLiteral("IGNORIEREN")).setAsInteger(random() % 50 == 0 ? 1 : 0);
        q.param(QStringLiteral("ERFASSTVON")).setAsInteger(kBearbeiter);
        q.execute();
    }
    exec(transaction, QStringLiteral("ALTER SEQUENCE VQ_QIVEA RESTART WITH %1").arg(entries + 1));
    transaction.commit();
    // The indexes were made on the empty table: their statistics as a database that grew with
    // its use (or was restored) has them.
    fb::Transaction statistics(&db);
    fb::Query indexes(&statistics);
    indexes.setSql(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE "
                                  "RDB$RELATION_NAME STARTING WITH 'VQ_QIV'"));
    QStringList names;
    for (indexes.execute(); !indexes.eof(); indexes.next())
        names.append(indexes.field(0).asString());
    indexes.close();
    for (const QString& name : names)
        exec(statistics, QStringLiteral("SET STATISTICS INDEX ") + name);
    statistics.commit();
}

// The turnovers of the CSV file, one per line: day, amount, counterparty, account, purpose.
struct Umsatz
{
    QDate tag;
    QString betrag, gegner, konto, zweck;
};

QList<Umsatz> umsaetze(int lines)
{
    std::mt19937 random(20250101);
    QList<Umsatz> list;
    for (int i = 1; i <= lines; ++i) {
        const int gegner = int(random() % std::size(kGegner));
        const qint64 cents = qint64(random() % 200000) - 120000;
        list.append({QDate(2025, 1, 1).addDays(int(random() % 360)),
                     QString::number(cents / 100) + u',' +
                         QString::number(std::abs(cents % 100)).rightJustified(2, u'0'),
                     QString::fromUtf8(kGegner[gegner]), QString::number(100000 + gegner),
                     QString::fromUtf8(kZweck[gegner]) + QStringLiteral(" Import %1").arg(i)});
    }
    return list;
}

void csv(const QString& fileName, int lines)
{
    QFile file(fileName);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QString text = QStringLiteral(
        "Buchungstag;Valuta;Wertstellung;Betrag;Zahlungsgegner;Konto-Nr.;BLZ;Verwendungszweck\r\n");
    for (const Umsatz& u : umsaetze(lines)) {
        text += u.tag.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(";;;") + u.betrag +
                u';' + u.gegner + u';' + u.konto + QStringLiteral(";87050000;") + u.zweck +
                QStringLiteral("\r\n");
    }
    file.write(text.toUtf8());
}

void import(const QString& path, int konto, const QString& fileName)
{
    TDatenbank datenbank;
    datenbank.dbMandant.attach(paramsOf(path));
    datenbank.SetBearbeiterID(kBearbeiter);
    const bool imported = dmQIV()->ImportCSV(konto, QStringLiteral("Auszug"), true,
                                             TDateTime::encodeDate(2025, 1, 1), fileName);
    QuyFinalizeInstances();
    if (!imported)
        throw std::runtime_error("import failed");
}

TQivEAFilter viewFilter(int konto, const QString& monat)
{
    TQivEAFilter filter;
    filter.kontoId = konto;
    filter.ignorierte = TQivEAFilter::Alle;
    if (!monat.isEmpty()) {
        const QDate first = QDate::fromString(monat + QStringLiteral("-01"), Qt::ISODate);
        filter.zeitraum = QuySqlDateBetween(QStringLiteral("DATUM"), TDateTime::fromQDate(first),
                                            TDateTime::fromQDate(first.addMonths(1).addDays(-1)));
    }
    return filter;
}

QString viewSql(int konto, const QString& monat)
{
    return QuyConvertQuotes(QivEAListeSql(viewFilter(konto, monat), 0));
}

// The window's list as it opens: its first rows, which the window shows before it reads the
// footer's sums; a month is read to its last row.
void view(const QString& path, int konto, const QString& monat)
{
    fb::Database db;
    db.attach(paramsOf(path));
    fb::Transaction transaction(&db);
    fb::DataSet rows(&transaction);
    rows.fetchPacket = kQivEAListePaket;
    rows.setSelectSql(viewSql(konto, monat));
    rows.open();
    if (!monat.isEmpty())
        rows.fetchAll();
    std::printf("%d\n", rows.recordCount());
}

// The course statements over the generator's five years, without a period.
QStringList statistic1Sql()
{
    const TDateTime von = TDateTime::encodeDate(2020, 1, 1);
    const TDateTime bis = TDateTime::encodeDate(2024, 12, 31);
    // The peers get the statements as text, so the period goes in as literals.
    const auto period = [&](QString sql) {
        return sql.replace(QStringLiteral(":VON"), QuySqlDate(u'\'', von))
            .replace(QStringLiteral(":BIS"), QuySqlDate(u'\'', bis + 1));
    };
    return {QStringLiteral("SELECT MIN(E.DATUM), MAX(E.DATUM) FROM VQ_QIVEA E"),
            period(QivVerlaufSql(QString())), period(QivKontostandSql(QString()))};
}

// Every column of every row of each statement, as the window's list holds them.
void readAll(const QString& path, const QStringList& statements)
{
    fb::Database db;
    db.attach(paramsOf(path));
    fb::Transaction transaction(&db);
    fb::Query q(&transaction);
    QList<QList<fb::Value>> rows;
    for (const QString& sql : statements) {
        q.setSql(sql);
        for (q.execute(); !q.eof(); q.next()) {
            QList<fb::Value> row;
            for (int c = 0; c < q.fieldCount(); ++c)
                row.append(q.field(c).value());
            rows.append(row);
        }
        q.close();
    }
    transaction.commit();
    std::printf("%lld\n", static_cast<long long>(rows.size()));
}

QString sqlLiteral(const QString& text)
{
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

void script(const QStringList& args)
{
    const QString name = args.value(2);
    QFile file(args.value(3));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QString text;
    if (name == u"view")
        text = viewSql(args.value(4).toInt(), args.value(5)) + QStringLiteral(";\n");
    else if (name == u"statistic4")
        text = QivStatistik04Sql(false) + QStringLiteral(";\n");
    else if (name == u"statistic1")
        text = statistic1Sql().join(QStringLiteral(";\n")) + QStringLiteral(";\n");
    else if (name == u"insert") {
        QFile csvFile(args.value(4));
        csvFile.open(QIODevice::ReadOnly);
        const QStringList lines =
            QString::fromUtf8(csvFile.readAll()).split(QStringLiteral("\r\n"));
        int id = 5000000;
        for (const QString& line : lines.mid(1)) {
            const QStringList f = line.split(u';');
            if (f.size() < 8)
                continue;
            const QDate tag = QDate::fromString(f[0], QStringLiteral("dd.MM.yyyy"));
            QString betrag = f[3];
            betrag.replace(u',', u'.');
            text += QStringLiteral("INSERT INTO VQ_QIVEA (ID, QIV_ID, BELEG, BETRAG, KURZ, BEZ, "
                                   "BEM, GEGENKENNUNG, DATUM, GEGENKONTO, GEGENBLZ, GEGENINHABER, "
                                   "ERFASSTVON, ERFASSTAM) VALUES (%1, %2, 'Auszug', %3, %4, %5, "
                                   "%5, %5, '%6', %7, '87050000', %4, %8, CURRENT_TIMESTAMP);\n")
                        .arg(++id)
                        .arg(args.value(5).toInt())
                        .arg(betrag, sqlLiteral(f[4]), sqlLiteral(f[7]), tag.toString(Qt::ISODate),
                             sqlLiteral(f[5]))
                        .arg(kBearbeiter);
        }
        text += QStringLiteral("COMMIT;\n");
    }
    text += QStringLiteral("EXIT;\n");
    file.write(text.toUtf8());
}

// Saves the entries one transaction each, as the entry form's OK does; a save refused for the
// lock is counted and tried again, as the user would after the message. Each try waits at most
// the lock timeout; a lock that stays taken for ten tries in a row ends the workstation with an
// error instead of waiting on.
void book(const QStringList& args)
{
    fb::ConnectionParams params;
    params.server = args[2];
    params.user = QStringLiteral("SYSDBA");
    params.password = args[3];
    params.database = args[4];
    const int konto = args[5].toInt();
    const int entries = args[6].toInt();
    fb::Database db;
    db.attach(params);
    fb::Transaction transaction(&db);
    transaction.lockTimeout = fb::Transaction::kWorkstationLockTimeout;
    fb::Query insert(&transaction);
    insert.setSql(QStringLiteral(
        "INSERT INTO VQ_QIVEA (ID, QIV_ID, BELEG, BETRAG, KURZ, DATUM, ERFASSTVON) VALUES "
        "(GEN_ID(VQ_QIVEA, 1), :QIV_ID, :BELEG, :BETRAG, :KURZ, :DATUM, :ERFASSTVON)"));
    const TDateTime datum = TDateTime::fromQDate(QDate(2025, 3, 1));
    constexpr int kMaxTries = 10;
    int lockMessages = 0;
    int triesInARow = 0;
    for (int i = 1; i <= entries;) {
        transaction.start();
        try {
            insert.param(QStringLiteral("BELEG"))
                .setAsString(QivDrawBelegNummer(transaction, 2, 1, konto, datum));
        } catch (const QivBelegGesperrt&) {
            transaction.rollback();
            ++lockMessages;
            if (++triesInARow == kMaxTries)
                throw std::runtime_error("the account stayed locked for ten tries in a row");
            continue;
        }
        triesInARow = 0;
        insert.param(QStringLiteral("QIV_ID")).setAsInteger(konto);
        insert.param(QStringLiteral("BETRAG")).setAsCurrency(Currency::fromRaw(i * 10000));
        insert.param(QStringLiteral("KURZ")).setAsString(QStringLiteral("Buchung %1").arg(i));
        insert.param(QStringLiteral("DATUM")).setAsDateTime(datum);
        insert.param(QStringLiteral("ERFASSTVON")).setAsInteger(kBearbeiter);
        insert.execute();
        transaction.commit();
        ++i;
    }
    QFile report(args[7]);
    if (!report.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the report");
    report.write(QByteArray::number(lockMessages));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    try {
        if (mode == u"generate" && args.size() == 4)
            generate(args[2], args[3].toInt());
        else if (mode == u"csv" && args.size() == 4)
            csv(args[2], args[3].toInt());
        else if (mode == u"import" && args.size() == 5)
            import(args[2], args[3].toInt(), args[4]);
        else if (mode == u"view" && args.size() >= 4)
            view(args[2], args[3].toInt(), args.value(4));
        else if (mode == u"statistic4" && args.size() == 3)
            readAll(args[2], {QivStatistik04Sql(false)});
        else if (mode == u"statistic1" && args.size() == 3)
            readAll(args[2], statistic1Sql());
        else if (mode == u"book" && args.size() == 8)
            book(args);
        else if (mode == u"sql" && args.size() >= 4)
            script(args);
        else {
            std::fprintf(stderr, "usage: see the head of qiv_bench.cpp\n");
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
