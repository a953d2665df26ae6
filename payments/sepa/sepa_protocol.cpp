/*
 * Passes each part of a run's protocol on to the memo of the run record, while errors are also
 * counted in the record.
 */
#include "payments/sepa/sepa_protocol.h"

#include "framework/controls/quy_memo.h"

void SEPAProtocol::setColumns(const QString& widths, const QString& alignments)
{
    if (r_.Protokoll)
        r_.Protokoll->SetColumns(widths, alignments);
}

void SEPAProtocol::title(const QString& text)
{
    if (r_.Protokoll)
        r_.Protokoll->AddTitle(text);
}

void SEPAProtocol::line(const QString& text)
{
    if (r_.Protokoll)
        r_.Protokoll->AddParagraph(text);
}

void SEPAProtocol::row(const QString& name, const QString& amount)
{
    if (r_.Protokoll)
        r_.Protokoll->AddRow2(name, amount);
}

void SEPAProtocol::singleRule()
{
    if (r_.Protokoll)
        r_.Protokoll->AddSingleRule();
}

void SEPAProtocol::doubleRule()
{
    if (r_.Protokoll)
        r_.Protokoll->AddDoubleRule();
}

void SEPAProtocol::error(const QString& text)
{
    // Counted before the memo is looked at; WriteSEPAFile compares the count before and after
    // adding payments.
    ++r_.Fehler;
    line(QStringLiteral("FEHLER: ") + text);
}
