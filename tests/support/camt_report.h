#pragma once

#include <QByteArray>

namespace vt::test {

// A camt.052 report with the given entries, as the bank writes it (UTF-8 without byte-order mark).
inline QByteArray camtReport(const QByteArray& entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.052.001.02\">"
           "<BkToCstmrAcctRpt><GrpHdr><MsgId>1</MsgId></GrpHdr><Rpt><Id>R1</Id>" +
           entries + "</Rpt></BkToCstmrAcctRpt></Document>\n";
}

// One booked entry: the amount element, "CRDT" or "DBIT", the booking date, the bank's
// reference, the transaction details after the references and the additional information.
inline QByteArray camtEntry(const QByteArray& amount, const QByteArray& indicator,
                            const QByteArray& date, const QByteArray& ref,
                            const QByteArray& details, const QByteArray& info = "SEPA-UEBERWEISUNG",
                            const QByteArray& txId = "NOTPROVIDED")
{
    return "<Ntry>" + amount + "<CdtDbtInd>" + indicator + "</CdtDbtInd><BookgDt><Dt>" + date +
           "</Dt></BookgDt><AddtlNtryInf>" + info +
           "</AddtlNtryInf><NtryDtls><TxDtls><Refs><TxID>" + txId + "</TxID><Prtry><Ref>" + ref +
           "</Ref></Prtry></Refs>" + details + "</TxDtls></NtryDtls></Ntry>";
}

} // namespace vt::test
