#pragma once

#include "base/fb/data_set.h"
#include "base/fb/transaction.h"

#include <QObject>
#include <QString>

// Resolves variables of one group; the loaded row is kept until another id is asked for.
// Without Q_OBJECT, so that the transaction can keep its name tr.
class TdmGetGruppe : public QObject
{
public:
    explicit TdmGetGruppe(fb::Database* database, QObject* owner = nullptr);

    fb::Transaction tr;
    fb::DataSet dt_Gruppe;

    void LoadGruppe(int id);
    // An empty text for id 0.
    void GetVariable(int id, const QString& name, QString& result, const QString& defaultText,
                     bool useDefault);

private:
    int loadedId_ = 0;
};

// The group resolver on the database module's connection, created on first use.
TdmGetGruppe* dmGetGruppe();
