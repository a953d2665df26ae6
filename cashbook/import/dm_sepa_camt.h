#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/db/mem_table.h"

#include <QObject>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class TZymXmlElement;

// One booked entry of a camt.052 account report as the turnover import takes it.
struct TQuySepaCamtQivEARecord
{
    TDateTime Datum;
    // Credit minus debit.
    Currency Betrag;
    QString Bez;
    QString GegenIBAN;
    // The transaction id, else the proprietary reference.
    QString Referenz;
    QString GegenInhaber;
    QString AddtlNtryInf;
    // The IBAN of the report's own account; empty when the report names none.
    QString EigeneIBAN;
    // The currency when it is not EUR, else empty.
    QString Waehrung;
    // The entry's status ("BOOK" for booked); empty when the file gives none.
    QString Status;
    // The report file, without folder.
    QString Datei;
};

// Reads the camt.052 account reports (the SEPA XML bank-to-customer account report) of a ZIP
// archive from the bank into the memory table mx: one row per entry of every report of every
// file, with the report's own IBAN, the entry's status and a currency other than EUR, sorted by
// the bank's proprietary reference. Versions 02 and 08 of the report are read.
class TdmSepaCamt : public QObject
{
    Q_OBJECT

public:
    explicit TdmSepaCamt(QObject* parent = nullptr);

    // False (with the file message) when the archive does not exist; otherwise mx holds the
    // entries of every report in it. A report that cannot be read is reported and skipped.
    bool ReadZip(const QString& zipFile);
    // Appends the entries of one report to mx; false, after an information box, when the file
    // cannot be read.
    bool ParseXML(const QString& xmlFile);
    // The text at a path of names, each followed by ";", below the element: all but the last
    // name are child elements, the last is a value of the element reached; empty when missing.
    static void ElementText(const TZymXmlElement* element, const QString& path, QString& text);
    // A "YYYY-MM-DD" date; 0 for a blank text or one of another length. A date that cannot be
    // read raises QuyConvertError.
    static TDateTime ParseDate(const QString& text);
    // Walks mx from its first row until the callback answers false; that last answer (true for
    // an empty table).
    bool ForEachEntry(const std::function<bool(const TQuySepaCamtQivEARecord&)>& callback);

    TZymMemTable mx;

private:
    // The column values of one entry; an unreadable amount or date raises.
    using Row = std::vector<std::pair<const char*, fb::Value>>;
    static Row readEntry(const TZymXmlElement& entry);
};

TdmSepaCamt* dmSepaCamt();
