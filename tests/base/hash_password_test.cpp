#include "base/password_hash.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Sets a salt for the test and restores the previous one.
class SaltScope
{
public:
    explicit SaltScope(const QByteArray& salt) : old_(PasswordHashSalt())
    {
        SetPasswordHashSalt(salt);
    }
    ~SaltScope() { SetPasswordHashSalt(old_); }

private:
    QByteArray old_;
};

} // namespace

TEST(PasswordHash, EmptyTextMeansNoPassword)
{
    SaltScope noSalt{QByteArray()};
    EXPECT_EQ(HashString(QString()), 0);
    // Without a salt only the empty text can be hashed.
    EXPECT_THROW(HashString(QStringLiteral("x")), std::logic_error);
}

TEST(PasswordHash, IsSaltedPbkdf2CutTo32Bits)
{
    SaltScope salt{QByteArrayLiteral("0123456789abcdef")};
    EXPECT_GE(kPasswordHashRounds, 100000);
    // The first four bytes, big-endian, of PBKDF2-HMAC-SHA256 (100 000 rounds) over UTF-8.
    const qint32 known = HashString(QStringLiteral("Geheim €"));
    EXPECT_EQ(known, -275850444);
    // Characters outside the old code page no longer collide.
    EXPECT_NE(HashString(QStringLiteral("Geheim ?")), known);

    SetPasswordHashSalt(NewPasswordHashSalt());
    EXPECT_EQ(PasswordHashSalt().size(), 16);
    EXPECT_NE(HashString(QStringLiteral("Geheim €")), known);
}
