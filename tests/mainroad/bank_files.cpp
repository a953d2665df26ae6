/*
 * Works out from the bank's own files what an import should yield. For CSV it maps the header
 * names to columns, splits each data line, drops those an import would pass over and counts the
 * rest through a set, so that repeated lines count once. For camt.052 it streams through the XML
 * and stops at the first report's IBAN. Failure differs: an unreadable CSV file throws, an
 * unreadable camt file gives an empty string.
 */
#include "tests/mainroad/bank_files.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QXmlStreamReader>
#include <stdexcept>

namespace walk {

namespace {

// The values of one line: ";" between them, double quotes around a value, a doubled quote
// inside it standing for one.
QStringList splitLine(const QString& line)
{
    QStringList values;
    QString value;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // This case must come before the plain quote, which would take the first of the pair as
        // the end of the value. "a""b";c with its quotes gives a"b and c.
        if (quoted && c == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"') {
            value += u'"';
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u';' && !quoted) {
            values += value.trimmed();
            value.clear();
        } else {
            value += c;
        }
    }
    // The last value has no separator behind it, so it is added here; even an empty line gives one
    // value.
    values += value.trimmed();
    return values;
}

QDate day(const QString& text)
{
    // Text in another form, or none, gives an invalid date, which the caller uses to try the next
    // column.
    return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
}

} // namespace

int csvEntries(const QString& file, const QDate& from)
{
    QFile csv(file);
    if (!csv.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + file.toStdString());
    // Latin-1 keeps every byte apart, which is all that telling lines apart needs.
    const QStringList lines = QString::fromLatin1(csv.readAll()).split(u'\n');
    QHash<QString, int> column;
    const QStringList header = splitLine(lines.value(0).trimmed());
    // If a name occurs twice in the header, the later column wins.
    for (int i = 0; i < header.size(); ++i)
        column.insert(header[i], i);
    QSet<QString> entries;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty())
            continue;
        const QStringList values = splitLine(line);
        // A column the header does not name gives position -1, for which value() returns an empty
        // string. Missing columns are thus treated like empty cells.
        const auto value = [&](const char* name) {
            return values.value(column.value(QLatin1String(name), -1));
        };
        const QDate gebucht = day(value("Buchungstag"));
        // The turnover date comes from Valuta, else from Wertstellung, else from the booking day.
        QDate datum = day(value("Valuta"));
        if (!datum.isValid())
            datum = day(value("Wertstellung"));
        if (!datum.isValid())
            datum = gebucht;
        // "1.234,56" loses its dots and then becomes "1234.56". Text that is not a number converts
        // to 0 and is skipped below.
        QString betrag = value("Betrag").remove(u'.').replace(u',', u'.');
        const double amount = betrag.toDouble();
        if (!datum.isValid() || datum < from || amount == 0 || !gebucht.isValid() ||
            datum > gebucht)
            continue;
        QString name = value("Zahlungsgegner");
        const QString konto = value("Konto-Nr.");
        const QString blz = value("BLZ");
        const QString zweck = value("Verwendungszweck");
        // Without any counterparty only the two kinds of fee statement count; a bank code alone is
        // enough only when it is 87050000.
        if (konto.isEmpty() && blz.isEmpty() && name.isEmpty()) {
            if (!zweck.startsWith(QStringLiteral("Abrechnung "), Qt::CaseInsensitive) &&
                !zweck.startsWith(QStringLiteral("Entgeltabrechnung siehe Anlage"),
                                  Qt::CaseInsensitive))
                continue;
        } else if (konto.isEmpty() && name.isEmpty() && blz != QLatin1String("87050000")) {
            continue;
        }
        // The separator is a control character, so "1" and "23" do not give the same key as "12"
        // and "3". The amount goes in as whole cents, so "5,0" and "5,00" are equal. The booking
        // day is not part of the key.
        entries.insert(QStringList{konto, blz, name, datum.toString(Qt::ISODate), zweck,
                                   QString::number(qRound64(amount * 100))}
                           .join(u'\x1f'));
    }
    return int(entries.size());
}

QString camtAccountIban(const QString& file)
{
    QFile camt(file);
    if (!camt.open(QIODevice::ReadOnly))
        return QString();
    // The first report's own account: Rpt/Acct/Id/IBAN.
    QXmlStreamReader xml(&camt);
    // Holds the names of the open elements from the root down to the current one. Comparing only
    // the last four makes the outer elements irrelevant.
    QStringList path;
    // atEnd() also becomes true after a parse error, so a malformed file ends the loop instead of
    // running on.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            path += xml.name().toString();
            if (path.size() >= 4 &&
                path.mid(path.size() - 4) == QStringList{"Rpt", "Acct", "Id", "IBAN"})
                return xml.readElementText().trimmed();
        } else if (xml.isEndElement()) {
            path.removeLast();
        }
    }
    return QString();
}

} // namespace walk
