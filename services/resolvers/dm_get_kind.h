#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"

#include <QObject>
#include <QString>

class TDatenbank;
class TdmFast;

// Questions about one child as of a reference date: template variables of the child, its
// family, the address it lives at, its contract at the date and the one before, and a few
// computed values (payer, departure dates, age group, migration background). The last child and
// reference dates stay loaded, so that many variables of one child read the database once.
// Nothing is ever written.
class TdmGetKind : public QObject
{
public:
    TdmGetKind(TDatenbank& datenbank, TdmFast& fast, QObject* owner = nullptr);
    ~TdmGetKind() override;

    fb::Transaction tr;
    fb::DataSet dt_Kind;
    fb::DataSet dt_Eltern;
    fb::DataSet dt_EB1;
    fb::DataSet dt_EB2;
    fb::DataSet dt_AdrVon;
    fb::DataSet dt_KindHis;
    fb::DataSet dt_KindHisL;
    fb::DataSet dt_KindGruppe;
    fb::DataSet dt_KindBehinZumStichtag;
    fb::DataSet dt_VQ_Get_Kind;
    fb::DataSet dt;
    fb::Query qu;

    void LoadKind(int kindId);
    void LoadEltern(int eltId);
    // Date 0 means today.
    void SetStichtag(TDateTime date);

    // Found is false for child 0, and then nothing is read and the result stays as it was.
    void GetVariable(int kindId, const QString& name, QString& result, bool& found,
                     const QString& defaultText, bool useDefault, TDateTime date);
    // Not found: the default when the flag is set, else empty.
    QString GetVariableText(int kindId, const QString& name, const QString& defaultText,
                            bool useDefault, TDateTime date);
    void GetAdresseVonVariable(int kindId, const QString& name, QString& result, bool& found,
                               const QString& defaultText, bool useDefault);
    QString GetEB1Variable(const QString& name, bool useDefault, const QString& defaultText);
    QString GetEB2Variable(const QString& name, bool useDefault, const QString& defaultText);
    QString GetEB1VariableText(int kindId, const QString& name, const QString& defaultText,
                               bool useDefault);
    void GetKindHisVariable(int kindId, const QString& name, QString& result, bool& found,
                            TDateTime date);
    // "VONART" is the fee kind of the contract before the one valid at the date.
    QString GetKindHisVariableText(int kindId, const QString& name, const QString& defaultText,
                                   bool useDefault, TDateTime date);
    // 0 without contract or for NULL.
    int GetKindHisInt(int kindId, const QString& field, TDateTime date);
    void GetGetKindVariable(int kindId, const QString& name, QString& result, bool& found,
                            TDateTime date);

    int GetEB1ID(int kindId);
    int GetEltID(int kindId);
    int GetZahlerOrEB1(int kindId, int zahlerId);
    int GetStandardZahler(int kindId, TDateTime date);
    QString GetPersonenkonto(int kindId, TDateTime date);
    // The child's own person account (BVAKTENZ) as of the date: the schema keeps no dated
    // accounts, so it is the child record's.
    QString GetBVAktenzAm(int kindId, TDateTime date);
    QString GetNam(int kindId);
    QString GetVor(int kindId);
    bool HasMigrationshintergrund(int kindId);
    int GetBehinderungID(int kindId, TDateTime date);
    bool IsBehindert(int kindId, TDateTime date);
    TDateTime GetBehindertSeit(int kindId, TDateTime date);
    QString GetBehindertVonBis(int kindId, TDateTime date);
    int GetGruppeID(int kindId, TDateTime date);
    // Start of the first contract.
    TDateTime GetAufnahmedatum(int kindId);
    // The first day without care after the last contract with a fee kind; 0 when unknown.
    TDateTime GetAbgangsdatum(int kindId);
    // The day after the end of the last contract with a fee kind; 0 for an open contract.
    TDateTime GetAbmeldedatum(int kindId);
    Currency GetEssengeldAusEingabe(int kindId, TDateTime date);

private:
    struct VariableCall;
    struct HisRowCall;
    struct KindRowCall;
    void loadGruppe(TDateTime date);
    void loadBehinderung(TDateTime date);
    void loadGetKind(TDateTime date);
    // The address variable of an address (parent, doctor, carer, "address of").
    void adrVariable(int adrId, const QString& name, QString& result, const QString& defaultText,
                     bool useDefault, TDateTime date);
    // The child-row and contract-row variables; found tells whether the name was known.
    QString kindRowVariable(const QString& name, bool& found, const QString& defaultText,
                            bool useDefault);
    QString kindHisRowVariable(const fb::DataSet& row, const QString& name, bool& found);
    int berlinerAltersgruppe(TDateTime date);
    void openLastFeeContract();

    TDatenbank& db_;
    TdmFast& fast_;
    int kindId_ = 0;
    TDateTime geb_;
    int eltId_ = 0;
    int adrVonId_ = 0;
    bool datedBehinderung_ = false;
    bool kindHisLoaded_ = false;
    TDateTime kindHisDate_;
    bool gruppeLoaded_ = false;
    TDateTime gruppeDate_;
    bool behinLoaded_ = false;
    TDateTime behinDate_;
    bool getKindLoaded_ = false;
    TDateTime getKindDate_;
    TDateTime aufnahme_;
    TDateTime abgang_;
    TDateTime abmeldung_;
};

// The child resolver, created on first use.
TdmGetKind* dmGetKind();
