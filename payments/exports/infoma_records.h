#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"

#include <QString>
#include <QStringList>

// One line of an Infoma run with what its records take of payer, child, institution and run.
struct TInfomaZeile
{
    QString BVAKTENZ;
    QString KURZ;
    QString ZAHLART;
    QString BLZ;
    QString KONTO;
    QString KONTOINHABER;
    QString KIND_KURZ;
    int KIND_ID = 0;
    int BEILISX_ID = 0;
    int BEILIS_ID = 0;
    int KITA_ID = 0;
    QString ABGABEART_B;
    QString ABGABEART_S;
    QString ABGABEART_V;
    QString ABGABEART_Z;
    QString KITA_KURZ;
    TDateTime ERSTELLTAM;
    TDateTime FAELLIGAM;
    QString BELEGNUM;
    int INFOMA_FUERKUNDE = 0;
    TDateTime DATUM;
    QString POSART;
    Currency BETRAG;
    QString BEZ;
    int DTAX_ID = 0;
};

// The levy kind, booking text and accounts a line is booked with.
struct TInfomaZuordnung
{
    QString Abgabeart;
    QString Text;
    QString Sachkonto;
    QString Kostenstelle;
    QString Kostentraeger;
};

// The Infoma booking records: fields joined and closed by "|", free texts cleaned of "|" and cut
// to their field. A record with the wrong number of fields, or a value its field cannot take,
// raises an internal error of the run module.
namespace infoma {

QString Clean(const QString& text, int length);
// "Beitrag 12/2026" and the like; empty for a kind without a text.
QString BookingText(const QString& posArt, Currency betrag, TDateTime monat);
// "Child month kind", the context of a record's errors.
QString Context(const TInfomaZeile& z);

QString BookingRecord(const TInfomaZeile& z, const TInfomaZuordnung& a, int nummer);
QString Header9200(const TInfomaZeile& z);
// n counts the records of both kinds from 1; the second record of a line has n + 1.
QString Record9200_1(const TInfomaZeile& z, const TInfomaZuordnung& a, int n);
QString Record9200_2(const TInfomaZeile& z, const TInfomaZuordnung& a, int n);

// The fields of a record, numbered from 1.
QStringList Fields(const QString& record);

} // namespace infoma
