#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"

#include <QObject>
#include <QString>

class ReportCanvas;

struct TDatevRecord
{
    QString Dir;
    TDateTime ErstelltAm;
    int ErstelltVon = 0;
    TDateTime Von;
    TDateTime Bis;
    TDateTime Datum;
    int EinrichtungId = 0;
    QString Bez;
    int NurFuerKita = 0;
    int DtaId = 0;
    QString SollKennzeichen;
    QString HabenKennzeichen;
    int Variante = 0; // column layout 0 to 3; other values are the standard
    int Zaehler = 0;  // value lines built
};

// One run line as the DATEV lines need it.
struct TDatevPosition
{
    int ID = 0;
    QString KURZ; // the payer's
    QString BVAKTENZ;
    Currency BETRAG;
    QString POSART;
    TDateTime DATUM;
    QString KIND_KURZ;
    QString KIND_BVAKTENZ;
    int KITA_ID = 0;
    QString KITA_KOSTENSTELLE;
};

// The DATEV protocol: one separated booking line per run line in one of four column layouts,
// with a heading line of the column names.
class TdmDatevLauf : public QObject
{
public:
    explicit TdmDatevLauf(QObject* owner = nullptr);
    ~TdmDatevLauf() override;

    fb::Transaction tr;
    fb::Query qu;
    fb::Query dt;

    // The settings (stored with their defaults when missing) and the run header.
    void ReadParameters(int dtaId, TDatevRecord& r);
    // True when at least one position was printed.
    bool PrintRun(int dtaId, ReportCanvas* report);
    // The heading line (names) or the value line of the position; an empty value line when the
    // account number or the amount is 0.
    QString BuildLine(TDatevRecord& r, const TDatevPosition& p, bool heading);

    QString Spaltentrenner;
    QString Spaltenbegrenzer;
    int Dezimaltrenner = 0;

private:
    void add(const QString& name, const QString& value);
    QString amount(Currency betrag) const;

    QString line_;
    bool heading_ = false;
};

// The module, created on first use.
TdmDatevLauf* dmDatevLauf();
