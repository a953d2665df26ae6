/*
 * Supplies the texts, name rules and data-type lookups that the schema code shares. A type word is
 * turned into an index by FindDataType or DataTypeOf, and the other type functions read the table
 * row at that index. They expect 0 to 15, so the -1 of FindDataType must not reach them.
 */
#include "database/schema_types.h"

#include "base/text/string_utils.h"

#include <QCryptographicHash>

QString OpenResultMessage(TibDBOpenResult result)
{
    switch (result) {
    case iboNone:
        return {};
    case iboNewFile:
        return QStringLiteral("Datenbank wurde neu erzeugt");
    case iboChange:
        return QStringLiteral("Datenbank wurde angepasst");
    case iboOldExe:
        return QStringLiteral("Das Programm erfordert ein Update!");
    case iboNotExclusive:
        return QStringLiteral("Datenbank kann nur angepasst werden, wenn sie nicht von einem "
                              "anderem Programm genutzt wird");
    case iboUserPassword:
        return QStringLiteral("Ungültiger Nutzer bzw. Passwort");
    case iboConfigError:
        return QStringLiteral("Datenbankserver wurde nicht gefunden");
    case iboBadParam:
        return QStringLiteral("Parameterfehler(Datum)");
    }
    return {};
}

QString NormalizeDefName(const QString& name)
{
    // Trimming comes first, or outer blanks would turn into "_": " kunden nr " gives "KUNDEN_NR".
    QString result = name.trimmed();
    result.replace(QLatin1Char(' '), QLatin1Char('_'));
    return QuyUpperCase(result);
}

QString CutSqlName(const QString& name)
{
    if (name.size() <= MaxSqlNameLength)
        return name;
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1);
    // The 7 is "_" plus six hex digits from three hash bytes: 24 + 1 + 6 = 31. Another hash or
    // length would give existing database objects names the model no longer matches.
    return name.left(MaxSqlNameLength - 7) + QLatin1Char('_') +
           QString::fromLatin1(hash.left(3).toHex().toUpper());
}

namespace ddl {

namespace {

struct TypeInfo
{
    const char* word;
    bool size;
    bool scale;
};

// The row order has to follow DataTypeIndex: row 13 is VARCHAR because dtVarchar is 13.
constexpr TypeInfo Types[DataTypeCount] = {
    {"NONE", true, true},
    {"BLOB(BINAIRY)", true, false},
    {"BLOB(TEXT)", true, false},
    {"CHAR", true, false},
    {"DATE", false, false},
    {"DECIMAL", true, true},
    {"DOUBLE PRECISION", false, false},
    {"FLOAT", false, false},
    {"INTEGER", false, false},
    {"NUMERIC", true, true},
    {"SMALLINT", false, false},
    {"TIME", false, false},
    {"TIMESTAMP", false, false},
    {"VARCHAR", true, false},
    {"BIGINT", false, false},
    {"GUID", false, false},
};

} // namespace

QString DataTypeWord(int index)
{
    return QLatin1String(Types[index].word);
}

int FindDataType(const QString& word)
{
    for (int i = 0; i < DataTypeCount; ++i)
        if (word.compare(QLatin1String(Types[i].word), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int DataTypeOf(const QString& word)
{
    const int index = FindDataType(word);
    // An unknown word takes on the flags of NONE, so it accepts both size and scale.
    return index < 0 ? dtNone : index;
}

bool TypeTakesSize(int index)
{
    return Types[index].size;
}

bool TypeTakesScale(int index)
{
    return Types[index].scale;
}

} // namespace ddl
