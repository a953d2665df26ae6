#pragma once

#include "base/fb/query.h"
#include "base/fb/transaction.h"

#include <QHash>
#include <QObject>
#include <QString>

class ReportCanvas;
struct TDtaKopf;

// The cash run ("Kassenlauf") protocol: the lines of an existing run in one of six layouts,
// chosen by the run header, from totals per payer up to one booking record per line.
class TdmVaxoCSVlauf : public QObject
{
public:
    explicit TdmVaxoCSVlauf(QObject* owner = nullptr);
    ~TdmVaxoCSVlauf() override;

    fb::Transaction tr;
    fb::Query qu;
    fb::Query dt;

    // The configured system's caption and the run's voucher number.
    QString FormatName(int dtaId);
    // True when the run exists and its layout is known.
    bool PrintRun(int dtaId, ReportCanvas* report);

    // The layout's name; "Unbekannte Kennung" for any other value.
    static QString LayoutName(int ausgabeformat);
    // The comma-separated booking record of layout 5 and its heading line.
    static QString BookingRecord(const QStringList& values);
    static QString BookingHeading();

    // Read when the module is created.
    QString Spaltentrenner;
    QString Spaltenbegrenzer;

private:
    void printHeader(const TDtaKopf& kopf, ReportCanvas* report);
    void printTotals(int layout, int dtaId, ReportCanvas* report);
    void printAccounts(int dtaId, ReportCanvas* report);
    void printBookings(const TDtaKopf& kopf, ReportCanvas* report);
    void loadKitaV();
    QString kitaV(int kitaId, int art) const;

    // VQ_KITA_V by institution and variable.
    QHash<QString, QString> mKitaV;
};

// The module, created on first use.
TdmVaxoCSVlauf* dmVaxoCSVlauf();
