/*
 * Builds real archives with libzip in temporary folders, unpacks them with the extraction
 * functions, and checks the files on disk, the returned path or the error text. The helpers write
 * an archive, read a file back and turn a thrown QuyException into its message. The rule behind
 * most tests is that a refused archive leaves the target folder as it was, whether the cause is an
 * entry name, a link, a wrong password or a size limit. That is why many archives put a harmless
 * entry before the one that is refused.
 */
#include "base/errors.h"
#include "base/text/codec_1252.h"
#include "base/zip_archive.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <zip.h>

using vt::test::TempDir;

namespace {

// The name is a borrowed pointer, so its text must outlive the call to writeZip. The content is
// owned.
struct Entry
{
    const char* name;
    QByteArray content;
};

// Writes an archive with the entries as stored names; with a password they are encrypted.
void writeZip(const QString& path, const QList<Entry>& entries, const QByteArray& password = {})
{
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // A failed ASSERT leaves just this helper, and the calling test goes on without a usable
    // archive.
    ASSERT_NE(zip, nullptr);
    for (const Entry& entry : entries) {
        // With 0 as the last argument libzip neither copies nor frees the bytes. It reads them in
        // zip_close, so the entries must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(zip, entry.content.constData(),
                                                 zip_uint64_t(entry.content.size()), 0);
        const zip_int64_t index = zip_file_add(zip, entry.name, source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << entry.name;
        if (!password.isEmpty())
            zip_file_set_encryption(zip, zip_uint64_t(index), ZIP_EM_AES_256, password.constData());
    }
    // The archive is written to disk here, so errors in compressing or encrypting show up at this
    // call and not when the entries are added.
    ASSERT_EQ(zip_close(zip), 0);
}

// A file that is missing or can't be opened gives the same empty result as an empty file, so
// callers compare with content that is not empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An empty result means that nothing was thrown. Exceptions of other types pass through and fail
// the test.
QString errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const QuyException& e) {
        return e.message();
    }
    return {};
}

} // namespace

TEST(ZipArchive, ExtractsEntriesByNameOrMaskKeepingFolders)
{
    TempDir dir;
    const QString archive = dir.file(QStringLiteral("umsatz.zip"));
    writeZip(
        archive,
        {{"konto/2024-01.xml", "<a/>"}, {"konto/2024-02.XML", "<b/>"}, {"liesmich.txt", "hi"}});
    const QString target = dir.path() + QStringLiteral("ziel/");

    // The target folder does not exist yet, so the extraction has to create it.
    ZipExtractFileNoPassword(archive, QStringLiteral("liesmich.txt"), target);
    EXPECT_EQ(readFile(target + QStringLiteral("liesmich.txt")), QByteArray("hi"));
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("konto")));

    // The mask has no folder part and is in lower case, yet it must match entries inside konto and
    // the one ending in .XML.
    ZipExtractFileNoPassword(archive, QStringLiteral("*.xml"), target);
    EXPECT_EQ(readFile(target + QStringLiteral("konto/2024-01.xml")), QByteArray("<a/>"));
    EXPECT_EQ(readFile(target + QStringLiteral("konto/2024-02.XML")), QByteArray("<b/>"));

    // First means first in the archive's order. The returned path includes the entry's folder, and
    // the target may be given without a trailing slash.
    EXPECT_EQ(ZipExtractFirstFile(archive, dir.path() + QStringLiteral("erst")),
              dir.path() + QStringLiteral("erst/konto/2024-01.xml"));
}

TEST(ZipArchive, MissingArchiveOrEntryRaiseTheirTexts)
{
    TempDir dir;
    const QString archive = dir.file(QStringLiteral("a.zip"));
    writeZip(archive, {{"x.txt", "x"}});
    EXPECT_EQ(
        errorOf([&] { ZipExtractFileNoPassword(dir.file("fehlt.zip"), "x.txt", dir.path()); }),
        QStringLiteral("Datei ") + dir.file("fehlt.zip") + QStringLiteral(" nicht vorhanden"));
    EXPECT_EQ(errorOf([&] { ZipExtractFirstFile(dir.file("fehlt.zip"), dir.path()); }),
              QStringLiteral("Datei ") + dir.file("fehlt.zip") +
                  QStringLiteral(" nicht vorhanden"));
    // The archive exists here, so the text names the entry that was asked for and not the archive.
    EXPECT_EQ(errorOf([&] { ZipExtractFileNoPassword(archive, "y.txt", dir.path()); }),
              QStringLiteral("Datei y.txt im Archiv nicht vorhanden"));
    QFile broken(dir.file("kaputt.zip"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("kein zip");
    broken.close();
    // For a file that is no archive, just the fact of an error is fixed and not its wording.
    EXPECT_FALSE(
        errorOf([&] { ZipExtractFirstFile(dir.file("kaputt.zip"), dir.path()); }).isEmpty());
}

TEST(ZipArchive, EmptyArchiveGivesAnEmptyName)
{
    TempDir dir;
    const QString archive = dir.file(QStringLiteral("leer.zip"));
    // libzip writes no file for an archive without entries; this is the 22-byte empty archive.
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The explicit length 4 keeps the literal's terminator out, and 4 + 18 gives the 22 bytes.
    file.write(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    file.close();
    const QString target = dir.path() + QStringLiteral("ziel/");
    EXPECT_EQ(ZipExtractFirstFile(archive, target), QString());
    // With nothing to extract, not even the target folder is created.
    EXPECT_FALSE(QFileInfo::exists(target));
}

// Covers a step up at the start of a name, one hidden behind a folder, an absolute path and a
// backslash. From a/b/ziel/ the first two would both end at a/b/evil.txt, the path that is checked
// below.
TEST(ZipArchive, EntriesOutsideTheTargetWriteNothing)
{
    TempDir dir;
    const QString target = dir.path() + QStringLiteral("a/b/ziel/");
    for (const char* evil : {"../evil.txt", "ok/../../evil.txt", "/tmp/evil.txt", "..\\evil.txt"}) {
        SCOPED_TRACE(evil);
        const QString archive = dir.file(QStringLiteral("boese.zip"));
        writeZip(archive, {{"gut.txt", "gut"}, {evil, "boese"}});
        EXPECT_THROW(ZipExtractFileNoPassword(archive, QStringLiteral("*"), target), QuyException);
        // gut.txt comes first in the archive and is valid by itself. Its absence shows that one
        // bad name refuses the whole archive.
        EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("gut.txt")));
        EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("a/b/evil.txt")));
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/evil.txt")));
    }

    // A link inside the target does not lead an entry out of it.
    TempDir outside;
    // The refused archives need not have created the target, and the link needs its parent folder.
    QDir().mkpath(target);
    ASSERT_TRUE(QFile::link(outside.path(), target + QStringLiteral("raus")));
    const QString archive = dir.file(QStringLiteral("link.zip"));
    writeZip(archive, {{"raus/neu/evil.txt", "boese"}});
    EXPECT_THROW(ZipExtractFirstFile(archive, target), QuyException);
    // The entry's text path stays below the target, but raus leads to the other folder. Not even
    // the intermediate folder neu may appear there.
    EXPECT_FALSE(QFileInfo::exists(outside.file(QStringLiteral("neu"))));
}

TEST(ZipArchive, PasswordProtectedEntries)
{
    TempDir dir;
    const QString archive = dir.file(QStringLiteral("geheim.zip"));
    // Passwords are 8-bit texts of the Windows code page.
    writeZip(archive, {{"daten.csv", "1;2"}}, toWindows1252(QStringLiteral("Kennwort€")));
    EXPECT_THROW(ZipExtractFirstFileWithPassword(archive, dir.path(), QStringLiteral("falsch")),
                 QuyException);
    // The wrong password is tried first, so a file found here could come from no other call.
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("daten.csv"))));
    // The euro sign is one byte in Windows-1252 and three in UTF-8, so this fails if the password
    // is passed on in another encoding than the one the archive was made with.
    EXPECT_EQ(ZipExtractFirstFileWithPassword(archive, dir.path(), QStringLiteral("Kennwort€")),
              dir.file(QStringLiteral("daten.csv")));
    EXPECT_EQ(readFile(dir.file(QStringLiteral("daten.csv"))), QByteArray("1;2"));
}

TEST(ZipArchive, ArchivesBeyondTheLimitsAreRefusedLeavingNothing)
{
    TempDir dir;
    const QString target = dir.path() + QStringLiteral("ziel/");
    QDir().mkpath(target);

    // 200 MB of zeros pack into a few hundred kilobytes.
    const QString bomb = dir.file(QStringLiteral("bombe.zip"));
    writeZip(bomb, {{"a.txt", "klein"}, {"null.bin", QByteArray(200 << 20, '\0')}});
    // Makes sure the archive itself is small, so that the refusal must come from the unpacked size
    // of 200 MB against the limit of 100 MB.
    ASSERT_LT(QFileInfo(bomb).size(), 400 * 1024);
    EXPECT_EQ(errorOf([&] { ZipExtractFileNoPassword(bomb, QStringLiteral("*"), target); }),
              QStringLiteral("Das Archiv %1 ist entpackt größer als 100 MB und wird nicht "
                             "entpackt.")
                  .arg(bomb));

    // The loops run up to and including maxEntries, which gives one entry more than allowed.
    QList<Entry> many;
    for (int i = 0; i <= ZipLimits::maxEntries; ++i)
        many.append({"x", QByteArray()});
    // Owns the texts that the entries point to. It is filled completely before pointers are taken
    // and must live until writeZip returns.
    QList<QByteArray> names;
    for (int i = 0; i <= ZipLimits::maxEntries; ++i)
        names.append(QByteArray("d/") + QByteArray::number(i));
    for (int i = 0; i <= ZipLimits::maxEntries; ++i)
        many[i].name = names[i].constData();
    const QString crowded = dir.file(QStringLiteral("viele.zip"));
    writeZip(crowded, many);
    EXPECT_TRUE(errorOf([&] {
                    ZipExtractFileNoPassword(crowded, QStringLiteral("*"), target);
                }).contains(QStringLiteral("mehr als 10000 Einträge")));
    // Hidden entries are included, so a leftover temporary file would be noticed as well.
    EXPECT_TRUE(QDir(target).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));

    // This archive also has too many entries, yet the message is about the blank target.
    EXPECT_TRUE(errorOf([&] {
                    ZipExtractFirstFile(crowded, QStringLiteral("  "));
                }).contains(QStringLiteral("kein Zielverzeichnis")));
}

// The entries come in the order replace, create, refuse. When link.txt fails, alt.txt must have
// its old content again and the new folder sub must be gone.
TEST(ZipArchive, ARefusalHalfWayLeavesTheTargetAsItWas)
{
    TempDir dir;
    TempDir outside;
    const QString target = dir.path() + QStringLiteral("ziel/");
    QDir().mkpath(target);
    QFile kept(target + QStringLiteral("alt.txt"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("vorher");
    kept.close();
    // A link to a file outside, named like an entry: writing through it is refused.
    QFile victim(outside.file(QStringLiteral("fremd.txt")));
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.write("fremd");
    victim.close();
    ASSERT_TRUE(QFile::link(outside.file(QStringLiteral("fremd.txt")),
                            target + QStringLiteral("link.txt")));

    const QString archive = dir.file(QStringLiteral("teil.zip"));
    writeZip(archive, {{"alt.txt", "neu"}, {"sub/neu.txt", "neu"}, {"link.txt", "boese"}});
    EXPECT_THROW(ZipExtractFileNoPassword(archive, QStringLiteral("*"), target), QuyException);
    EXPECT_EQ(readFile(target + QStringLiteral("alt.txt")), QByteArray("vorher"));
    EXPECT_EQ(readFile(outside.file(QStringLiteral("fremd.txt"))), QByteArray("fremd"));
    // The exact list rules out sub as well as temporary or backup files, and shows that the
    // existing link was not removed.
    EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                     QDir::System),
              (QStringList{QStringLiteral("alt.txt"), QStringLiteral("link.txt")}));
}
