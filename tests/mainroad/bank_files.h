#pragma once

#include <QDate>
#include <QString>

// What the walk expects of the bank files it imports, read from the files themselves so that any
// file given to scripts/main-road.sh can be checked.
namespace walk {

// The number of entries an import of the bank CSV file from the day from on makes: its data lines
// that carry a turnover date not before from and not after the booking day, an amount other than
// 0 and a counterparty (or a bank's fee statement), each distinct line once. Throws
// std::runtime_error when the file cannot be read.
int csvEntries(const QString& file, const QDate& from);

// The IBAN of the account the first report of the camt.052 file is about; empty when it names
// none or the file cannot be read.
QString camtAccountIban(const QString& file);

} // namespace walk
