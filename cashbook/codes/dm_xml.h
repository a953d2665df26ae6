#pragma once

#include "base/fb/query.h"
#include "base/fb/transaction.h"

#include <QObject>
#include <QString>

// Brings categories from another installation: reads the XML file the category window exports
// and inserts or updates the categories of VQ_QIVKAT, matched by their GUID. The whole file goes
// in one transaction, so a database error leaves nothing half imported.
class TdmXML : public QObject
{
    Q_OBJECT

public:
    explicit TdmXML(QObject* owner = nullptr);
    ~TdmXML() override;

    // False, after a message, when the file can't be read as a category export or the database
    // refused it; otherwise true after "<n> Kategorien importiert.". Categories without a GUID
    // are passed over; those without a short name, with an overlong text or with a short name
    // another category already has are skipped and named in that message.
    bool ImportKategorien(const QString& fileName);

private:
    // The reason a category can't be taken, empty when it can.
    QString refusal(const QString& kurz, const QString& bez, const QString& guid);

    fb::Transaction Tr; // "tr" would hide QObject::tr
    fb::Query qu;
};

TdmXML* dmXML();
