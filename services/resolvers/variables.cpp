/*
 * Reads and writes numbered texts of addresses, institutions and groups, which lie in three tables
 * of the same shape. The typed routines turn their value into text and end in getText or setText,
 * which take the table and owner column from a VariableTable. Staff colours need additional
 * columns and so have their own statements, and SetKitaField writes to the institution row itself.
 * All of them replace the SQL of the caller's query, so a result still being read from it is lost.
 */
#include "services/resolvers/variables.h"

#include "base/color_names.h"
#include "base/dates/date_format.h"
#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/errors.h"
#include "base/text/format_settings.h"
#include "base/text/number_format.h"
#include "base/text/string_join.h"
#include "base/text/string_numbers.h"
#include "services/cache/object_colors.h"

#include <QRegularExpression>

namespace {

// One of the three variable tables: its name and the column of the owner's id.
struct VariableTable
{
    QString table;
    QString owner;
};

// These names are joined into SQL text, and the owner column also serves as parameter name in
// setText.
const VariableTable AdrV{QStringLiteral("VQ_ADR_V"), QStringLiteral("ADR_ID")};
const VariableTable KitaV{QStringLiteral("VQ_KITA_V"), QStringLiteral("KITA_ID")};
const VariableTable GruppeV{QStringLiteral("VQ_GRUPPEV"), QStringLiteral("GRUPPE_ID")};

// Only integers are inserted as values, so no quoting is needed: institution 7 and kind 11103 give
// "KITA_ID=7 AND ART_ID=11103".
QString condition(const VariableTable& t, int ownerId, int art)
{
    return t.owner + u'=' + QString::number(ownerId) + QStringLiteral(" AND ART_ID=") +
           QString::number(art);
}

// Runs the lookup of the row; true when it exists. The query stays on it.
bool selectRow(fb::Query& query, const VariableTable& t, int ownerId, int art)
{
    QuyExecSQL(query, QStringLiteral("SELECT * FROM ") + t.table + QStringLiteral(" WHERE ") +
                          condition(t, ownerId, art));
    return !query.eof();
}

// A missing row and a row with an empty BEZ give the same empty text. The query is closed in both
// cases.
void getText(fb::Query& query, const VariableTable& t, int ownerId, QString& text, int art)
{
    text = selectRow(query, t, ownerId, art) ? query.fieldByName(QStringLiteral("BEZ")).asString()
                                             : QString();
    query.close();
}

// Stores the trimmed text: " 88 " is kept as "88", while "   " deletes the row, so a blank text is
// not stored. Otherwise the lookup decides between UPDATE and INSERT, which avoids a second row
// for the same owner and kind.
void setText(fb::Query& query, const VariableTable& t, int ownerId, const QString& text, int art)
{
    const QString value = text.trimmed();
    if (value.isEmpty()) {
        QuyExecSQL(query, QStringLiteral("DELETE FROM ") + t.table + QStringLiteral(" WHERE ") +
                              condition(t, ownerId, art));
        return;
    }
    const QString o = t.owner;
    if (selectRow(query, t, ownerId, art))
        QuySetSQL(query, QStringLiteral("UPDATE ") + t.table +
                             QStringLiteral(" SET   BEZ = :BEZ WHERE ") + o +
                             QStringLiteral(" =:") + o + QStringLiteral(" AND ART_ID = :ART_ID"));
    else
        QuySetSQL(query, QStringLiteral("INSERT INTO ") + t.table + QStringLiteral(" ( ") + o +
                             QStringLiteral(",  ART_ID,  BEZ) VALUES  (:") + o +
                             QStringLiteral(", :ART_ID, :BEZ)"));
    // Both statements use the same three parameter names, so one binding serves either branch.
    QuySetParamIntValue(query, o, ownerId);
    QuySetParamIntValue(query, QStringLiteral("ART_ID"), art);
    QuySetParamStr(query, QStringLiteral("BEZ"), value);
    QuyExecQuery(query);
}

// False is written as "N" and not as a blank, which would delete the row; a stored no thus stays
// distinct from no entry.
QString jn(bool value)
{
    return value ? QStringLiteral("J") : QStringLiteral("N");
}

// Starts from a text with a dot and swaps in the configured decimal separator: "12.5" becomes
// "12,5" where that is a comma.
QString currencyText(Currency value)
{
    QString text = QuyCurrToDotStr(value);
    text.replace(QLatin1Char('.'), formatSettings().decimalSeparator);
    return text;
}

} // namespace

void GetAdrV(fb::Query& query, int adrId, QString& text, int art)
{
    getText(query, AdrV, adrId, text, art);
}

int GetAdrVInt(fb::Query& query, int adrId, int art)
{
    QString text;
    GetAdrV(query, adrId, text, art);
    return QuyStrToIntDef(text, 0);
}

void SetAdrV(fb::Query& query, int adrId, const QString& text, int art)
{
    setText(query, AdrV, adrId, text, art);
}

void SetAdrVInt(fb::Query& query, int adrId, int value, int art)
{
    SetAdrV(query, adrId, QString::number(value), art);
}

// Mind the order: the parameters take the text colour first, while BEZ names the background first.
// HGFARBE receives the background and VGFARBE the text colour.
void SetAdrVFarbe(fb::Query& query, int adrId, int textColor, int backgroundColor, int art)
{
    if (selectRow(query, AdrV, adrId, art)) {
        QuySetSQL(query, QStringLiteral("UPDATE VQ_ADR_V SET   BEZ = :BEZ,  HGFARBE = :HGFARBE,  "
                                        "VGFARBE = :VGFARBE WHERE ADR_ID =:ADR_ID AND ART_ID = "
                                        ":ART_ID"));
    } else {
        QuySetSQL(query, QStringLiteral("INSERT INTO VQ_ADR_V ( ADR_ID,  ART_ID,  BEZ,  MEM,  "
                                        "HGFARBE,  VGFARBE) VALUES  (:ADR_ID, :ART_ID, :BEZ, "
                                        ":MEM, :HGFARBE, :VGFARBE)"));
        // Only the INSERT has a MEM parameter; it is cleared so that a new row starts without a
        // memo. The UPDATE does not mention MEM and so preserves an existing one.
        query.param(QStringLiteral("MEM")).clear();
    }
    QuySetParamIntValue(query, QStringLiteral("ADR_ID"), adrId);
    QuySetParamIntValue(query, QStringLiteral("ART_ID"), art);
    QuySetParamStr(query, QStringLiteral("BEZ"),
                   QuyColorToString(backgroundColor) + u';' + QuyColorToString(textColor) + u';');
    QuySetParamIntValue(query, QStringLiteral("HGFARBE"), backgroundColor);
    QuySetParamIntValue(query, QStringLiteral("VGFARBE"), textColor);
    QuyExecQuery(query);
}

// Collects the colours of all matching staff first and hands them over in one call; without a
// match the list handed over is empty.
void LoadMitarbeiterFarben(fb::Query& query, int kitaId)
{
    // The test on A.ART also drops variables whose address row is missing, since the LEFT JOIN
    // leaves A.ART as NULL there.
    QString where = QStringLiteral("V.ART_ID=:ART_ID AND A.ART=\"M\"");
    if (kitaId != 0)
        where = QuySqlAnd(where, QStringLiteral("A.KITA_ID=:KITA_ID"));
    QuyExecSQL(query,
               QStringLiteral("SELECT V.ADR_ID, V.HGFARBE, V.VGFARBE FROM VQ_ADR_V V  LEFT JOIN "
                              "VQ_ADR A ON A.ID=V.ADR_ID  WHERE ") +
                   where + QStringLiteral(" ORDER BY V.ADR_ID"),
               {{"ART_ID", kAdrVMitarbeiterFarbe}, {"KITA_ID", kitaId}});
    QList<ObjectColor> colors;
    for (; !query.eof(); query.next())
        colors.append({query.fieldByName(QStringLiteral("ADR_ID")).asInteger(),
                       query.fieldByName(QStringLiteral("HGFARBE")).asInteger(),
                       query.fieldByName(QStringLiteral("VGFARBE")).asInteger()});
    query.close();
    objectColors().setColors(ObjectColors::Kind::Mitarbeiter, std::move(colors));
}

void GetKitaV(fb::Query& query, int kitaId, QString& text, int art)
{
    getText(query, KitaV, kitaId, text, art);
}

// The default covers a missing row as well as a text that is no number; a stored "0" is a number
// and returns 0, not the default.
int GetKitaVInt(fb::Query& query, int kitaId, int defaultValue, int art)
{
    QString text;
    GetKitaV(query, kitaId, text, art);
    return QuyStrToIntDef(text, defaultValue);
}

void SetKitaV(fb::Query& query, int kitaId, const QString& text, int art)
{
    setText(query, KitaV, kitaId, text, art);
}

void SetKitaVInt(fb::Query& query, int kitaId, int value, int art)
{
    SetKitaV(query, kitaId, QString::number(value), art);
}

void SetKitaVBool(fb::Query& query, int kitaId, bool value, int art)
{
    SetKitaV(query, kitaId, jn(value), art);
}

void SetKitaVCurr(fb::Query& query, int kitaId, Currency value, int art)
{
    SetKitaV(query, kitaId, currencyText(value), art);
}

void SetKitaVDate(fb::Query& query, int kitaId, TDateTime value, int art)
{
    SetKitaV(query, kitaId, QuyDateToStr(value), art);
}

void SetKitaField(fb::Query& query, int kitaId, int value, const QString& fieldName)
{
    // The name becomes SQL text, so it must be a plain column name.
    static const QRegularExpression column(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,30}$"));
    // Accepts a letter followed by up to 30 letters, digits or underscores. "GRUPPE_ID" passes,
    // while "A=1" or an empty name throws before any SQL is set.
    if (!column.match(fieldName).hasMatch())
        throw QuyException(QStringLiteral("Ungültiger Feldname: ") + fieldName);
    QuySetSQL(query, QStringLiteral("UPDATE VQ_KITA SET ") + fieldName + QStringLiteral(" = :") +
                         fieldName + QStringLiteral(" WHERE ID =:ID"));
    // The value goes through QuySetParamInt, which turns 0 into NULL; the id is bound by the
    // routine used for plain values. An id without a row changes nothing and raises no error here.
    QuySetParamInt(query, fieldName, value);
    QuySetParamIntValue(query, QStringLiteral("ID"), kitaId);
    QuyExecQuery(query);
}

void SetGruppeV(fb::Query& query, int gruppeId, const QString& text, int art)
{
    // The flag and amount variants pass through here too, so this one check keeps group 0 out of
    // the table for all three.
    if (gruppeId != 0)
        setText(query, GruppeV, gruppeId, text, art);
}

void SetGruppeVBool(fb::Query& query, int gruppeId, bool value, int art)
{
    SetGruppeV(query, gruppeId, jn(value), art);
}

void SetGruppeVCurr(fb::Query& query, int gruppeId, Currency value, int art)
{
    SetGruppeV(query, gruppeId, currencyText(value), art);
}

void SetDemoKitaVariablen(fb::Query& query, int kitaId, int nummer)
{
    struct Row
    {
        int art;
        const char* value;
    };
    // Kept as texts because leading zeros matter: "01" and "0645" would become "1" and "645" if
    // they went through SetKitaVInt.
    static constexpr Row rows[] = {
        {11101, "12345678"}, {11102, "123456"}, {11103, "01"}, {11104, "01"}, {11105, "N"},
        {11106, "N"},        {11107, "N"},      {11108, "N"},  {11109, "N"},  {11110, "88"},
        {11111, "6"},        {11112, "N"},      {11113, "99"}, {11501, "J"},  {11502, "0645"},
        {11503, "J"},        {11504, "1815"},
    };
    // The caller's number goes under kind 11099, apart from the fixed rows. Running this again
    // overwrites the same kinds and adds no rows.
    SetKitaVInt(query, kitaId, nummer, 11099);
    for (const Row& row : rows)
        SetKitaV(query, kitaId, QString::fromLatin1(row.value), row.art);
}
