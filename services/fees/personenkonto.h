#pragma once

#include <QString>

// Person accounts of households: the next free number of the generator, formatted by the mode
// (four to seven digits or a check digit), grouping and mask of the settings.
namespace person_accounts {

void NewPersonenkonto(int formatMode, const QString& maske, QString& konto, int gruppierung,
                      int bis, int von);
void FormatPersonenkonto(int formatMode, qint64 number, QString& text, int gruppierung,
                         const QString& maske);

} // namespace person_accounts
