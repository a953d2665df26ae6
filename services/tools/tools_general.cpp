/*
 * Stateless helpers that turn flags and codes into SQL text or captions, and one switch test that
 * counts only on a developer machine.
 */
#include "services/tools/tools_general.h"

#include "base/command_line.h"
#include "base/constant_tables.h"
#include "base/developer_flag.h"

#include <QStringList>

bool OhneErsteSchritte()
{
    return QuyIsMeinComputer() && QuyHasCmdLineSwitch(QStringLiteral("/OHNEERSTESCHRITTE"));
}

bool SameInt(int a, int b)
{
    return a == b;
}

QString ZahlartFilter(bool bar, bool ueberweisung, bool lastschrift)
{
    QStringList codes;
    if (bar)
        codes << QStringLiteral("\"B\"");
    if (ueberweisung)
        codes << QStringLiteral("\"E\"");
    if (lastschrift)
        codes << QStringLiteral("\"L\"");
    // The codes carry their own quotes, so join adds only the commas: cash and direct debit give
    // ("B","L").
    return QLatin1Char('(') + codes.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString GetEGEingabeArtBez(int art)
{
    for (const auto& kind : ParHisArten()) {
        if (kind.code == art)
            return kind.caption;
    }
    return {};
}
