#pragma once

#include "base/banking/camt_reader.h"
#include "base/db/mem_table.h"

#include <QObject>
#include <QString>
#include <functional>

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
    // Walks mx from its first row until the callback answers false; that last answer (true for
    // an empty table).
    bool ForEachEntry(const std::function<bool(const TQuySepaCamtQivEARecord&)>& callback);

    TZymMemTable mx;
};

TdmSepaCamt* dmSepaCamt();
