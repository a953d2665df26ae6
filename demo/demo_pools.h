#pragma once

#include <QString>

// The small fixed pools that demo names, addresses, bank codes and colours come from. Each pool
// rotates from its own position, so consecutive families and staff differ; the positions start
// at random places (from the fixed seed when there is one).

struct TdemoAdr_Record
{
    QString Street;
    QString Town;
    QString PostCode;
    QString AreaCode;
};

struct TdemoVornamen_Record
{
    QString FirstName;
    QString Sex; // "M" or "W"
};

struct TdemoBLZ_Record
{
    QString BankCode;
    QString BankName;
};

// The next address; its street carries the next house number (counted over all addresses).
TdemoAdr_Record NextDemoAdr();
// Surnames rotate backwards.
QString NextDemoSurname();
TdemoVornamen_Record NextDemoVorname();
// The next first name of that sex; the records of the other sex passed on the way are used up.
QString NextDemoVornameW();
QString NextDemoVornameM();
QString NextDemoBLZ();
// A colour as a 32-bit value, bytes blue-green-red from the high end.
int NextDemoColor();
// Country code, check digits and the account padded with zeros to 17 ("CH"), 18 ("DE") or 30
// digits. A lower-case code pads like the upper-case one and stays as given.
QString DemoIban(const QString& country, qint64 account);

// Puts every pool at a random position and the house number back to 0.
void PlaceDemoPools();

// The sizes, for tests.
int DemoSurnameCount();
int DemoVornameCount();
