/*
 * Checks that a secret survives encoding and decoding under one program folder's key and under no
 * other. The key belongs to the program folder, which is process-wide state, so the fixture points
 * it at a temporary folder and resets it afterwards.
 */
#include "base/program_folders.h"
#include "database/installation_settings.h"
#include "database/stored_secret.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class StoredSecret : public ::testing::Test
{
protected:
    void SetUp() override { SetProgramFolder(dir_.path()); }
    void TearDown() override { SetProgramFolder(QString()); }

    vt::test::TempDir dir_;
};

} // namespace

TEST_F(StoredSecret, AStoredSecretIsUnreadableAndComesBackOnlyUnderItsKey)
{
    const QString clear = QStringLiteral("Grüße#Geheim7");
    const QString stored = EncodeStoredSecret(clear);
    EXPECT_FALSE(stored.contains(QStringLiteral("Geheim")));
    EXPECT_NE(EncodeStoredSecret(clear), stored); // a fresh nonce each time
    EXPECT_EQ(DecodeStoredSecret(stored), clear);

    // An altered value, and the same value under another installation's key, give nothing.
    QString altered = stored;
    // Swapping between A and B guarantees that the character really changes, whatever it was.
    altered[altered.size() - 3] = altered[altered.size() - 3] == u'A' ? u'B' : u'A';
    EXPECT_EQ(DecodeStoredSecret(altered), QString());
    vt::test::TempDir other;
    SetProgramFolder(other.path());
    EXPECT_EQ(DecodeStoredSecret(stored), QString());
    // The second folder works with its own key; only the value from the first one is unreadable
    // here.
    EXPECT_EQ(DecodeStoredSecret(EncodeStoredSecret(clear)), clear);
    EXPECT_EQ(installation::SecretKey().size(), 44);
}

TEST_F(StoredSecret, AnOlderClearValueIsReadAsItStands)
{
    // The prefix {AES} alone does not make a value an encoded one.
    for (const QString& value : {QString(), QStringLiteral("geheim"), QStringLiteral("{AES}x")})
        EXPECT_EQ(DecodeStoredSecret(value), value) << value.toStdString();
    EXPECT_FALSE(QFile::exists(installation::SettingsFileName())); // reading writes nothing
}
