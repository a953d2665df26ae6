/*
 * Keeps one process-wide developer flag and sets the program's formats. The flag stays unset until
 * QuyInitSystem() or the first query reads it; from then on the stored answer is returned without
 * looking at the disk, unless QuyInitSystem() reads it anew or QuySetMeinComputer() replaces it.
 */
#include "base/developer_flag.h"

#include "base/command_line.h"
#include "base/file_utils.h"
#include "base/text/format_settings.h"
#include "base/text/string_numbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace {

std::optional<bool> developerFlag;

bool readDeveloperFlag()
{
    if (!QFileInfo::exists(QDir::homePath() + QStringLiteral("/.vaxo-entwickler")))
        return false;
    // With the marker file present the default true turns the flag on; the command line is needed
    // just to turn it off.
    return QuyStrToBoolDef(QuyCmdLineValue(QStringLiteral("/ISMEINCOMPUTER=")), true);
}

} // namespace

void QuyInitSystem()
{
    FormatSettings settings = formatSettings();
    settings.shortDateFormat = QStringLiteral("dd.mm.yyyy");
    settings.dateSeparator = QLatin1Char('.');
    setFormatSettings(settings);

    developerFlag = readDeveloperFlag();
    if (*developerFlag)
        QFile::remove(QuyLogFileName());
}

bool QuyIsMeinComputer()
{
    if (!developerFlag)
        developerFlag = readDeveloperFlag();
    return *developerFlag;
}

void QuySetMeinComputer(bool on)
{
    developerFlag = on;
}

void QuySetGermanFormats()
{
    // The current settings are copied, changed and set back whole, so the ones not named here keep
    // their values.
    FormatSettings settings = formatSettings();
    settings.currencyString = QStringLiteral("€");
    settings.currencyFormat = 0; // "€1"
    settings.negCurrFormat = 0;  // "(€1)"
    settings.currencyDecimals = 2;
    settings.thousandSeparator = QLatin1Char('.');
    settings.decimalSeparator = QLatin1Char(',');
    settings.dateSeparator = QLatin1Char('.');
    settings.shortDateFormat = QStringLiteral("dd.mm.yyyy");
    settings.longDateFormat = QStringLiteral("dd.mm.yyyy");
    settings.timeSeparator = QLatin1Char(':');
    settings.timeAMString.clear();
    settings.timePMString.clear();
    settings.shortTimeFormat = QStringLiteral("hh:nn");
    settings.longTimeFormat = QStringLiteral("hh:nn:ss");
    setFormatSettings(settings);
}
