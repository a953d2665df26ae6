#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/errors.h"

#include <QString>
#include <vector>

class TZymXmlElement;

// One booked entry of a camt.052 account report (the SEPA XML bank-to-customer account report),
// with the values the turnover import takes. Texts are cut to the widths the import stores.
struct TQuySepaCamtQivEARecord
{
    TDateTime Datum;
    // Credit minus debit.
    Currency Betrag;
    // True for a credit ("CRDT").
    bool Gutschrift = false;
    QString Bez;
    QString GegenIBAN;
    QString GegenBIC;
    QString GegenGlaeubigerID;
    QString GegenMandatsreferenz;
    QString TxID;
    QString PrtryRef;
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

// A camt file that cannot be read: the message for the user, and what was wrong with the file.
class QuyCamtError : public QuyException
{
public:
    QuyCamtError(QString message, QString cause)
        : QuyException(std::move(message)), cause_(std::move(cause))
    {
    }
    const QString& cause() const { return cause_; }

private:
    QString cause_;
};

// The entries of every account report of one camt.052 file, versions 02 and 08, in the order of
// the file. A file or entry that cannot be read raises QuyCamtError: no entry of a broken file is
// returned, so a repaired file can be imported whole.
std::vector<TQuySepaCamtQivEARecord> QuyReadCamtFile(const QString& xmlFile);

// The text at a path of names, each followed by ";", below the element: all but the last name
// are child elements, the last is a value of the element reached; empty when missing.
void QuyCamtElementText(const TZymXmlElement* element, const QString& path, QString& text);
// A "YYYY-MM-DD" date; 0 for a blank text or one of another length. A date that cannot be read
// raises QuyConvertError.
TDateTime QuyCamtParseDate(const QString& text);
