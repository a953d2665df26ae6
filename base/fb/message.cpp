/*
 * Moves values between Value objects and the raw message buffers of Firebird statements. For
 * input, describe comes first and records the parameters; each build then picks a form per value,
 * makes a new layout only when the forms differ from the last ones, and writes the values at the
 * offsets in slots_. For output, setMetadata prepares the definitions and the buffer, and read
 * turns the bytes of a fetched row into values. A message holds only the id of a blob, so the
 * contents are written or read separately through the attachment and transaction.
 */
#include "base/fb/message_p.h"
#include "base/fb/status_p.h"

#include <QStringEncoder>
#include <cstdlib>
#include <cstring>
#include <ibase.h>
#include <limits>
#include <optional>

namespace fb {

namespace {

constexpr unsigned CharsetOctets = 1;
constexpr unsigned CharsetUtf8 = 4;
constexpr int BytesPerUtf8Char = 4;
// 30.12.1899, the program's day zero, counted from 17.11.1858, the engine's day zero.
constexpr qint64 EngineDayOfProgramZero = 15018;
// The engine counts time in ten-thousandths of a second, so one second is 1000 ms or 10000 ticks.
constexpr qint64 TicksPerMsec = 10;

// Day 0 at one second past midnight becomes date 15018 and time 10000. fromEngineTimestamp is the
// way back.
ISC_TIMESTAMP toTimestamp(TDateTime v)
{
    ISC_TIMESTAMP ts;
    ts.timestamp_date = ISC_DATE(v.dayNumber() + EngineDayOfProgramZero);
    ts.timestamp_time = ISC_TIME(v.msecsOfDay() * TicksPerMsec);
    return ts;
}

TDateTime fromEngineDate(ISC_DATE date)
{
    return TDateTime(double(date - EngineDayOfProgramZero));
}

// The division drops what is finer than a millisecond: 12345 ticks give 1234 ms.
TDateTime fromEngineTime(ISC_TIME time)
{
    return TDateTime::fromMSecsOfDay(time / TicksPerMsec);
}

TDateTime fromEngineTimestamp(const ISC_TIMESTAMP& ts)
{
    return TDateTime::combine(fromEngineDate(ts.timestamp_date).value(),
                              fromEngineTime(ts.timestamp_time).value());
}

FieldDef describe(Firebird::IMessageMetadata* meta, unsigned i, Status& status)
{
    FieldDef def;
    def.name = QString::fromUtf8(meta->getAlias(status.get(), i));
    def.relation = QString::fromUtf8(meta->getRelation(status.get(), i));
    def.column = QString::fromUtf8(meta->getField(status.get(), i));
    def.required = !meta->isNullable(status.get(), i);
    const unsigned type = meta->getType(status.get(), i);
    const int scale = meta->getScale(status.get(), i);
    const unsigned length = meta->getLength(status.get(), i);
    const unsigned charset = meta->getCharSet(status.get(), i);
    const int subType = meta->getSubType(status.get(), i);
    status.check();
    switch (type) {
    case SQL_TEXT:
        // Text in the OCTETS set is raw bytes. The length alone tells a Guid from other bytes, so
        // any such CHAR of 16 bytes is read as a Guid.
        def.type = charset != CharsetOctets ? FieldType::FixedChar
                   : length == 16           ? FieldType::Guid
                                            : FieldType::Bytes;
        // The engine reports the length in bytes, with four for each UTF-8 character: a CHAR(20)
        // in UTF-8 comes as 80 and gets size 20. In other character sets the byte length is kept
        // as it is.
        def.size = charset == CharsetUtf8 ? int(length) / BytesPerUtf8Char : int(length);
        break;
    case SQL_VARYING:
        def.type = charset == CharsetOctets ? FieldType::VarBytes : FieldType::String;
        def.size = charset == CharsetUtf8 ? int(length) / BytesPerUtf8Char : int(length);
        break;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // A scale below zero means decimals, whatever the width of the integer that carries them:
        // a NUMERIC(9,2) arrives as SQL_LONG with scale -2 and becomes a Bcd with scale 2.
        if (scale < 0) {
            def.type = FieldType::Bcd;
            def.scale = -scale;
        } else {
            def.type = type == SQL_SHORT  ? FieldType::SmallInt
                       : type == SQL_LONG ? FieldType::Integer
                                          : FieldType::LargeInt;
        }
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        def.type = FieldType::Float;
        break;
    case SQL_TIMESTAMP:
        def.type = FieldType::DateTime;
        break;
    case SQL_TYPE_DATE:
        def.type = FieldType::Date;
        break;
    case SQL_TYPE_TIME:
        def.type = FieldType::Time;
        break;
    case SQL_BLOB:
        def.type = subType == isc_blob_text ? FieldType::Memo : FieldType::Blob;
        break;
    case SQL_BOOLEAN:
        def.type = FieldType::Boolean;
        break;
    default:
        def.type = FieldType::Unknown;
        break;
    }
    return def;
}

// Gathers the whole blob in memory; readBlobSegments hands it out piece by piece instead.
QByteArray readBlob(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
                    ISC_QUAD id)
{
    QByteArray data;
    readBlobSegments(attachment, transaction, id,
                     [&data](QByteArrayView segment) { data.append(segment); });
    return data;
}

ISC_QUAD writeBlob(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
                   const QByteArray& data)
{
    Status status;
    ISC_QUAD id{};
    Firebird::IBlob* blob = attachment->createBlob(status.get(), transaction, &id, 0, nullptr);
    status.check();
    constexpr int Segment = 32768;
    // 70000 bytes go out as 32768, 32768 and 4464. Empty data writes no segment and leaves an
    // empty blob, which is not the same as NULL. The loop ends at the first failure, so that the
    // status still holds it.
    for (qsizetype offset = 0; offset < data.size() && !status.failed(); offset += Segment) {
        const qsizetype n = qMin<qsizetype>(Segment, data.size() - offset);
        blob->putSegment(status.get(), unsigned(n), data.constData() + offset);
    }
    // The blob is released before check raises the error, as nothing after the throw could do it.
    if (status.failed()) {
        blob->release();
        status.check();
    }
    blob->close(status.get());
    status.check();
    return id;
}

// Copies bytes instead of casting the pointer, so the offset need not be aligned for T. The caller
// must see to it that the offset plus the size of T lies within the buffer; nothing is checked
// here.
template <class T> void put(QByteArray& buffer, unsigned offset, const T& value)
{
    std::memcpy(buffer.data() + offset, &value, sizeof value);
}

template <class T> T get(const QByteArray& buffer, unsigned offset)
{
    T value;
    std::memcpy(&value, buffer.constData() + offset, sizeof value);
    return value;
}

// UTF-8 text into a value. A text the value already holds and shares with nobody is decoded
// into in place when it has room, so that the rows of a query reuse one buffer per column.
void setText(Value& value, const char* bytes, qsizetype n, QStringDecoder& decoder)
{
    // Complete UTF-8 text of n bytes never needs more than n UTF-16 units, so the text is first
    // stretched to n and then cut to what was decoded: "Käse" has 5 bytes and ends up with 4
    // units.
    if (value.kind() == Value::Kind::Text) {
        QString& text = value.text();
        if (text.isDetached() && text.capacity() >= n) {
            text.resize(n);
            const QChar* const end = decoder.appendToBuffer(text.data(), QByteArrayView(bytes, n));
            text.truncate(end - text.constData());
            return;
        }
    }
    // Reached when the value held no text, shares its text with another or has too little room;
    // the new text can then be reused for the next row.
    value = QString::fromUtf8(bytes, n);
}

using Sent = InputMessage::Sent;

// Upper bound of the UTF-8 bytes of one UTF-16 code unit.
constexpr qsizetype MaxUtf8PerUnit = 3;

// A whole number held at scale `from` (0 for numbers, -4 for amounts) at the scale and in the
// range of an integer or NUMERIC parameter, rounded half away from zero as the engine rounds;
// nothing when it does not fit, so that the engine converts it and reports the overflow.
std::optional<qint64> rescaled(qint64 v, int from, unsigned type, int to)
{
    // Text, floating-point and blob parameters have no integer form to fit; sentNumber then sends
    // the number at its own scale.
    if (type != SQL_SHORT && type != SQL_LONG && type != SQL_INT64)
        return std::nullopt;
    constexpr qint64 Max = std::numeric_limits<qint64>::max();
    // More decimals are wanted: 5 at scale 0 becomes 500 at scale -2. The limit is tested before
    // each multiplication because overflow of a signed integer is undefined.
    for (; from > to; --from) {
        if (v > Max / 10 || v < -Max / 10)
            return std::nullopt;
        v *= 10;
    }
    // Fewer decimals are wanted: the amount 12.3450 is held as 123450, and at scale -2 the divisor
    // is 100, the quotient 1234 and the rest 50, which rounds up to 1235. The direction comes from
    // the sign of the rest, because the quotient may already be 0: -50 has to become -1.
    if (from < to) {
        qint64 divisor = 1;
        for (; from < to; ++from)
            divisor *= 10;
        const qint64 rest = v % divisor;
        v /= divisor;
        if (2 * std::llabs(rest) >= divisor)
            v += rest < 0 ? -1 : 1;
    }
    // The range is tested after scaling, as this is the number that gets stored: 400 fits a
    // SMALLINT, but at scale -2 it is 40000 and does not.
    if (type == SQL_SHORT &&
        (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max()))
        return std::nullopt;
    if (type == SQL_LONG &&
        (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return v;
}

// A number goes in the parameter's own integer type when it fits, else as a 64-bit number at
// its own scale.
void sentNumber(Sent& s, qint64 v, int scale, unsigned describedType, int describedScale)
{
    // The whole number 7 for an INTEGER goes as a 4-byte 7. The amount 1.50 for a DOUBLE PRECISION
    // parameter goes as the 64-bit number 15000 at scale -4, and the engine converts it.
    if (const std::optional<qint64> fitting = rescaled(v, scale, describedType, describedScale)) {
        s.type = describedType;
        s.length = describedType == SQL_SHORT ? 2 : describedType == SQL_LONG ? 4 : 8;
        s.scale = describedScale;
        s.number = *fitting;
    } else {
        s.type = SQL_INT64;
        s.length = 8;
        s.scale = scale;
        s.number = v;
    }
}

// A text that surely fits the column's length goes into the buffer without a copy of its own.
void sentForm(Sent& s, const Value& value, unsigned describedType, unsigned describedCharset,
              unsigned describedLength, int describedScale)
{
    // The same Sent serves build after build, so everything is set back first; otherwise a NULL
    // would keep the form of the row before. Type 0 stays for NULL, and buildLayout relies on it.
    s.type = 0;
    s.length = 0;
    s.scale = 0;
    s.charset = 0;
    s.number = 0;
    s.blob = false;
    s.direct = false;
    if (!s.bytes.isNull())
        s.bytes.clear();
    const bool toBlob = describedType == SQL_BLOB;
    // For a blob parameter the message has room only for the id; the bytes wait in s.bytes until
    // build writes them to a new blob.
    auto text = [&](QByteArray bytes, unsigned charset) {
        s.bytes = std::move(bytes);
        if (toBlob) {
            s.blob = true;
            s.type = SQL_BLOB;
            s.length = sizeof(ISC_QUAD);
        } else {
            s.type = SQL_VARYING;
            // Empty text is described with length 1; its true length of 0 goes into the length
            // prefix that build writes.
            s.length = unsigned(qMax<qsizetype>(1, s.bytes.size()));
            s.charset = charset;
        }
    };
    switch (value.kind()) {
    case Value::Kind::Null:
        break;
    // Bool, Double and DateTime values go in their own type whatever the parameter's type is, and
    // leave any conversion to the engine.
    case Value::Kind::Bool:
        s.type = SQL_BOOLEAN;
        s.length = 1;
        break;
    case Value::Kind::Int:
        sentNumber(s, value.toInt64(), 0, describedType, describedScale);
        break;
    case Value::Kind::Double:
        s.type = SQL_DOUBLE;
        s.length = 8;
        break;
    case Value::Kind::Currency:
        sentNumber(s, value.toCurrency().raw(), -4, describedType, describedScale);
        break;
    case Value::Kind::DateTime:
        s.type = SQL_TIMESTAMP;
        s.length = sizeof(ISC_TIMESTAMP);
        break;
    case Value::Kind::Text: {
        const QString& t = value.text();
        const bool toText = describedType == SQL_VARYING || describedType == SQL_TEXT;
        // Ten units need at most 30 bytes, so they go directly into a UTF-8 VARCHAR(10), whose
        // length is 40. A character outside the 16-bit range takes two units but only 4 bytes, so
        // it stays within the bound too.
        if (toText && t.size() * MaxUtf8PerUnit <= qsizetype(describedLength)) {
            s.type = SQL_VARYING;
            s.length = describedLength;
            s.charset = CharsetUtf8;
            s.direct = true;
        } else {
            // Longer text is encoded first, because only then is its byte length known. Text for
            // blobs, numbers and dates also comes this way.
            text(t.toUtf8(), CharsetUtf8);
        }
        break;
    }
    case Value::Kind::Bytes:
        text(value.toBytes(), CharsetOctets);
        break;
    case Value::Kind::Guid:
        // An OCTETS parameter takes the raw bytes of the Guid, any other its written form.
        if (describedCharset == CharsetOctets)
            text(value.toBytes(), CharsetOctets);
        else
            text(value.toString().toUtf8(), CharsetUtf8);
        break;
    }
}

} // namespace

InputMessage::~InputMessage()
{
    reset();
}

// metadata_ and described_ each hold a reference of their own, even when both point to the same
// object, so both are released. Without metadata_ the next build makes a new layout.
void InputMessage::reset()
{
    if (metadata_)
        metadata_->release();
    metadata_ = nullptr;
    if (described_)
        described_->release();
    described_ = nullptr;
    params_.clear();
    layout_.clear();
    slots_.clear();
    buffer_.clear();
}

void InputMessage::describe(Firebird::IMessageMetadata* described)
{
    reset();
    // Holds the description until the next reset, since buildLayout needs it again whenever the
    // forms change.
    described->addRef();
    described_ = described;
    Status status;
    const unsigned count = described->getCount(status.get());
    status.check();
    for (unsigned i = 0; i < count; ++i)
        params_.push_back(
            {described->getType(status.get(), i), described->getCharSet(status.get(), i),
             described->getLength(status.get(), i), described->getScale(status.get(), i)});
    status.check();
    // Sized once per statement: build addresses both lists by parameter number and does not extend
    // them.
    sent_.resize(count);
    nextLayout_.resize(count);
}

void InputMessage::buildLayout()
{
    if (metadata_)
        metadata_->release();
    // Cleared at once, so that an error before the new metadata is stored leaves none behind and
    // the next build tries again.
    metadata_ = nullptr;
    Status status;
    // Values all in the described types (or NULL) go in the statement's own message, which the
    // engine takes without translating it.
    bool asDescribed = true;
    for (size_t i = 0; i < sent_.size(); ++i) {
        const Sent& s = sent_[i];
        const Described& d = params_[i];
        asDescribed =
            asDescribed && (s.type == 0 || (s.type == d.type && s.length == d.length &&
                                            s.scale == d.scale && s.charset == d.charset));
    }
    // One value in another form is enough to leave the statement's own message: a 7 for an INTEGER
    // keeps it, a text for the same parameter does not. The addRef balances the later release of
    // metadata_, which is separate from that of described_.
    Firebird::IMessageMetadata* meta = described_;
    if (asDescribed) {
        meta->addRef();
    } else {
        // The builder starts out from the statement's description, so only parameters with a form
        // of their own need to be set.
        Firebird::IMetadataBuilder* builder = described_->getBuilder(status.get());
        status.check();
        for (unsigned i = 0; i < unsigned(sent_.size()); ++i) {
            const Sent& s = sent_[i];
            if (s.type == 0)
                continue; // NULL: sent in the described type
            builder->setType(status.get(), i, s.type);
            builder->setLength(status.get(), i, s.length);
            builder->setScale(status.get(), i, s.scale);
            if (s.type == SQL_VARYING)
                builder->setCharSet(status.get(), i, s.charset);
        }
        meta = builder->getMetadata(status.get());
        // Released before the check, so that it is given up even when getMetadata has failed.
        builder->release();
        status.check();
    }
    metadata_ = meta;
    // Remembers the forms this buffer was made for; build compares the next row with them.
    layout_ = nextLayout_;
    slots_.clear();
    // Offsets depend on the types and lengths of the parameters, so they are read anew from the
    // metadata just chosen, together with the size of the buffer.
    for (unsigned i = 0; i < unsigned(sent_.size()); ++i)
        slots_.push_back({meta->getOffset(status.get(), i), meta->getNullOffset(status.get(), i)});
    buffer_ = QByteArray(int(meta->getMessageLength(status.get())), '\0');
    status.check();
}

void InputMessage::build(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
                         const std::vector<const Value*>& values)
{
    // Stands in for parameters without a value, which are sent as NULL; values beyond the last
    // parameter are ignored. The pointers in values must not be null, as they are followed without
    // a test.
    static const Value null;
    const size_t count = params_.size();
    // The first pass only picks the forms. Nothing can be written yet, because a change of layout
    // replaces both the buffer and the offsets.
    for (size_t i = 0; i < count; ++i) {
        const Described& d = params_[i];
        Sent& s = sent_[i];
        sentForm(s, i < values.size() ? *values[i] : null, d.type, d.charset, d.length, d.scale);
        // Texts of 3 and 9 characters for a UTF-8 VARCHAR(10) are both described with 40 bytes. A
        // text longer than the column keeps its own length and reaches the engine whole.
        if (s.type == SQL_VARYING && (d.type == SQL_VARYING || d.type == SQL_TEXT)) {
            // Texts take the column's length, so that rows of one statement share one layout.
            s.length = qMax(s.length, d.length);
        }
        // Packs the form into one number for a quick comparison: type from bit 48, length from 16,
        // scale from 8, character set below. Adding 128 keeps a negative scale from spilling into
        // the other bits: -4 becomes 124. NULL has a key of its own, so a parameter that turns
        // from a value to NULL changes the layout.
        nextLayout_[i] = quint64(s.type) << 48 | quint64(s.length) << 16 |
                         quint64(s.scale + 128) << 8 | s.charset;
    }
    if (!metadata_ || nextLayout_ != layout_)
        buildLayout();

    // Taken only now, as buildLayout may have replaced the buffer. It stays valid through the loop
    // because the buffer is not resized there.
    char* data = buffer_.data();
    for (size_t i = 0; i < count; ++i) {
        const auto [offset, nullOffset] = slots_[i];
        const Value& value = i < values.size() ? *values[i] : null;
        // -1 marks NULL for the engine. The flag is written for values too, since a reused buffer
        // still holds the one from the last row.
        const short nullFlag = value.isNull() ? -1 : 0;
        std::memcpy(data + nullOffset, &nullFlag, sizeof nullFlag);
        const Sent& s = sent_[i];
        if (value.isNull())
            continue;
        // The blob is created here, on every build, and the message gets its id.
        if (s.blob) {
            put(buffer_, offset, writeBlob(attachment, transaction, s.bytes));
            continue;
        }
        switch (s.type) {
        case SQL_BOOLEAN:
            put<FB_BOOLEAN>(buffer_, offset, value.toBool() ? FB_TRUE : FB_FALSE);
            break;
        // s.number is already at the scale and in the range of s.type, so the casts lose nothing.
        case SQL_SHORT:
            put<qint16>(buffer_, offset, qint16(s.number));
            break;
        case SQL_LONG:
            put<qint32>(buffer_, offset, qint32(s.number));
            break;
        case SQL_INT64:
            put<qint64>(buffer_, offset, s.number);
            break;
        case SQL_DOUBLE:
            put<double>(buffer_, offset, value.toDouble());
            break;
        case SQL_TIMESTAMP:
            put(buffer_, offset, toTimestamp(value.toDateTime()));
            break;
        // A varying text is a 2-byte length followed by its bytes. What an earlier, longer text
        // left behind them does no harm, because the length marks the end.
        case SQL_VARYING:
            if (s.direct) {
                // Fits: the length checked above bounds the bytes of the encoded text.
                char* const start = data + offset + 2;
                QStringEncoder encoder(QStringEncoder::Utf8);
                char* const end = encoder.appendToBuffer(start, value.text());
                put<quint16>(buffer_, offset, quint16(end - start));
            } else {
                put<quint16>(buffer_, offset, quint16(s.bytes.size()));
                std::memcpy(data + offset + 2, s.bytes.constData(), size_t(s.bytes.size()));
            }
            break;
        }
    }
}

OutputMessage::~OutputMessage()
{
    reset();
}

void OutputMessage::reset()
{
    if (metadata_)
        metadata_->release();
    metadata_ = nullptr;
    defs_.clear();
    slots_.clear();
    buffer_.clear();
}

void readBlobSegments(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
                      ISC_QUAD id, const std::function<void(QByteArrayView)>& segment)
{
    // The segment handler gets a view of chunk, which the next call overwrites, so it has to copy
    // whatever it wants to keep.
    Status status;
    Firebird::IBlob* blob = attachment->openBlob(status.get(), transaction, &id, 0, nullptr);
    status.check();
    char chunk[32768];
    try {
        for (;;) {
            unsigned got = 0;
            const int result = blob->getSegment(status.get(), sizeof chunk, chunk, &got);
            // RESULT_SEGMENT means that the segment was larger than chunk and its rest follows
            // with the next call, so it counts as data. Any other result ends the loop, be it the
            // end of the blob or an error.
            if (result != Firebird::IStatus::RESULT_OK &&
                result != Firebird::IStatus::RESULT_SEGMENT)
                break;
            segment(QByteArrayView(chunk, qsizetype(got)));
        }
    } catch (...) {
        // The handler may throw; the blob is released first and the exception then goes on to the
        // caller.
        blob->release();
        throw;
    }
    // Tells an error from the normal end of the blob, as both leave the loop the same way.
    if (status.failed()) {
        blob->release();
        status.check();
    }
    blob->close(status.get());
    status.check();
}

void OutputMessage::setMetadata(Firebird::IMessageMetadata* metadata)
{
    reset();
    metadata->addRef();
    metadata_ = metadata;
    Status status;
    const unsigned count = metadata->getCount(status.get());
    buffer_ = QByteArray(int(metadata->getMessageLength(status.get())), '\0');
    status.check();
    // Types, offsets and scales are copied once, so that read need not ask the metadata again for
    // each row.
    for (unsigned i = 0; i < count; ++i) {
        defs_.push_back(describe(metadata, i, status));
        slots_.push_back({metadata->getOffset(status.get(), i),
                          metadata->getNullOffset(status.get(), i),
                          metadata->getType(status.get(), i), metadata->getLength(status.get(), i),
                          metadata->getScale(status.get(), i)});
    }
    status.check();
}

void OutputMessage::read(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
                         std::vector<Value>& row, bool blobsOnRequest)
{
    // The values of the last row are overwritten in place, so that their texts can be reused.
    if (row.size() != defs_.size()) {
        row.clear();
        row.resize(defs_.size());
    }
    for (size_t i = 0; i < defs_.size(); ++i) {
        const auto [offset, nullOffset, type, length, scale] = slots_[i];
        Value& value = row[i];
        if (get<short>(buffer_, nullOffset) != 0) {
            value = Value();
            continue;
        }
        const FieldType fieldType = defs_[i].type;
        // Copied in: clang before 16 cannot capture a structured binding.
        auto scaled = [scale = scale](qint64 raw) -> Value {
            // Whole numbers stay integers; decimals turn into Currency as long as its four places
            // can hold them.
            if (scale >= 0)
                return raw;
            if (scale >= -4) {
                // Raises the number to four decimals: 12.34 in a NUMERIC(9,2) arrives as 1234 with
                // scale -2, is multiplied by 100 and gives the raw amount 123400.
                qint64 up = 1;
                for (int s = 0; s < 4 + scale; ++s)
                    up *= 10;
                return Currency::fromRaw(raw * up);
            }
            // More than four decimals do not fit Currency, so the value becomes a double: 1500000
            // with scale -6 gives 1.5.
            double v = double(raw);
            for (int s = 0; s < -scale; ++s)
                v /= 10.0;
            return v;
        };
        switch (type) {
        case SQL_TEXT: {
            const char* const text = buffer_.constData() + offset;
            qsizetype n = length;
            // Guid and Bytes keep their full length, because a trailing byte that looks like a
            // blank may belong to the data.
            if (fieldType == FieldType::Guid)
                value = guidFromBytes(QByteArray(text, n));
            else if (fieldType == FieldType::Bytes)
                value = QByteArray(text, n);
            else {
                // CHAR values come padded with blanks up to their byte length.
                while (n > 0 && text[n - 1] == ' ')
                    --n;
                setText(value, text, n, decoder_);
            }
            break;
        }
        case SQL_VARYING: {
            // The length prefix gives the bytes in use, so unlike CHAR there is no padding to
            // remove.
            const quint16 n = get<quint16>(buffer_, offset);
            const char* const text = buffer_.constData() + offset + 2;
            if (fieldType == FieldType::VarBytes)
                value = QByteArray(text, n);
            else
                setText(value, text, n, decoder_);
            break;
        }
        case SQL_SHORT:
            value = scaled(get<qint16>(buffer_, offset));
            break;
        case SQL_LONG:
            value = scaled(get<qint32>(buffer_, offset));
            break;
        case SQL_INT64:
            value = scaled(get<qint64>(buffer_, offset));
            break;
        case SQL_FLOAT:
            value = double(get<float>(buffer_, offset));
            break;
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            value = get<double>(buffer_, offset);
            break;
        case SQL_TIMESTAMP:
            value = fromEngineTimestamp(get<ISC_TIMESTAMP>(buffer_, offset));
            break;
        case SQL_TYPE_DATE:
            value = fromEngineDate(get<ISC_DATE>(buffer_, offset));
            break;
        case SQL_TYPE_TIME:
            value = fromEngineTime(get<ISC_TIME>(buffer_, offset));
            break;
        case SQL_BLOB: {
            // The value reads as NULL although there is a blob; blobId tells the two apart and
            // gives the id for loading it later.
            if (blobsOnRequest) {
                value = Value();
                break;
            }
            const QByteArray data =
                readBlob(attachment, transaction, get<ISC_QUAD>(buffer_, offset));
            // Decoded only when all segments are together, since a character may be split between
            // two of them.
            if (fieldType == FieldType::Memo)
                value = QString::fromUtf8(data);
            else
                value = data;
            break;
        }
        case SQL_BOOLEAN:
            value = get<FB_BOOLEAN>(buffer_, offset) != FB_FALSE;
            break;
        // A type that is not handled here reads as NULL and does not stop the rest of the row.
        default:
            value = Value();
            break;
        }
    }
}

std::optional<ISC_QUAD> OutputMessage::blobId(size_t index) const
{
    // Gives nothing for an index out of range, a column that is no blob or a NULL. The id comes
    // straight from the buffer, so it belongs to the row fetched last and has to be taken before
    // the next one overwrites it.
    if (index >= slots_.size() || slots_[index].type != SQL_BLOB ||
        get<short>(buffer_, slots_[index].nullOffset) != 0)
        return std::nullopt;
    return get<ISC_QUAD>(buffer_, slots_[index].offset);
}

} // namespace fb
