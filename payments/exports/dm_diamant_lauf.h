#pragma once

#include "payments/exports/finanz_lauf.h"

#include <QStringList>

class ReportCanvas;

// One run line as the Diamant files and the protocol need it.
struct TDiamantPosition
{
    QString KURZ; // the payer's
    QString BVAKTENZ;
    Currency BETRAG;
    QString POSART;
    TDateTime DATUM;
    QString KIND_KURZ;
    int KITA_ID = 0;
    QString KITA_PK;
};

// A payer's master data for the debtor file.
struct TDiamantZahler
{
    QString BVAKTENZ;
    QString KURZ;
    QString ZAHLART;
    QString VOR;
    QString NAM;
    QString STR;
    QString PLZ;
    QString ORT;
    QString BIC;
    QString IBAN;
};

// The Diamant bookkeeping: a booking file with a receivable and a cost line per run line and a
// debtor file with one line per payer, both semicolon-separated; and the run's protocol.
class TdmDiamantLauf : public TdmFinanzLauf
{
public:
    explicit TdmDiamantLauf(QObject* owner = nullptr);
    ~TdmDiamantLauf() override;

    // The columns of the line being built, from column 1.
    QStringList slAusgabeZeile;
    // Heading mode: every column gets its own number.
    bool Ueberschrift = false;

    QString SystemName() const override;
    // Both files as working files, named only when both are complete; false with an error
    // naming the folder or file when they cannot be written (then neither is left).
    bool WriteFiles(int dtaId, bool showMessage) override;
    // True when at least one position was printed.
    bool PrintRun(int dtaId, ReportCanvas* report);

    // The lines, each column followed by ";"; an empty text when the amount is 0.
    QString BookingLine(const TFinanzLaufRecord& r, const TDiamantPosition& p);
    QString CostLine(const TDiamantPosition& p);
    QString DebtorLine(const TDiamantZahler& z);
    // The two file names of the run.
    QString FileName(const TFinanzLaufRecord& r, bool buchungen) const;

private:
    void set(int column, const QString& value);
    void setText(int column, const QString& value, int maxLength);
    QString line() const;
    std::vector<TDiamantPosition> positions(const TFinanzLaufRecord& r);
};

// The module, created on first use.
TdmDiamantLauf* dmDiamantLauf();
