/*
 * Walks through the reply with p_; byte, integer and bytes call need before they touch the data or
 * move on.
 */
#include "base/fb/info_reply.h"

#include "base/fb/error.h"

namespace fb {

void InfoReply::need(std::size_t count) const
{
    if (std::size_t(end_ - p_) < count)
        throw Error(QStringLiteral("Die Antwort des Datenbankservers ist unvollständig."));
}

unsigned char InfoReply::byte()
{
    need(1);
    return *p_++;
}

unsigned InfoReply::integer(int width)
{
    need(std::size_t(width));
    unsigned value = 0;
    // Byte i lands at bit 8 * i: the bytes 0x34 0x12 with width 2 give 0x1234.
    for (int i = 0; i < width; ++i)
        value |= unsigned(p_[i]) << (8 * i);
    p_ += width;
    return value;
}

QByteArray InfoReply::bytes(std::size_t length)
{
    need(length);
    const QByteArray result(reinterpret_cast<const char*>(p_), qsizetype(length));
    p_ += length;
    return result;
}

} // namespace fb
