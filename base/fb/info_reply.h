#pragma once

#include <QByteArray>
#include <cstddef>

namespace fb {

// Reads the reply buffer of a Firebird information or services query: tags, little-endian
// integers and length-prefixed texts. Every length is checked against the end of the buffer, so
// a reply that is cut off or claims more than it holds raises fb::Error instead of reading past
// the buffer.
class InfoReply
{
public:
    InfoReply(const unsigned char* data, std::size_t size) : p_(data), end_(data + size) {}

    bool atEnd() const { return p_ >= end_; }
    // The next byte without taking it; 0 at the end.
    unsigned char peek() const { return atEnd() ? 0 : *p_; }
    unsigned char byte();
    // An unsigned little-endian integer of 1 to 4 bytes.
    unsigned integer(int width);
    QByteArray bytes(std::size_t length);
    // A text after its length in lengthWidth bytes.
    QByteArray text(int lengthWidth) { return bytes(integer(lengthWidth)); }

private:
    void need(std::size_t count) const;

    const unsigned char* p_;
    const unsigned char* end_;
};

} // namespace fb
