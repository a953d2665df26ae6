#pragma once

#include "base/dates/date_time.h"
#include "base/fb/data_set.h"
#include "base/fb/transaction.h"

#include <QObject>
#include <QString>

// Resolves variables and single values of one address by its id. The loaded row is kept: a
// request for the same id reads nothing again.
// Without Q_OBJECT, so that the transaction can keep its name tr.
class TdmGetAdr : public QObject
{
public:
    explicit TdmGetAdr(fb::Database* database, QObject* owner = nullptr);

    fb::Transaction tr;
    fb::DataSet dt_Adr;

    void LoadAdr(int id);
    // The address variable of the row (reference date 0 = today).
    void GetVariable(int id, const QString& name, QString& result, TDateTime referenceDate,
                     const QString& defaultText, bool useDefault);
    // 0 for NULL or a missing row.
    TDateTime GetDateField(int id, const QString& field);
    // The variable as integer, 0 when it is no number.
    int GetIntVariable(int id, const QString& name);
    // KONTOINHABER, else KURZ, else ART + "-" + id.
    QString GetKontoinhaber(int id);
    QString GetKurz(int id);
    QString GetBIC(int id);
    QString GetGlaeubigerID(int id);
    QString GetIBAN(int id);

private:
    QString field(int id, const QString& name);

    int loadedId_ = -1;
};

// The address resolver on the database module's connection, created on first use.
TdmGetAdr* dmGetAdr();
