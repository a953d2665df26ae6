#pragma once

// Private to the access layer: the message buffers between values and the engine.

#include "base/fb/field_def.h"
#include "base/fb/value.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringDecoder>
#include <firebird/Interface.h>
#include <functional>
#include <optional>
#include <vector>

namespace fb {

// The input message of a statement, built from parameter values. Each value is sent in its own
// type (text as UTF8, amounts as scaled 64-bit numbers, dates as timestamps) and the engine
// converts it to the column's type; texts and bytes for blob parameters become blobs. Whole
// numbers and amounts that fit an integer or NUMERIC parameter exactly go in its own type and
// scale, so the engine has nothing to convert. The statement's parameters are described once;
// layout and buffer are kept from row to row while the values keep their types.
class InputMessage
{
public:
    InputMessage() = default;
    ~InputMessage();
    InputMessage(const InputMessage&) = delete;
    InputMessage& operator=(const InputMessage&) = delete;

    // Takes a reference of its own on the statement's input description.
    void describe(Firebird::IMessageMetadata* described);
    // One value per parameter position.
    void build(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
               const std::vector<const Value*>& values);
    void reset();
    Firebird::IMessageMetadata* metadata() const { return metadata_; }
    unsigned char* buffer() { return reinterpret_cast<unsigned char*>(buffer_.data()); }

    // The engine type a value is sent as, and its bytes for text-like types.
    struct Sent
    {
        unsigned type = 0;
        unsigned length = 0;
        int scale = 0;
        unsigned charset = 0;
        qint64 number = 0; // a whole number or amount at the scale above
        QByteArray bytes;  // text, binary data or blob content
        bool blob = false;
        bool direct = false; // text written into the buffer straight from the value
    };

private:
    struct Described
    {
        unsigned type, charset, length;
        int scale;
    };
    struct Slot
    {
        unsigned offset, nullOffset;
    };
    void buildLayout();

    Firebird::IMessageMetadata* described_ = nullptr;
    std::vector<Described> params_;
    Firebird::IMessageMetadata* metadata_ = nullptr;
    std::vector<Sent> sent_;
    std::vector<quint64> layout_; // type, length, scale and character set of each value
    std::vector<quint64> nextLayout_;
    std::vector<Slot> slots_;
    QByteArray buffer_;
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
    // The row in the buffer, into the given vector (its storage is reused). Blobs on request
    // are left in the engine, their values NULL, for readBlobSegments.
    void read(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
              std::vector<Value>& row, bool blobsOnRequest = false);
    // The blob id of the row in the buffer; nullopt for NULL or a column that is no blob.
    std::optional<ISC_QUAD> blobId(size_t index) const;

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
    // Stateless, as QString::fromUtf8 decodes: a broken sequence at the end is replaced.
    QStringDecoder decoder_{QStringDecoder::Utf8, QStringConverter::Flag::Stateless};
};

// Hands the blob to segment piece by piece, never holding it whole.
void readBlobSegments(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
                      ISC_QUAD id, const std::function<void(QByteArrayView)>& segment);

} // namespace fb
