#pragma once

#include "base/errors.h"

#include <QFlags>
#include <QString>

// Enumerations, codes and messages shared by the schema model, the DDL generator and the binding.

// Outcome of opening a database through the schema component.
enum TibDBOpenResult : quint8
{
    iboNone = 0,
    iboNewFile = 1,
    iboChange = 2,
    iboOldExe = 3,
    iboNotExclusive = 4,
    iboUserPassword = 5,
    iboConfigError = 6,
    iboBadParam = 7,
};

// The message that goes with an outcome (empty for iboNone).
QString OpenResultMessage(TibDBOpenResult result);

// Kind codes of the schema items; each ties a collection to the system table that lists the
// existing objects of that kind.
enum class TIBItemKind : int
{
    Generator = 0,
    Domain = 1,
    Procedure = 2,
    Table = 3,
    Field = 4,
    Index = 5,
    ForeignKey = 6,
    Trigger = 7,
    Exception = 8,
    External = 9,
    User = 10,
    View = 11,
    DBTrigger = 12,
};

enum class THistoryMode
{
    hmNone,
    hmCopy,
    hmCompareCopy
};

enum class TibForeignKeyAction
{
    ibfkaNo_Action,
    ibfkaCascade,
    ibfkaSet_Default,
    ibfkaSet_Null
};

enum class TibTriggerTyp
{
    ibtpBefore,
    ibtpAfter
};

enum TibTriggerAction
{
    ibtaInsert = 1,
    ibtaUpdate = 2,
    ibtaDelete = 4
};
Q_DECLARE_FLAGS(TibTriggerActions, TibTriggerAction)
Q_DECLARE_OPERATORS_FOR_FLAGS(TibTriggerActions)

enum class TTableTyp
{
    ttPersistent,
    ttGlobalTemporyTableTransaction, // rows live for a transaction
    ttGlobalTemporyTableConnection,  // rows live for a connection
};

enum class TibDBTriggerTYP
{
    ttConnect,
    ttDisconnect,
    ttTransactionStart,
    ttTransactionCommit,
    ttTransactionRollback,
};

enum class TibParameterType
{
    BY_REFERENCE,
    BY_VALUE,
    FREE_IT
};

// The failed open: the outcome's message and code.
class EZymIBDefException : public QuyException
{
public:
    explicit EZymIBDefException(TibDBOpenResult result)
        : QuyException(OpenResultMessage(result)), code_(result)
    {
    }

    quint8 code() const { return code_; }

private:
    quint8 code_;
};

// Firebird limits every SQL name to 31 characters.
constexpr int MaxSqlNameLength = 31;

// A schema name as the model stores it: trimmed, blanks replaced by "_", upper case.
QString NormalizeDefName(const QString& name);

// A derived SQL name cut to 31 characters. A longer name keeps its first 24 characters and gets
// "_" and six hex digits of a hash of the whole name, so the same name always gives the same
// cut and two long names with the same beginning still differ.
QString CutSqlName(const QString& name);

// The shared table of the 16 data-type words. The index is what the engine compares; a word
// outside the table counts as 0 (NONE).
namespace ddl {

enum DataTypeIndex
{
    dtNone = 0,
    dtBlobBinary = 1,
    dtBlobText = 2,
    dtChar = 3,
    dtDate = 4,
    dtDecimal = 5,
    dtDoublePrecision = 6,
    dtFloat = 7,
    dtInteger = 8,
    dtNumeric = 9,
    dtSmallint = 10,
    dtTime = 11,
    dtTimestamp = 12,
    dtVarchar = 13,
    dtBigint = 14,
    dtGuid = 15,
};

constexpr int DataTypeCount = 16;

QString DataTypeWord(int index);
// Case-insensitive; -1 for a word outside the table.
int FindDataType(const QString& word);
// As FindDataType, but a word outside the table counts as NONE.
int DataTypeOf(const QString& word);
bool TypeTakesSize(int index);
bool TypeTakesScale(int index);

} // namespace ddl
