#pragma once

#include "base/db/db_records.h"
#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"

#include <QObject>
#include <QString>

// Resolves variables of one institution: its row, its address, provider and youth office, its
// staff in named roles, opening times and the municipality and district addresses. Every
// address variable is also an institution variable, answered from the institution's address.
// Without Q_OBJECT, so that the transaction can keep its name tr.
class TdmGetKita : public QObject
{
public:
    explicit TdmGetKita(fb::Database* database, QObject* owner = nullptr);

    fb::Transaction tr;
    fb::DataSet dt_Kita;
    fb::DataSet dt_Adr;
    fb::Query qu;
    QuyNameList slTraeger;
    QuyNameList slJugendamt;

    void LoadKita(int id);
    // An empty text for id 0.
    void GetVariable(int id, const QString& name, QString& result, const QString& defaultText,
                     bool useDefault);
    // The institution's numbers in the Diamant bookkeeping, read once per loaded institution.
    int GetDiamantKennungF(int id);
    int GetDiamantKennungK(int id);

private:
    struct RuleCall;
    bool ruleVariable(const QString& name, QString& result, const QString& defaultText,
                      bool useDefault);
    int diamantKennung(int id, int kind, int& cached);

    int loadedId_ = 0;
    int kommune_ = 0;
    int landkreis_ = 0;
    int diamantF_ = 0;
    int diamantK_ = 0;
};

// The institution resolver on the database module's connection, created on first use.
TdmGetKita* dmGetKita();
