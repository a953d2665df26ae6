#pragma once

#include "base/fb/value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace fb {

// A statement's named parameter.
class Param
{
public:
    explicit Param(QString name) : name_(std::move(name)) {}

    const QString& name() const { return name_; }
    const Value& value() const { return value_; }
    bool isNull() const { return value_.isNull(); }
    // A secret value (a password, a key) is traced as "***"; the mark stays with the name.
    bool isSecret() const { return secret_; }
    void setSecret(bool secret) { secret_ = secret; }

    void setValue(const Value& value) { value_ = value; }
    void clear() { value_ = Value(); }
    void setAsString(const QString& v) { value_ = v; }
    void setAsInteger(qint64 v) { value_ = v; }
    void setAsDouble(double v) { value_ = v; }
    void setAsCurrency(Currency v) { value_ = v; }
    void setAsDateTime(TDateTime v) { value_ = v; }
    void setAsBytes(const QByteArray& v) { value_ = v; }
    void setAsGuid(const QUuid& v) { value_ = v; }

private:
    QString name_;
    Value value_;
    bool secret_ = false;
};

// The named parameters of a statement in their order of first appearance. A parameter stays at
// its place until the names are replaced, so a statement run row after row may keep a reference
// to each of its parameters instead of looking the name up for every row.
class ParamList
{
public:
    int count() const { return int(params_.size()); }
    Param& at(int index) { return params_[size_t(index)]; }
    const Param& at(int index) const { return params_[size_t(index)]; }
    int indexOf(const QString& name) const;
    Param* find(const QString& name);
    // Throws fb::Error "Parameter NAME nicht gefunden" for an unknown name.
    Param& byName(const QString& name);
    // Replaces the names; values and secret marks of names that stay are kept.
    void setNames(const QStringList& names);
    // The value as traces show it: "***" for a secret, and for WERT beside a NAME that holds a
    // secret name (a settings row); else its text (empty for NULL).
    QString tracedValue(int index) const;
    // "NAME = value" per parameter, each followed by CR LF.
    QString trace() const;

private:
    std::vector<Param> params_;
};

// A statement with ":NAME" parameters turned into the engine's positional "?" form. Names are
// upper-cased; a name used twice gets two positions. Text in quotes and comments is left alone,
// and so is the body of an EXECUTE BLOCK, whose ":NAME"s are the block's own variables.
struct ParsedSql
{
    QString sql;
    QStringList names;        // distinct names, in order of first appearance
    QList<int> positionNames; // per "?" position, the index into names
};

ParsedSql parseNamedParams(const QString& sql);

} // namespace fb
