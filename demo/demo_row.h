#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "base/fb/query.h"

#include <QString>
#include <QStringList>
#include <map>
#include <memory>

namespace fb {
class Transaction;
}
class TQuyTacho;

// One new row of a demo table. The statement names every column of the table as the schema
// lists it, each bound as a parameter: a column nobody sets is NULL, or its schema default
// where it has one (a NULL would break a NOT NULL column with a default). The setters keep the
// program's NULL rules (a blank text, an id 0, a day 0 are NULL; the value setters keep 0). The
// id comes from the table's generator; the recorded-at columns get the moment of begin() and
// the recorded-by columns the demo user unless a setter wrote them. Nothing is committed.
class DemoRow
{
public:
    void setInt(const char* column, int value);      // 0 is NULL
    void setIntValue(const char* column, int value); // 0 stays 0
    // Cut to maxLength, else to the column's size.
    // A text longer than its column is an internal error, unless a length to cut to is given;
    // ToColumn cuts to the column's size.
    static constexpr int ToColumn = -1;
    void setStr(const char* column, const QString& text, int maxLength = 0);
    void setDate(const char* column, TDateTime value);      // not after day 0 is NULL
    void setDateValue(const char* column, TDateTime value); // day 0 too
    void setCurr(const char* column, Currency value);       // always a value
    void setJN(const char* column, bool value);
    // Always the text, an empty one too.
    void setText(const char* column, const QString& text);
    void setNull(const char* column);

    // Draws the id now, for values built from it; insert() then uses it.
    int reserveId();
    // The row takes this id instead of one from the generator.
    void useId(int id);

    // Executes; the new id (0 for a table without ID).
    int insert();

private:
    friend class DemoRowWriter;
    struct Statement;
    explicit DemoRow(Statement& statement) : statement_(statement) {}
    // A text too long for its column is the writer's fault, named before the engine refuses it.
    void checkLength(const QString& column, const QString& text) const;
    Statement& statement_;
};

// The prepared statements of the demo tables, one per table for the life of the writer.
class DemoRowWriter
{
public:
    explicit DemoRowWriter(fb::Transaction& transaction);
    ~DemoRowWriter();

    void setUser(int userId) { userId_ = userId; }
    void setProgress(TQuyTacho* tacho) { tacho_ = tacho; }

    enum class Step
    {
        No,
        Yes // the row advances the progress by one
    };
    // A fresh row of the table (an upper-case schema name).
    DemoRow begin(const QString& table, Step step = Step::No);

    // The columns of a table as the schema lists them; empty for an unknown table.
    static QStringList columnsOf(const QString& table);
    // The characters a text column holds; 0 for any other column.
    static int columnSize(const QString& table, const QString& column);
    // A text of any length (a text blob).
    static bool isMemo(const QString& table, const QString& column);

private:
    fb::Transaction& transaction_;
    std::map<QString, std::unique_ptr<DemoRow::Statement>> statements_;
    int userId_ = 0;
    TQuyTacho* tacho_ = nullptr;
};
