#pragma once

#include "base/db/db_records.h"
#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"

#include <QObject>
#include <QString>

// Support of the address windows: defaults and salutation of a new address, change keys of
// master and bank data, the mandate-reference check, a name list of an address with its derived
// texts, and the count of addresses of a bank code.
// Without Q_OBJECT, so that the transaction can keep its name tr.
class TdmAdr : public QObject
{
public:
    explicit TdmAdr(fb::Database* database, QObject* owner = nullptr);

    fb::Transaction tr;
    fb::DataSet dt_Adr;
    fb::DataSet dt_Adr_Gruppen;
    fb::DataSet dt;
    fb::Query qu;

    // The program's defaults in the fields that are still NULL.
    void SetNewAdrDefaults(fb::AbstractDataSet& address);
    // Salutation code and letter lines from the gender, for a row being edited.
    void SetAnredeFromGeschlecht(fb::AbstractDataSet* address);
    // The row and its address groups; nothing when that row is loaded and open.
    void LoadAdr(int id);
    int CountAdrWithBLZ(const QString& blz);
    // Every field of the address and its derived texts as name = value; true.
    bool FillAdrList(int id, QuyNameList& list, bool clearFirst);
    // Texts whose change means that master data or bank data changed.
    QString GetStammKey(const fb::AbstractDataSet& address);
    QString GetBankKey(const fb::AbstractDataSet& address);
    // True when the reference holds characters outside the SEPA set or another address has it.
    bool CheckMandatsreferenz(int adrId, const QString& reference, bool showMessages);

private:
    int loadedId_ = 0;
};

// The address module on the database module's connection, created on first use.
TdmAdr* dmAdr();
