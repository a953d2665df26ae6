/*
 * Checks TZymIniFile by its effect on the bytes on disk: a test puts raw text into a file, reads
 * or changes it through the class, and compares values and the whole content. Line ends serve as a
 * tell-tale, because a rewrite turns CRLF into LF while an untouched file keeps it. Single writes
 * show in the file at once; WriteTogether holds a group back until its block ends and drops it if
 * the block throws.
 */
#include "base/errors.h"
#include "base/ini_file.h"
#include "base/text/format_settings.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives "<missing>", so a failed comparison tells it from an empty
// file.
QByteArray contents(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// WriteOnly truncates, so the data replaces the old content. ASSERT_TRUE leaves just this
// function, which must return void for it; the calling test carries on.
void setContents(const QString& fileName, const QByteArray& data)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

} // namespace

TEST(IniFile, KeepsTheFileAsWindowsProfileFilesDo)
{
    vt::test::TempDir dir;
    const QString name = dir.file(QStringLiteral("prog.ini"));
    setContents(name, "; note\r\n[Fenster]\r\nBreite = 640 \r\n\r\n[Other]\r\nx=1\r\n");
    TZymIniFile ini(name);

    // Sections and keys without regard to case; values trimmed and raw.
    EXPECT_EQ(ini.ReadString(QStringLiteral("FENSTER"), QStringLiteral("breite"), QString()),
              QStringLiteral("640"));
    // The line is replaced where it stands and takes the spelling of this call, BREITE, while the
    // section header keeps its own.
    ini.WriteString(QStringLiteral("fenster"), QStringLiteral("BREITE"), QStringLiteral("800"));
    // A new key goes after the last line of its section, before the blank line that separates it
    // from [Other].
    ini.WriteString(QStringLiteral("Fenster"), QStringLiteral("Pfad"),
                    QStringLiteral("C:\\Daten\\%APPDATA%\\\"x\"=y ü"));
    // Left in place, the line breaks would make [Zeilen] a section and b=c a key in it. Each
    // break, CRLF or LF, becomes one blank instead.
    ini.WriteString(QStringLiteral("Neu"), QStringLiteral("Text"),
                    QStringLiteral("zwei\r\n[Zeilen]\nb=c"));
    EXPECT_EQ(contents(name), QByteArray("; note\n[Fenster]\nBREITE=800\n"
                                         "Pfad=C:\\Daten\\%APPDATA%\\\"x\"=y \xC3\xBC\n\n"
                                         "[Other]\nx=1\n[Neu]\nText=zwei [Zeilen] b=c\n"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("fenster"), QStringLiteral("pfad"), QString()),
              QStringLiteral("C:\\Daten\\%APPDATA%\\\"x\"=y ü"));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Zeilen")));
    // setContents created the file with default rights, so the restriction to reading and writing
    // by the owner comes from the class's own write.
    EXPECT_EQ(QFileInfo(name).permissions() & QFileDevice::Permissions(0x7077),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // Another writer's change is seen at once.
    setContents(name, "[Fenster]\r\nBreite=1024\r\n");
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Fenster"), QStringLiteral("Breite"), 0), 1024);

    // Writing the line that is there leaves the file untouched; a change rewrites it.
    ini.WriteInteger(QStringLiteral("Fenster"), QStringLiteral("Breite"), 1024);
    // The CRLF line ends are still there, which shows that nothing was rewritten; the changed
    // value below brings LF.
    EXPECT_EQ(contents(name), QByteArray("[Fenster]\r\nBreite=1024\r\n"));
    ini.WriteInteger(QStringLiteral("Fenster"), QStringLiteral("Breite"), 1025);
    EXPECT_EQ(contents(name), QByteArray("[Fenster]\nBreite=1025\n"));
}

TEST(IniFile, ValuesWithBlanksOrQuotesAtTheirEndsReadBackUnchanged)
{
    vt::test::TempDir dir;
    const QString name = dir.file(QStringLiteral("prog.ini"));
    TZymIniFile ini(name);
    const QString section = QStringLiteral("S");
    // Reading trims blanks and takes off a surrounding pair of quotes, so values with either at
    // their ends must be stored in a way that survives this. The lone quote and the quotes in the
    // middle are no surrounding pair and have to stay.
    for (const char* value :
         {" vorne", "hinten ", "  ", "\"zitiert\"", "'einfach'", "\"", "a \"b\" c"}) {
        ini.WriteString(section, QStringLiteral("K"), QString::fromUtf8(value));
        EXPECT_EQ(ini.ReadString(section, QStringLiteral("K"), QString()), QString::fromUtf8(value))
            << value << " stored as " << contents(name).constData();
    }
    // A value another program wrote in quotes loses them.
    setContents(name, "[S]\r\nK=\" C:\\Daten \"\r\nL='x'\r\n");
    // The quotes go, but the blanks inside them belong to the value.
    EXPECT_EQ(ini.ReadString(section, QStringLiteral("K"), QString()),
              QStringLiteral(" C:\\Daten "));
    EXPECT_EQ(ini.ReadString(section, QStringLiteral("L"), QString()), QStringLiteral("x"));
}

TEST(IniFile, ReadsTypedValuesWithDefaults)
{
    vt::test::TempDir dir;
    TZymIniFile ini(dir.file(QStringLiteral("typed.ini")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("d")),
              QStringLiteral("d"));
    // Asking for a value must not create the file.
    EXPECT_FALSE(QFile::exists(ini.FileName()));

    struct Case
    {
        const char* stored;
        int integer;  // ReadInteger with default -1
        int max5;     // ReadIntegerMax with default 9 and max 5
        bool boolean; // ReadBool with default true
    };
    // $1F and 0x02 are read as hexadecimal, 31 and 2. ReadIntegerMax does not clamp: 7 is above 5
    // and gives the default 9, and so does -1, being below zero. Text that is no number gives the
    // default in all three readers; for ReadBool, numbers other than 0 are true.
    const Case cases[] = {
        {"7", 7, 9, true},    {"5", 5, 5, true},    {"0", 0, 0, false},   {"-1", -1, 9, true},
        {"$1F", 31, 9, true}, {"0x02", 2, 2, true}, {"abc", -1, 9, true}, {"", -1, 9, true},
    };
    for (const auto& c : cases) {
        ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QString::fromUtf8(c.stored));
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("k"), -1), c.integer)
            << c.stored;
        EXPECT_EQ(ini.ReadIntegerMax(QStringLiteral("S"), QStringLiteral("k"), 9, 5), c.max5)
            << c.stored;
        EXPECT_EQ(ini.ReadBool(QStringLiteral("S"), QStringLiteral("k"), true), c.boolean)
            << c.stored;
    }
    ini.WriteBool(QStringLiteral("S"), QStringLiteral("b"), false);
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("b"), QString()),
              QStringLiteral("0"));
    // Floats in the process-wide (German) number format.
    ini.WriteFloat(QStringLiteral("S"), QStringLiteral("f"), 12.5);
    EXPECT_EQ(
        ini.ReadString(QStringLiteral("S"), QStringLiteral("f"), QString()),
        QString(QStringLiteral("12") + formatSettings().decimalSeparator + QStringLiteral("5")));
    EXPECT_EQ(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("f"), 0), 12.5);
    // k still holds the empty text of the last case, so the default comes back, here and for the
    // date below.
    EXPECT_EQ(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("k"), 3.5), 3.5);

    const TDateTime day = TDateTime::encodeDate(2024, 2, 29);
    ini.WriteDate(QStringLiteral("S"), QStringLiteral("d"), day);
    EXPECT_EQ(ini.ReadDate(QStringLiteral("S"), QStringLiteral("d"), TDateTime()), day);
    EXPECT_EQ(ini.ReadDate(QStringLiteral("S"), QStringLiteral("k"), day), day);
    const TDateTime moment = TDateTime::encodeDateTime(2024, 2, 29, 8, 15, 30);
    ini.WriteDateTime(QStringLiteral("S"), QStringLiteral("t"), moment);
    // The time has to survive the way through text down to the second.
    EXPECT_EQ(ini.ReadDateTime(QStringLiteral("S"), QStringLiteral("t"), TDateTime()), moment);
}

TEST(IniFile, ListsAndRemovesSectionsAndKeys)
{
    vt::test::TempDir dir;
    const QString name = dir.file(QStringLiteral("list.ini"));
    setContents(name, "[A]\na=1\n;c=3\nb=2\n[B]\nx=9\n");
    TZymIniFile ini(name);
    QStringList list;
    ini.ReadSections(list);
    EXPECT_EQ(list, (QStringList{"A", "B"}));
    ini.ReadSection(QStringLiteral("a"), list);
    // The list still held the section names, so it is cleared before filling. The line ;c=3 is a
    // comment and does not count as a key.
    EXPECT_EQ(list, (QStringList{"a", "b"}));
    ini.ReadSectionValues(QStringLiteral("A"), list);
    EXPECT_EQ(list, (QStringList{"a=1", "b=2"}));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("A"), QStringLiteral("B")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("A"), QStringLiteral("c")));

    ini.DeleteKey(QStringLiteral("A"), QStringLiteral("A"));
    ini.EraseSection(QStringLiteral("b"));
    // The comment line stays although the key above it was deleted, and [B] goes together with its
    // header.
    EXPECT_EQ(contents(name), QByteArray("[A]\n;c=3\nb=2\n"));

    // No folder can be created under /proc, so the write fails; the caller must learn of it by an
    // exception.
    TZymIniFile denied(QStringLiteral("/proc/vt-no-such-folder/x.ini"));
    EXPECT_THROW(denied.WriteString(QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("1")),
                 QuyException);
}

// A window stores its settings by erasing its section and writing each key again.
TEST(IniFile, WritesTogetherOnceAndOnlyWhatChanged)
{
    vt::test::TempDir dir;
    const QString name = dir.file(QStringLiteral("together.ini"));
    setContents(name, "[Fenster]\r\nBreite=800\r\nHoehe=600\r\n");
    TZymIniFile ini(name);
    const auto storeWindow = [&](int height) {
        // Done singly, the erase alone would already change the file. Taken as a group, 800 and
        // 600 give the lines that are there and nothing is written, while 700 differs and leads to
        // a rewrite.
        ini.WriteTogether([&] {
            ini.EraseSection(QStringLiteral("Fenster"));
            EXPECT_FALSE(ini.SectionExists(QStringLiteral("Fenster"))) << "reads see the writes";
            ini.WriteInteger(QStringLiteral("Fenster"), QStringLiteral("Breite"), 800);
            ini.WriteInteger(QStringLiteral("Fenster"), QStringLiteral("Hoehe"), height);
        });
    };

    // The same lines again: the file is left as it was. A change writes it.
    storeWindow(600);
    EXPECT_EQ(contents(name), QByteArray("[Fenster]\r\nBreite=800\r\nHoehe=600\r\n"));
    storeWindow(700);
    EXPECT_EQ(contents(name), QByteArray("[Fenster]\nBreite=800\nHoehe=700\n"));

    // The exception reaches the caller and the group is discarded: afterwards both the file and a
    // read through the same object still give 700, not 1.
    EXPECT_THROW(ini.WriteTogether([&] {
        ini.WriteInteger(QStringLiteral("Fenster"), QStringLiteral("Hoehe"), 1);
        throw QuyException(QStringLiteral("abgebrochen"));
    }),
                 QuyException);
    EXPECT_EQ(contents(name), QByteArray("[Fenster]\nBreite=800\nHoehe=700\n"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Fenster"), QStringLiteral("Hoehe"), 0), 700);
}

TEST(IniFile, DecodesEachLineOnItsOwn)
{
    vt::test::TempDir dir;
    const QString name = dir.file(QStringLiteral("prog.ini"));
    // One line from an older program in the Windows code page among UTF-8 lines.
    setContents(name, "[Kasse]\nOrt=K\xC3\xB6ln\nAlt=M\xFCnchen\nWaehrung=\xE2\x82\xAC\n");
    // C3 B6 is valid UTF-8 for ö. A single FC is not valid UTF-8, so that line alone is read in
    // the Windows code page, where FC is ü.
    TZymIniFile ini(name);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Kasse"), QStringLiteral("Ort"), QString()),
              QStringLiteral("Köln"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Kasse"), QStringLiteral("Alt"), QString()),
              QStringLiteral("München"));
    ini.WriteString(QStringLiteral("Kasse"), QStringLiteral("Neu"), QStringLiteral("ß"));
    // Writing one key stores the whole file as UTF-8: FC in the old line has become C3 BC.
    EXPECT_EQ(contents(name),
              QByteArray("[Kasse]\nOrt=K\xC3\xB6ln\nAlt=M\xC3\xBCnchen\nWaehrung=\xE2\x82\xAC\n"
                         "Neu=\xC3\x9F\n"));
}

TEST(IniFile, RefusesHugeFilesAndNamesItCouldNotReadBack)
{
    vt::test::TempDir dir;
    const QString huge = dir.file(QStringLiteral("gross.ini"));
    // 8 bytes of content plus 1048576 semicolons, just over 1 MiB. The semicolons form one long
    // comment line, so the size is the sole reason for the refusal.
    setContents(huge, "[A]\nx=1\n" + QByteArray(1 << 20, ';'));
    TZymIniFile big(huge);
    EXPECT_THROW(big.ReadString(QStringLiteral("A"), QStringLiteral("x"), QString()), QuyException);
    // Writing has to fail as well, since a rewrite needs the old lines and would lose them if they
    // had not been read.
    EXPECT_THROW(big.WriteString(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("2")),
                 QuyException);

    const QString name = dir.file(QStringLiteral("prog.ini"));
    TZymIniFile ini(name);
    // Stored as they are, these would read back as something else: a=b as key a with the value
    // b=1, ;x as a comment, [x like a header, " x" without its blank. A line break, even a CR
    // alone, would split the line, and an empty name leaves nothing to look up.
    const std::pair<const char*, const char*> bad[] = {{"A", "a=b"}, {"A", ";x"},   {"A", "[x"},
                                                       {"A", " x"},  {"A", ""},     {"A]", "x"},
                                                       {"", "x"},    {"A\nB", "x"}, {"A", "x\ry"}};
    for (const auto& [section, key] : bad)
        EXPECT_THROW(
            ini.WriteString(QLatin1String(section), QLatin1String(key), QStringLiteral("1")),
            QuyException)
            << section << " / " << key;
    // The names are checked before the file is touched, so a refused write does not even create
    // it.
    EXPECT_FALSE(QFileInfo::exists(name));
}
