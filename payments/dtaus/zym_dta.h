#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/errors.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The DTAUS exchange file for domestic direct debits and credit transfers: one A record (the
// sender), one C record of two 128-character segments per payment, one E record with the count
// and the control sums, written without line breaks. Every field is checked, reduced to the
// DTAUS character set and cut or padded to its width when it is set, so the file's bytes are
// always blank, "$", "%", "&", "*" to "9" or "A" to "Z".

// Raised by every check of the writer, with the sender or receiver named in front.
class DTAFehler : public QuyException
{
public:
    using QuyException::QuyException;
};

// Trimmed, upper-cased, umlauts and "ß" spelt out, "é" as "E", every other character outside the
// DTAUS set a blank; cut to `width` characters unless it is 0.
QString DTATransliterate(const QString& text, int width);

class TZymDTA
{
public:
    TZymDTA();

    // Empty again: no payments, DM, credit transfer, a placeholder sender without bank details,
    // dated today.
    void Reset();

    void SetAbsender(const QString& name);
    void SetBLZ(const QString& blz);
    void SetKonto(const QString& konto);
    void SetDatum(TDateTime datum);
    // 0 credit transfer ("G"), 1 direct debit ("L").
    void SetArt(int art);
    // 0 DM, 1 Euro.
    void SetWaehrung(int waehrung);

    // One payment; the amount's sign is dropped. A failed check adds nothing but still counts in
    // RecordCount(), which names the record in later messages.
    void AddZahlung(const QString& name, const QString& blz, Currency betrag, const QString& konto,
                    const QString& vzweck1, const QString& vzweck2, const QString& zahlungsart);

    // The whole file after checking the sender again; needs at least one payment.
    QByteArray FileBytes() const;
    // Writes FileBytes() as the file FileName() in the folder, replacing it only when complete.
    void SaveToFile(const QString& folder) const;

    // The name of the file without folder; "dtaus1.txt" until set.
    QString FileName() const { return fileName_; }
    void SetFileName(const QString& fileName) { fileName_ = fileName; }

    int RecordCount() const { return recordCount_; }
    Currency BetragSumme() const { return betragSumme_; }
    qint64 KontoSumme() const { return kontoSumme_; }
    qint64 BLZSumme() const { return blzSumme_; }

private:
    enum class Context
    {
        Absender,
        Empfaenger
    };

    [[noreturn]] void ErrorPrefix(const QString& message, Context context) const;
    QString CheckField(const QString& text, const QString& label, bool emptyAllowed, int width,
                       Context context) const;
    // The checked number with its text as the record shows it.
    QString CheckBLZ(const QString& text, Context context, qint64* number = nullptr) const;
    QString CheckKonto(const QString& text, Context context, qint64* number = nullptr) const;
    QString CheckZahlungsart(const QString& text) const;
    QString FormatBetrag(Currency betrag, int width) const;
    QString DMBetrag(Currency betrag, int width) const;
    QString EuroBetrag(Currency betrag, int width) const;
    QString WaehrungsZeichen() const;

    void BuildARecord();
    void BuildERecord();

    QStringList lines_;
    Currency betragSumme_;
    qint64 blzSumme_ = 0;
    qint64 kontoSumme_ = 0;
    int recordCount_ = 0;
    int waehrung_ = 0;
    QString absender_;
    QString absenderBLZ_;
    QString absenderKonto_;
    TDateTime datum_;
    int art_ = 0;
    QString empfaenger_;
    QString fileName_;
};
