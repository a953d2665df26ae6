/*
 * Keeps count of what happens to the turnovers during an import and turns it into the text of the
 * closing box. The counters only grow, so Clear has to come before each import.
 */
#include "cashbook/import/import_report.h"

#include <QFileInfo>

namespace {

QString counted(int count, const char* one, const char* many)
{
    // Only 1 takes the singular; 0 gives "0 Umsätze übernommen".
    return QString::number(count) + u' ' + QString::fromUtf8(count == 1 ? one : many);
}

} // namespace

void TQivImportBericht::Clear()
{
    *this = TQivImportBericht();
}

void TQivImportBericht::Uebersprungen(const QString& grund)
{
    // A linear search keeps the reasons in the order they came up, which Text relies on.
    for (auto& [text, count] : gruende_)
        if (text == grund) {
            ++count;
            return;
        }
    gruende_.append({grund, 1});
}

void TQivImportBericht::Hinweis(const QString& text)
{
    if (!hinweise_.contains(text))
        hinweise_.append(text);
}

int TQivImportBericht::uebersprungen() const
{
    int sum = 0;
    for (const auto& grund : gruende_)
        sum += grund.second;
    return sum;
}

QString TQivImportBericht::Text(const QString& datei) const
{
    QStringList lines{QStringLiteral("Import aus ") + QFileInfo(datei).fileName() + u':',
                      counted(uebernommen_, "Umsatz übernommen", "Umsätze übernommen")};
    if (doppelt_ > 0)
        lines.append(counted(doppelt_, "Umsatz war schon gebucht und wurde ausgelassen",
                             "Umsätze waren schon gebucht und wurden ausgelassen"));
    if (const int skipped = uebersprungen()) {
        lines.append(counted(skipped, "Umsatz übersprungen:", "Umsätze übersprungen:"));
        for (const auto& [grund, count] : gruende_)
            lines.append(QStringLiteral("   ") + QString::number(count) + u' ' + grund);
    }
    // The empty string puts a blank line before the remarks.
    if (!hinweise_.isEmpty())
        lines << QString() << hinweise_;
    // Lines are parted by a carriage return, as in the program's other box texts.
    return lines.join(u'\r');
}
