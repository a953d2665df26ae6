/*
 * Collects payments in memory and turns them into one SEPA XML message, either of direct debits or
 * of transfers. The Add methods all end in AddZahlung, where the first payment fixes the direction
 * of the message and moves the execution date to the earliest possible day. A payment with a bad
 * IBAN, BIC or mandate throws at once, while Validate gathers everything the schemas would refuse.
 * SaveToFile builds the text through documentLines and addBlock but does not validate, so the
 * caller has to call Validate first. After Clear the object can take the next message; the
 * sender's data stay until they are set again.
 */
#include "payments/sepa/zym_sepa.h"

#include "base/banking/bic.h"
#include "base/banking/iban.h"
#include "base/banking/sepa_text.h"
#include "base/dates/program_date.h"
#include "base/text/string_utils.h"

#include <QDate>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>

namespace {

// The schemas take dates only as year-month-day with leading zeros, independent of the user's
// locale.
QString computerDate(TDateTime date)
{
    return date.toQDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// Qt numbers the days from Monday 1 to Sunday 7, so this covers Saturday and Sunday. Public
// holidays count as working days.
bool isWeekend(TDateTime date)
{
    return date.toQDate().dayOfWeek() >= Qt::Saturday;
}

// What the schemas accept of values written as they are given.
bool matches(const QString& text, const QRegularExpression& pattern)
{
    return pattern.match(text).hasMatch();
}

// Accepts 8 or 11 characters in capitals: "ABCDDEFF" and "ABCDDEFFXXX" match, while ten characters
// or small letters do not.
bool schemaBIC(const QString& bic)
{
    // Static, so the pattern is compiled once and not again for each payment.
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Z]{6}[A-Z2-9][A-NP-Z0-9]([A-Z0-9]{3})?$"));
    return matches(bic, pattern);
}

// Tests the shape only, 5 to 34 characters without blanks; the check digits are not calculated
// here.
bool schemaIBAN(const QString& iban)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Z]{2}[0-9]{2}[a-zA-Z0-9]{1,30}$"));
    return matches(iban, pattern);
}

// Two letters, two digits and 4 to 31 further characters, so 8 to 35 in all.
bool schemaCreditorId(const QString& id)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[a-zA-Z]{2}[0-9]{2}[A-Za-z0-9+?/:().,'-]{4,31}$"));
    return matches(id, pattern);
}

bool schemaCurrency(const QString& code)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Z]{3}$"));
    return matches(code, pattern);
}

// Reduced, cut to what the schema allows, escaped.
QString text(const QString& value, int maxLength)
{
    // The order matters. Reducing can lengthen the text, as "ä" becomes "ae", so the cut comes
    // after it; escaping comes last, because a cut could otherwise split an entity such as &amp;
    // and the entity would count towards the limit.
    return TZymSEPA::SEPAText(value).left(maxLength).toHtmlEscaped();
}

// For ids, accounts and codes, which must not be altered or cut but still have to be valid XML.
QString esc(const QString& value)
{
    return value.toHtmlEscaped();
}

} // namespace

TZymSEPA::TZymSEPA()
{
    // Without a date from the caller the message is due today, or on Monday if today is on a
    // weekend. The first debit may move it further.
    ausfuehrung_ = QuyClockNow().datePart();
    EarliestDate(ausfuehrung_, 0);
}

void TZymSEPA::Clear()
{
    // With the list empty, the next payment decides the direction again.
    zahlungen_.clear();
}

void TZymSEPA::SetAbsender(const QString& name)
{
    absender_ = name;
}

void TZymSEPA::SetIBAN(const QString& iban)
{
    // A refused IBAN leaves the previous one in place.
    if (!IsValidIBAN(iban))
        throw EZymSEPAError(iban + QStringLiteral(" ist kein gültiger IBAN."));
    iban_ = iban;
}

void TZymSEPA::SetBIC(const QString& bic)
{
    // Not checked here, since the check also needs the IBAN and the setting for missing BICs,
    // which may be set later; Validate does it.
    bic_ = bic.trimmed();
}

void TZymSEPA::SetGlaeubigerID(const QString& id)
{
    glaeubigerId_ = id.trimmed();
}

void TZymSEPA::SetAusfuehrungsdatum(TDateTime date)
{
    // A date before today is ignored and the date held so far stays.
    if (date >= QuyClockNow().datePart())
        ausfuehrung_ = date;
}

void TZymSEPA::SetOhneBIC(bool on)
{
    ohneBIC_ = on;
}

// Depends on the direction, so the name is only settled once the first payment has been added. It
// serves both as namespace and as name of the xsd.
QString TZymSEPA::SchemaName() const
{
    if (ohneBIC_)
        return lastschrift_ ? QStringLiteral("pain.008.001.02") : QStringLiteral("pain.001.001.03");
    return lastschrift_ ? QStringLiteral("pain.008.002.02") : QStringLiteral("pain.001.002.03");
}

// Checks one payment and stores it trimmed. Every check comes before the list is touched, so a
// payment that throws is not in the message.
void TZymSEPA::AddZahlung(const QString& name, const QString& bic, Currency betrag,
                          const QString& iban, const QString& zweck, const QString& mandatId,
                          TDateTime mandatDatum, int art, const QString& waehrung)
{
    // Stands before the direction is fixed: a zero as first payment would otherwise turn the
    // message into transfers.
    if (betrag.isZero())
        return;
    // The sign of the first amount decides, not the kind: 25 starts a message of debits, -25 one
    // of transfers. Later payments do not change it, so callers must keep to one direction;
    // addBlock is called only for the kinds of that direction.
    if (zahlungen_.empty()) {
        lastschrift_ = betrag > Currency();
        TDateTime earliest = QuyClockNow().datePart();
        // Debits need two working days ahead, transfers none. A later date set by the caller is
        // kept.
        EarliestDate(earliest, lastschrift_ ? 2 : 0);
        if (ausfuehrung_ < earliest)
            ausfuehrung_ = earliest;
    }
    if (!IsValidIBAN(iban))
        throw EZymSEPAError(iban + QStringLiteral(" ist kein gültiger IBAN."));
    CheckBIC(bic, iban);
    // Transfers carry no mandate, so these checks apply to debits only.
    if (lastschrift_) {
        if (mandatId.trimmed().isEmpty())
            throw EZymSEPAError(QStringLiteral("Es wurde für ") + name +
                                QStringLiteral(" kein Mandat-Identifikation angegeben."));
        if (!IsValidMandateId(mandatId.trimmed()))
            throw EZymSEPAError(QStringLiteral("Es wurde für ") + name +
                                QStringLiteral(" eine falsche Mandat-Identifikation angegeben ") +
                                mandatId + QStringLiteral("."));
        // A date value of 0 means that none was given.
        if (mandatDatum.value() == 0)
            throw EZymSEPAError(
                QStringLiteral("Es wurde für ") + name +
                QStringLiteral(" kein Datum für die Erteilung des Mandates übergeben."));
    }
    // The purpose is cut to 140 characters here and again when written, because replacing umlauts
    // can make it longer in between.
    zahlungen_.push_back({.Betrag = betrag,
                          .IBAN = iban.trimmed(),
                          .BIC = bic.trimmed(),
                          .Name = name.trimmed(),
                          .Waehrung = waehrung.trimmed(),
                          .Zweck = zweck.left(140).trimmed(),
                          .MandatId = mandatId.trimmed(),
                          .MandatDatum = mandatDatum,
                          .Art = art});
}

// The kind decides the block and its sequence type: FRST for these, RCUR for recurring debits.
void TZymSEPA::AddErstlastschrift(const QString& name, const QString& bic, Currency betrag,
                                  const QString& iban, const QString& zweck,
                                  const QString& mandatId, TDateTime mandatDatum,
                                  const QString& waehrung)
{
    AddZahlung(name, bic, betrag, iban, zweck, mandatId, mandatDatum,
               TZymSEPAZahlung::Erstlastschrift, waehrung);
}

void TZymSEPA::AddFolgelastschrift(const QString& name, const QString& bic, Currency betrag,
                                   const QString& iban, const QString& zweck,
                                   const QString& mandatId, TDateTime mandatDatum,
                                   const QString& waehrung)
{
    AddZahlung(name, bic, betrag, iban, zweck, mandatId, mandatDatum,
               TZymSEPAZahlung::Folgelastschrift, waehrung);
}

// Expects a negative amount. A positive one as first payment would start a message of debits, and
// the empty mandate would then throw.
void TZymSEPA::AddUeberweisung(const QString& name, const QString& bic, Currency betrag,
                               const QString& iban, const QString& zweck, const QString& waehrung)
{
    AddZahlung(name, bic, betrag, iban, zweck, QString(), TDateTime(),
               TZymSEPAZahlung::Ueberweisung, waehrung);
}

// Keeps the sign, so the sum of a message of transfers is negative until FormatAmount drops it.
Currency TZymSEPA::Total() const
{
    Currency sum;
    for (const TZymSEPAZahlung& z : zahlungen_)
        sum += z.Betrag;
    return sum;
}

void TZymSEPA::CheckBIC(const QString& bic, const QString& iban) const
{
    // If BICs may be missing, the IBAN is taken into account as well. Codes 1 to 3 stand for an
    // empty BIC, a wrong length and an unsupported country; any other code passes.
    switch (ohneBIC_ ? BICSyntaxCodeForIBAN(bic, iban) : BICSyntaxCode(bic)) {
    case 1:
        throw EZymSEPAError(QStringLiteral("Der BIC darf nicht leer sein."));
    case 2:
        throw EZymSEPAError(QStringLiteral("Der BIC ") + bic +
                            QStringLiteral(" muss 8 oder 11 Stellen lang sein. (notfalls ergänzen "
                                           "Sie den BIC mit \"X\")"));
    case 3:
        // The country stands in the fifth and sixth character: "DE" in "ABCDDEFF".
        throw EZymSEPAError(QStringLiteral("Der BIC ") + bic +
                            QStringLiteral(" mit dem Ländercode ") + bic.mid(4, 2) +
                            QStringLiteral(" wird nicht unterstützt."));
    default:
        break;
    }
}

// Does not stop at the first objection, so the user sees all of them in one pass. Without a list
// the messages are dropped, but the result is the same.
bool TZymSEPA::Validate(QStringList* meldungen) const
{
    int fehler = 0;
    const auto fail = [&](const QString& line) {
        ++fehler;
        if (meldungen)
            meldungen->append(line);
    };
    const QString absender = QStringLiteral(" des Absenders ") + absender_;
    if (absender_.trimmed().isEmpty())
        fail(QStringLiteral("Der Absender ist leer."));
    // An empty id fails for transfers too, but its form is tested only for debits, the only
    // messages that contain it.
    if (glaeubigerId_.isEmpty())
        fail(QStringLiteral("Die Gläubiger ID") + absender + QStringLiteral(" ist leer."));
    else if (lastschrift_ && !schemaCreditorId(glaeubigerId_))
        fail(QStringLiteral("Die Gläubiger ID") + absender + QStringLiteral(" ist ungültig: ") +
             glaeubigerId_);
    // Filled by the check with the reason, which completes the message.
    QString bicMeldung;
    if (!CheckBICAgainstIBAN(bic_, iban_, ohneBIC_, bicMeldung))
        fail(QStringLiteral("Die Gläubiger BIC") + absender + u' ' + bicMeldung);
    else if (!bic_.isEmpty() && !schemaBIC(bic_))
        fail(QStringLiteral("Die Gläubiger BIC") + absender + QStringLiteral(" ist ungültig: ") +
             bic_);
    if (iban_.trimmed().isEmpty())
        fail(QStringLiteral("Die Gläubiger IBAN") + absender + QStringLiteral(" ist leer."));
    else if (!schemaIBAN(iban_))
        fail(QStringLiteral("Die Gläubiger IBAN") + absender + QStringLiteral(" ist ungültig: ") +
             iban_);
    // Payments of zero are never stored, so a message made up only of them ends here.
    if (zahlungen_.empty())
        fail(QStringLiteral("Es gibt keine Zahlungen."));
    if (ausfuehrung_.value() == 0)
        fail(QStringLiteral("Es gibt kein Ausführungsdatum."));
    // The payments have passed the checks of AddZahlung; here their stored text is also held
    // against the patterns of the schemas.
    for (int i = 0; i < Count(); ++i) {
        const TZymSEPAZahlung& z = Zahlung(i);
        const QString zahlung = QStringLiteral("Zahlung ") + QString::number(i);
        if (z.Zweck.isEmpty())
            fail(zahlung + QStringLiteral(" hat kein Zahlungszweck."));
        if (z.Name.isEmpty())
            fail(zahlung + QStringLiteral(" hat keinen Namen."));
        const QString von = QStringLiteral(" von ") + z.Name + QStringLiteral(" ist ungültig: ");
        if (!z.BIC.isEmpty() && !schemaBIC(z.BIC))
            fail(zahlung + QStringLiteral(": Der BIC") + von + z.BIC);
        if (!schemaIBAN(z.IBAN))
            fail(zahlung + QStringLiteral(": Die IBAN") + von + z.IBAN);
        if (!schemaCurrency(z.Waehrung))
            fail(zahlung + QStringLiteral(": Die Währung") + von + z.Waehrung);
    }
    return fehler == 0;
}

// Replaces umlauts and ß by two letters and each other unsupported character by a blank, so words
// stay apart: "Größe" becomes "Groesse". The result can be longer than the input, so a length
// limit has to be applied afterwards.
QString TZymSEPA::SEPAText(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'Ä':
            result += QStringLiteral("AE");
            break;
        case u'Ö':
            result += QStringLiteral("OE");
            break;
        case u'Ü':
            result += QStringLiteral("UE");
            break;
        case u'ä':
            result += QStringLiteral("ae");
            break;
        case u'ö':
            result += QStringLiteral("oe");
            break;
        case u'ü':
            result += QStringLiteral("ue");
            break;
        case u'ß':
            result += QStringLiteral("ss");
            break;
        default:
            result += IsSEPATextChar(c) ? c : QChar(u' ');
        }
    }
    return result;
}

// Changes the date in place: first off a weekend, then on by the given number of working days.
// From Friday two working days lead to Tuesday; from Saturday the date moves to Monday first and
// ends on Wednesday.
void TZymSEPA::EarliestDate(TDateTime& date, int workingDays)
{
    while (isWeekend(date))
        date += 1;
    for (int i = 0; i < workingDays; ++i) {
        date += 1;
        // Skipped within each step, so that a weekend never counts as a working day.
        while (isWeekend(date))
            date += 1;
    }
}

// Writes the amount without sign, with a point and two decimals whatever the locale. Fractions of
// a cent are cut off, not rounded.
QString TZymSEPA::FormatAmount(Currency amount)
{
    const qint64 raw = amount.raw() < 0 ? -amount.raw() : amount.raw();
    // Padding to three digits guarantees one before the point: 5 cents become "005" and then
    // "0.05", 1234 cents become "12.34".
    const QString cents = QString::number(raw / (Currency::Scale / 100)).rightJustified(3, u'0');
    return cents.left(cents.size() - 2) + u'.' + cents.right(2);
}

// Appends one PmtInf block with the payments of one kind, or nothing if there are none. The
// schemas prescribe the order of the elements, so lines must not be rearranged.
void TZymSEPA::addBlock(QStringList& lines, int art, const QString& pmtInfId) const
{
    const bool dd = lastschrift_;
    // Number and sum stand ahead of the payments in the block, so they take a pass of their own.
    int anzahl = 0;
    Currency summe;
    for (const TZymSEPAZahlung& z : zahlungen_) {
        if (z.Art == art) {
            ++anzahl;
            summe += z.Betrag;
        }
    }
    if (anzahl == 0)
        return;
    const QString absender = text(absender_, 70);
    lines << QStringLiteral("<PmtInf>") << QStringLiteral("<PmtInfId>%1</PmtInfId>").arg(pmtInfId)
          << (dd ? QStringLiteral("<PmtMtd>DD</PmtMtd>") : QStringLiteral("<PmtMtd>TRF</PmtMtd>"))
          << QStringLiteral("<BtchBookg>true</BtchBookg>")
          << QStringLiteral("<NbOfTxs>%1</NbOfTxs>").arg(anzahl)
          << QStringLiteral("<CtrlSum>%1</CtrlSum>").arg(FormatAmount(summe));
    // Only debits carry the scheme CORE and a sequence type; that type applies to the whole block,
    // which is why first and recurring debits are written separately.
    if (art == TZymSEPAZahlung::Ueberweisung)
        lines << QStringLiteral("<PmtTpInf><SvcLvl><Cd>SEPA</Cd></SvcLvl></PmtTpInf>");
    else
        lines << QStringLiteral("<PmtTpInf><SvcLvl><Cd>SEPA</Cd></SvcLvl><LclInstrm><Cd>CORE</Cd>"
                                "</LclInstrm><SeqTp>%1</SeqTp></PmtTpInf>")
                     .arg(art == TZymSEPAZahlung::Erstlastschrift ? QStringLiteral("FRST")
                                                                  : QStringLiteral("RCUR"));
    const QString datum = computerDate(ausfuehrung_);
    // The sender is the creditor of a debit and the debtor of a transfer, so name, account and
    // bank change their tags with the direction.
    if (dd) {
        lines << QStringLiteral("<ReqdColltnDt>%1</ReqdColltnDt>").arg(datum)
              << QStringLiteral("<Cdtr><Nm>%1</Nm></Cdtr>").arg(absender)
              << QStringLiteral("<CdtrAcct><Id><IBAN>%1</IBAN></Id></CdtrAcct>").arg(esc(iban_));
        // The bank element is written even without a BIC; NOTPROVIDED then takes its place.
        lines << (bic_.isEmpty() ? QStringLiteral("<CdtrAgt><FinInstnId><Othr><Id>NOTPROVIDED</Id>"
                                                  "</Othr></FinInstnId></CdtrAgt>")
                                 : QStringLiteral("<CdtrAgt><FinInstnId><BIC>%1</BIC></FinInstnId>"
                                                  "</CdtrAgt>")
                                       .arg(esc(bic_)));
    } else {
        lines << QStringLiteral("<ReqdExctnDt>%1</ReqdExctnDt>").arg(datum)
              << QStringLiteral("<Dbtr><Nm>%1</Nm></Dbtr>").arg(absender)
              << QStringLiteral("<DbtrAcct><Id><IBAN>%1</IBAN></Id></DbtrAcct>").arg(esc(iban_));
        lines << (bic_.isEmpty()
                      ? QStringLiteral("<DbtrAgt><FinInstnId><Othr><Id>NOTPROVIDED</Id>"
                                       "</Othr></FinInstnId></DbtrAgt>")
                      : QStringLiteral("<DbtrAgt> <FinInstnId> <BIC>%1</BIC></FinInstnId>"
                                       "</DbtrAgt>")
                            .arg(esc(bic_)));
    }
    lines << QStringLiteral("<ChrgBr>SLEV</ChrgBr>");
    if (dd)
        lines << QStringLiteral("<CdtrSchmeId><Id><PrvtId><Othr><Id>%1</Id><SchmeNm><Prtry>SEPA"
                                "</Prtry></SchmeNm></Othr></PrvtId></Id></CdtrSchmeId>")
                     .arg(esc(glaeubigerId_));
    for (int i = 0; i < Count(); ++i) {
        const TZymSEPAZahlung& z = Zahlung(i);
        if (z.Art != art)
            continue;
        const QString betrag = QStringLiteral("<InstdAmt Ccy=\"%1\">%2</InstdAmt>")
                                   .arg(esc(z.Waehrung), FormatAmount(z.Betrag));
        // The id counts over all payments, not within the block, so it stays unique in the
        // message: if the second of three debits is recurring, the first block holds 1 and 3 and
        // the other block 2.
        lines << (dd ? QStringLiteral("<DrctDbtTxInf>") : QStringLiteral("<CdtTrfTxInf>"))
              << QStringLiteral("<PmtId><EndToEndId>%1</EndToEndId></PmtId>").arg(i + 1);
        if (dd) {
            lines
                << betrag
                << QStringLiteral("<DrctDbtTx><MndtRltdInf><MndtId>%1</MndtId><DtOfSgntr>%2"
                                  "</DtOfSgntr><AmdmntInd>false</AmdmntInd></MndtRltdInf>"
                                  "</DrctDbtTx>")
                       .arg(esc(z.MandatId), computerDate(z.MandatDatum))
                << (z.BIC.isEmpty()
                        ? QStringLiteral("<DbtrAgt><FinInstnId><Othr><Id>NOTPROVIDED</Id></Othr>"
                                         "</FinInstnId></DbtrAgt>")
                        : QStringLiteral("<DbtrAgt> <FinInstnId> <BIC>%1</BIC></FinInstnId>"
                                         "</DbtrAgt>")
                              .arg(esc(z.BIC)))
                << QStringLiteral("<Dbtr><Nm>%1</Nm></Dbtr>").arg(text(z.Name, 70))
                << QStringLiteral("<DbtrAcct><Id><IBAN>%1</IBAN></Id></DbtrAcct>").arg(esc(z.IBAN));
        } else {
            // A transfer without a BIC leaves the bank element out; the empty string only adds a
            // blank line, which XML ignores here.
            lines
                << QStringLiteral("<Amt>") + betrag + QStringLiteral("</Amt>")
                << (z.BIC.isEmpty() ? QString()
                                    : QStringLiteral("<CdtrAgt><FinInstnId><BIC>%1</BIC>"
                                                     "</FinInstnId></CdtrAgt>")
                                          .arg(esc(z.BIC)))
                << QStringLiteral("<Cdtr><Nm>%1</Nm></Cdtr>").arg(text(z.Name, 70))
                << QStringLiteral("<CdtrAcct><Id><IBAN>%1</IBAN></Id></CdtrAcct>").arg(esc(z.IBAN));
        }
        lines << QStringLiteral("<RmtInf><Ustrd>%1</Ustrd></RmtInf>").arg(text(z.Zweck, 140))
              << (dd ? QStringLiteral("</DrctDbtTxInf>") : QStringLiteral("</CdtTrfTxInf>"));
    }
    lines << QStringLiteral("</PmtInf>");
}

// Builds the whole message as lines: the header with number and sum of all payments, then the
// blocks. Both use the same list, so the header's totals agree with the blocks as long as every
// payment's kind fits the direction.
QStringList TZymSEPA::documentLines() const
{
    const QString schema = SchemaName();
    const QString urn = QStringLiteral("urn:iso:std:iso:20022:tech:xsd:") + schema;
    const QString nachricht =
        lastschrift_ ? QStringLiteral("CstmrDrctDbtInitn") : QStringLiteral("CstmrCdtTrfInitn");
    const QString nr = QString::number(NachrichtenNr);
    QStringList lines;
    lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
          << QStringLiteral("<Document xmlns=\"%1\" "
                            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                            "xsi:schemaLocation=\"%1 %2.xsd\">")
                 .arg(urn, schema)
          << QStringLiteral("<%1>").arg(nachricht) << QStringLiteral("<GrpHdr>")
          << QStringLiteral("<MsgId>%1</MsgId>").arg(nr)
          << QStringLiteral("<CreDtTm>%1</CreDtTm>")
                 .arg(QuyClockNow().toQDateTime().toString(
                     QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'.000Z'")))
          << QStringLiteral("<NbOfTxs>%1</NbOfTxs>").arg(Count())
          << QStringLiteral("<CtrlSum>%1</CtrlSum>").arg(FormatAmount(Total()))
          << QStringLiteral("<InitgPty><Nm>%1</Nm></InitgPty>").arg(text(absender_, 70))
          << QStringLiteral("</GrpHdr>");
    if (lastschrift_) {
        // True as soon as there is a first debit. Message 42 then has the blocks "42" and "42-2";
        // with recurring debits only, their block is "42".
        const bool beide = std::any_of(zahlungen_.begin(), zahlungen_.end(), [](const auto& z) {
            return z.Art == TZymSEPAZahlung::Erstlastschrift;
        });
        addBlock(lines, TZymSEPAZahlung::Erstlastschrift, nr);
        // Both blocks of one message need their own id.
        addBlock(lines, TZymSEPAZahlung::Folgelastschrift, beide ? nr + QStringLiteral("-2") : nr);
    } else {
        addBlock(lines, TZymSEPAZahlung::Ueberweisung, nr);
    }
    lines << QStringLiteral("</%1>").arg(nachricht) << QStringLiteral("</Document>");
    return lines;
}

// QSaveFile writes to a temporary file and puts it in place on commit, so a failure leaves an
// existing file of that name unchanged.
void TZymSEPA::SaveToFile(const QString& fileName) const
{
    QSaveFile file(fileName);
    // The bytes have to be UTF-8, as the XML declaration says.
    const QByteArray bytes =
        (documentLines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    // A short write counts as a failure; commit is then not reached and the temporary file is
    // discarded.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw QuyException(QStringLiteral("Die Datei ") + fileName +
                           QStringLiteral(" kann nicht geschrieben werden."));
}
