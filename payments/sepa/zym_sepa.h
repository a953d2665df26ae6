#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/errors.h"

#include <QString>
#include <QStringList>
#include <vector>

// The SEPA payment file of one run: direct debits (pain.008) or credit transfers (pain.001) as
// an ISO 20022 customer payment initiation message. Every payment is checked as it is added,
// the whole collection before it is written. The first payment of an empty collection decides
// its kind: a positive amount makes a debit collection, a negative one refunds by transfer; the
// caller adds only payments of that kind and sign.

// A check of the writer failed; the message says which.
class EZymSEPAError : public QuyException
{
public:
    using QuyException::QuyException;
};

// One payment as added, trimmed.
struct TZymSEPAZahlung
{
    enum SeqTp
    {
        Ueberweisung = 0,
        Erstlastschrift = 1, // FRST
        Folgelastschrift = 2 // RCUR
    };

    Currency Betrag; // positive collected, negative refunded
    QString IBAN;
    QString BIC;
    QString Name;
    QString Waehrung;
    QString Zweck; // at most 140 characters
    QString MandatId;
    TDateTime MandatDatum;
    int Art = Ueberweisung;
};

class TZymSEPA
{
public:
    // Execution date: today, or the Monday after a weekend.
    TZymSEPA();

    // Removes the payments; the settings stay.
    void Clear();

    void SetAbsender(const QString& name);
    // Raises EZymSEPAError for an invalid IBAN.
    void SetIBAN(const QString& iban);
    void SetBIC(const QString& bic);
    void SetGlaeubigerID(const QString& id);
    // A date before the computer's date is ignored.
    void SetAusfuehrungsdatum(TDateTime date);
    // German IBANs may go without BIC; selects the ISO schemas in place of the DK ones.
    void SetOhneBIC(bool on);

    // Written as message id and as payment-information id; the run sets its run id.
    int NachrichtenNr = 1;

    bool IstLastschrift() const { return lastschrift_; }
    TDateTime Ausfuehrungsdatum() const { return ausfuehrung_; }
    bool OhneBIC() const { return ohneBIC_; }
    // "pain.008.002.02", "pain.001.002.03", or with the flag "pain.008.001.02", "pain.001.001.03".
    QString SchemaName() const;

    // An amount of 0 adds nothing. Raises EZymSEPAError for an invalid IBAN, a BIC the writer
    // does not accept or, in a debit collection, a missing or invalid mandate; the payment is
    // then not added.
    void AddZahlung(const QString& name, const QString& bic, Currency betrag, const QString& iban,
                    const QString& zweck, const QString& mandatId, TDateTime mandatDatum, int art,
                    const QString& waehrung);
    void AddErstlastschrift(const QString& name, const QString& bic, Currency betrag,
                            const QString& iban, const QString& zweck, const QString& mandatId,
                            TDateTime mandatDatum, const QString& waehrung);
    void AddFolgelastschrift(const QString& name, const QString& bic, Currency betrag,
                             const QString& iban, const QString& zweck, const QString& mandatId,
                             TDateTime mandatDatum, const QString& waehrung);
    void AddUeberweisung(const QString& name, const QString& bic, Currency betrag,
                         const QString& iban, const QString& zweck, const QString& waehrung);

    int Count() const { return int(zahlungen_.size()); }
    // The signed sum.
    Currency Total() const;
    const TZymSEPAZahlung& Zahlung(int index) const { return zahlungen_.at(size_t(index)); }

    // True when every check passes; each failed check adds one line when a list is given.
    bool Validate(QStringList* meldungen) const;
    // Writes the document, replacing the file; raises QuyException when it cannot be written.
    void SaveToFile(const QString& fileName) const;

    // Raises EZymSEPAError for an empty BIC (unless allowed), a wrong length or an unsupported
    // country.
    void CheckBIC(const QString& bic, const QString& iban) const;

    // The SEPA text set: umlauts spelt out, "ß" as "ss", every other character a blank.
    static QString SEPAText(const QString& text);
    // Moves a weekend date to Monday, then adds the working days (Monday to Friday).
    static void EarliestDate(TDateTime& date, int workingDays);
    // The absolute amount with two decimals, fractions of a cent cut: "0.05", "1234.50".
    static QString FormatAmount(Currency amount);

private:
    QStringList documentLines() const;
    void addBlock(QStringList& lines, int art, const QString& pmtInfId) const;

    std::vector<TZymSEPAZahlung> zahlungen_;
    bool lastschrift_ = false;
    QString iban_;
    QString bic_;
    QString absender_;
    QString glaeubigerId_;
    TDateTime ausfuehrung_;
    bool ohneBIC_ = false;
};
