/*
 * Feeds hand-made byte buffers to the reader of the engine's info replies. Numbers are read lowest
 * byte first, a text follows its own length, and a read beyond the end throws.
 */
#include "base/fb/error.h"
#include "base/fb/info_reply.h"

#include <gtest/gtest.h>
#include <vector>

TEST(FbInfoReply, ReadsItemsAndRefusesLengthsBeyondTheBuffer)
{
    // The byte 7, the length 3 in two bytes, abc, then 0x12345678 from its lowest byte up, and 1.
    const std::vector<unsigned char> good = {7, 3, 0, 'a', 'b', 'c', 0x78, 0x56, 0x34, 0x12, 1};
    fb::InfoReply reply(good.data(), good.size());
    EXPECT_EQ(reply.byte(), 7);
    EXPECT_EQ(reply.text(2), QByteArray("abc"));
    EXPECT_EQ(reply.integer(4), 0x12345678u);
    EXPECT_EQ(reply.peek(), 1);
    reply.byte();
    EXPECT_TRUE(reply.atEnd());
    // At the end peek() gives 0 where byte() throws.
    EXPECT_EQ(reply.peek(), 0);
    EXPECT_THROW(reply.byte(), fb::Error);

    // Replies that claim more than they hold.
    const std::vector<std::vector<unsigned char>> bad = {
        {0xFF, 0xFF, 'x'}, // text length 65535
        {4, 0, 'a', 'b'},  // text length 4, two bytes left
        {1},               // half a length
    };
    for (const auto& bytes : bad) {
        fb::InfoReply cut(bytes.data(), bytes.size());
        EXPECT_THROW(cut.text(2), fb::Error);
    }
    const unsigned char three[] = {1, 2, 3};
    fb::InfoReply shortNumber(three, sizeof three);
    EXPECT_THROW(shortNumber.integer(4), fb::Error);
}
