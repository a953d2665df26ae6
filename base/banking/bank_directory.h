#pragma once

#include <QString>
#include <span>

// The German bank-code directory of the Deutsche Bundesbank as of the build: the rows that name
// a BIC, in directory order (a bank's main office before its branches). The table is generated
// from the directory file when the program is built.

struct QuyBankDirectoryEntry
{
    const char* bankCode;    // 8 digits
    const char* bic;         // 8 or 11 characters
    const char* checkMethod; // 2 characters
    const char* shortName;   // UTF-8, at most 27 characters
    int recordNo;
};

std::span<const QuyBankDirectoryEntry> QuyBankDirectory();
// The first row whose bank code equals the text exactly (no trimming); nullptr when none does.
const QuyBankDirectoryEntry* QuyFindBankCode(const QString& bankCode);
// Whether any row names the BIC, compared trimmed and ignoring case.
bool QuyIsKnownBic(const QString& bic);
