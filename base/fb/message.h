#pragma once

#include "base/fb/field_def.h"
#include "base/fb/value.h"

#include <QByteArray>
#include <QList>
#include <firebird/Interface.h>
#include <vector>

namespace fb {

// The input message of a statement, built from parameter values. Each value is sent in its own
// type (text as UTF8, amounts as scaled 64-bit numbers, dates as timestamps) and the engine
// converts it to the column's type; texts and bytes for blob parameters become blobs.
class InputMessage
{
public:
    InputMessage() = default;
    ~InputMessage();
    InputMessage(const InputMessage&) = delete;
    InputMessage& operator=(const InputMessage&) = delete;

    // The message layout is built again only when the values' types differ from the last call.
    void build(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
               Firebird::IMessageMetadata* described, const QList<Value>& values);
    void reset();
    Firebird::IMessageMetadata* metadata() const { return metadata_; }
    unsigned char* buffer() { return reinterpret_cast<unsigned char*>(buffer_.data()); }

private:
    Firebird::IMessageMetadata* metadata_ = nullptr;
    QByteArray buffer_;
    std::vector<quint64> layout_; // type, length, scale and character set of each value
};

// The output message of a statement: the field descriptions of its columns, and the reading of
// one row into values (blobs are read whole).
class OutputMessage
{
public:
    OutputMessage() = default;
    ~OutputMessage();
    OutputMessage(const OutputMessage&) = delete;
    OutputMessage& operator=(const OutputMessage&) = delete;

    // Takes a reference of its own on the metadata.
    void setMetadata(Firebird::IMessageMetadata* metadata);
    void reset();
    const std::vector<FieldDef>& fieldDefs() const { return defs_; }
    Firebird::IMessageMetadata* metadata() const { return metadata_; }
    unsigned char* buffer() { return reinterpret_cast<unsigned char*>(buffer_.data()); }
    std::vector<Value> read(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction);

private:
    struct Slot
    {
        unsigned offset, nullOffset, type, length;
        int scale;
    };

    Firebird::IMessageMetadata* metadata_ = nullptr;
    QByteArray buffer_;
    std::vector<FieldDef> defs_;
    std::vector<Slot> slots_;
};

} // namespace fb
