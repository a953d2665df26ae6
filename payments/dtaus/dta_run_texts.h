#pragma once

#include <QString>

// The rules that frame the blocks of the DTAUS run protocol.
inline QString DTADoubleRule()
{
    return QStringLiteral("# ") + QString(72, QLatin1Char('='));
}
inline QString DTASingleRule()
{
    return QStringLiteral("# ") + QString(72, QLatin1Char('-'));
}
