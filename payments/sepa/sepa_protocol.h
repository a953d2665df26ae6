#pragma once

#include "payments/sepa/sepa_record.h"

#include <QString>

// The protocol of a SEPA run in the record's memo; without a memo the lines are left out, but
// an error still counts.
class SEPAProtocol
{
public:
    explicit SEPAProtocol(TSEPARecord& record) : r_(record) {}

    void setColumns(const QString& widths, const QString& alignments);
    void title(const QString& text);
    void line(const QString& text);
    void row(const QString& name, const QString& amount);
    void singleRule();
    void doubleRule();
    // "FEHLER: " and the text; raises the record's error count.
    void error(const QString& text);

private:
    TSEPARecord& r_;
};
