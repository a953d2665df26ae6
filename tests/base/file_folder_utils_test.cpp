/*
 * Exercises the file and folder helpers on real files in temporary folders, with the weight on
 * what they must not touch: home and data roots, the targets of links, folders of running
 * instances. RuntimeDir and FakeHome redirect the environment variables the helpers go by, and
 * have to be constructed before the first call that depends on them. Results are checked on disk
 * as well as by return value, and user messages are read from the sink behind recordedMessages().
 */
#include "base/errors.h"
#include "base/file_messages.h"
#include "base/file_utils.h"
#include "base/folder_utils.h"
#include "base/path_inside.h"
#include "base/program_folders.h"
#include "tests/support/recording_message_sink.h"
#include "tests/support/temp_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using vt::test::recordedMessages;
using vt::test::TempDir;

namespace {

// Creates the parent folders too, so a test can lay out a whole tree by naming its files. An
// existing file is truncated. The file is closed on return, so the content is on disk for the
// helper under test.
void writeFile(const QString& path, const QByteArray& content = {})
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// ReadWrite is used because it keeps the content, where WriteOnly alone would truncate the file
// before its date is set.
void setModified(const QString& path, const QDateTime& time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// A file that can't be opened reads as empty, so a comparison with expected content fails for a
// missing file, but one with an empty array would not.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Points the program's temporary folder into a test folder for the fixture's lifetime.
class RuntimeDir
{
public:
    // The old value is saved in the initializer list, before the body overwrites the variable.
    RuntimeDir() : saved_(qgetenv("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_.path()));
    }
    // Runs before the members are destroyed, so the variable no longer points at the folder when
    // that is removed.
    ~RuntimeDir() { qputenv("XDG_RUNTIME_DIR", saved_); }
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
    QByteArray saved_;
};

// Points the home folder and the data roots into a test folder for the fixture's lifetime, so
// that a refusal that fails deletes nothing of the machine's.
class FakeHome
{
public:
    // Saves each old value in the order of kVariables, since the destructor pairs the two lists by
    // index. The folders are created as well, so that the variables name places that exist.
    FakeHome()
    {
        for (const auto& [name, sub] : kVariables) {
            saved_.append(qgetenv(name));
            const QString path = dir_.path() + QLatin1String(sub);
            QDir().mkpath(path);
            qputenv(name, QFile::encodeName(path));
        }
    }
    ~FakeHome()
    {
        for (qsizetype i = 0; i < saved_.size(); ++i)
            qputenv(kVariables[i].first, saved_[i]);
    }
    // Only joins the names; the result need not exist, and dot-dot parts or a trailing slash are
    // kept as given.
    QString path(const char* sub) const { return dir_.path() + QLatin1String(sub); }

private:
    // Variable and subfolder of the test folder. A new entry is saved, set and restored without
    // further code, as both loops run over this table.
    static constexpr std::pair<const char*, const char*> kVariables[] = {
        {"HOME", "home"},
        {"XDG_DATA_HOME", "home/.local/share"},
        {"XDG_CONFIG_HOME", "home/.config"},
        {"XDG_RUNTIME_DIR", "run"}};
    TempDir dir_;
    QList<QByteArray> saved_;
};

} // namespace

TEST(FolderUtils, PathDepthCountsSeparatorsAfterTheRoot)
{
    // The leading slash is the root and isn't counted. "/tmp/old/" has two more, after tmp and
    // after old, and gives 2; without the last one it gives 1. Relative and empty paths have no
    // root and give -1.
    const QList<std::pair<QString, int>> cases = {{"/", 0},        {"/tmp", 0},      {"/tmp/", 1},
                                                  {"/tmp/old", 1}, {"/tmp/old/", 2}, {"tmp/x", -1},
                                                  {"", -1}};
    for (const auto& [path, depth] : cases)
        EXPECT_EQ(QuyPathDepth(path), depth) << path.toStdString();
}

TEST(FolderUtils, DeleteFolderTreeRefusesShallowPathsAndReportsWhetherGone)
{
    // By the depths above these two have 0 and 1, too shallow to delete. The check after them
    // makes sure that the refusal came before any deletion.
    EXPECT_FALSE(QuyDeleteFolderTree(QStringLiteral("/tmp")));
    EXPECT_FALSE(QuyDeleteFolderTree(QStringLiteral("/tmp/")));
    EXPECT_TRUE(QDir(QStringLiteral("/tmp")).exists());

    TempDir dir;
    const QString old = dir.path() + QStringLiteral("old/");
    writeFile(old + QStringLiteral("sub/a.txt"), "a");
    EXPECT_TRUE(QuyDeleteFolderTree(old));
    EXPECT_FALSE(QFileInfo::exists(old));
    // The result tells whether the folder is gone, not whether this call removed it, so a second
    // call succeeds too.
    EXPECT_TRUE(QuyDeleteFolderTree(old)); // already gone
}

// The tree holds a link to a folder outside, and a second link stands in the place of a folder to
// be cleared. In both cases the link may go but the file behind it must stay.
TEST(FolderUtils, DeletingAndClearingNeverFollowALink)
{
    TempDir outside;
    writeFile(outside.file(QStringLiteral("keep.txt")), "bleibt");
    TempDir dir;
    const QString tree = dir.path() + QStringLiteral("tree");
    writeFile(tree + QStringLiteral("/own.txt"));
    ASSERT_TRUE(QFile::link(outside.path(), tree + QStringLiteral("/link")));
    const QString linkedFolder = dir.path() + QStringLiteral("linked");
    ASSERT_TRUE(QFile::link(outside.path(), linkedFolder));

    // The trailing slash matters: the system resolves such a path to the link's target, so a link
    // test on the unshortened path would see an ordinary folder.
    EXPECT_TRUE(QuyDeleteFolderTree(tree + QLatin1Char('/')));
    EXPECT_TRUE(QuyClearFolder(linkedFolder + QLatin1Char('/')));
    EXPECT_EQ(readFile(outside.file(QStringLiteral("keep.txt"))), QByteArray("bleibt"));
    // Clearing replaced the link by a real, empty folder of the same name.
    EXPECT_FALSE(QFileInfo(linkedFolder).isSymLink());
    EXPECT_TRUE(QFileInfo(linkedFolder).isDir());
}

TEST(FolderUtils, HomeAndDataRootsAreNeverDeletedOrEmptied)
{
    FakeHome home;
    const QString keep = home.path("home/.local/share/Tolvance/kasse.fdb");
    writeFile(keep, "Daten");
    writeFile(home.path("run/x"), "x");
    // Besides the roots themselves the list has a folder between them (home/.local), the program
    // maker's folder below the data root, spellings with a trailing slash and one with a dot-dot
    // part. Comparing the bare strings would miss the last kind.
    const char* roots[] = {"home",
                           "home/",
                           "home/.local/share",
                           "home/.local/share/Tolvance",
                           "home/.config",
                           "home/.local",
                           "run",
                           "home/../home/.local/share/"};
    for (const char* root : roots) {
        SCOPED_TRACE(root);
        EXPECT_FALSE(QuyDeleteFolderTree(home.path(root)));
        EXPECT_FALSE(QuyClearFolder(home.path(root)));
    }
    // A way to a root through a link is refused like the root; the link itself may go.
    ASSERT_TRUE(QFile::link(home.path("home"), home.path("zuhause")));
    // The text of this path lies below zuhause, but resolved it is the data root. The parents have
    // to be resolved before the comparison.
    EXPECT_FALSE(QuyClearFolder(home.path("zuhause/.local/share")));
    EXPECT_FALSE(QuyDeleteFolderTree(home.path("zuhause/.config/")));
    // Here the last part is the link itself. It is removed as a link, and the file checks below
    // prove that the home folder behind it was left alone.
    EXPECT_TRUE(QuyDeleteFolderTree(home.path("zuhause/")));
    EXPECT_FALSE(QuyClearFolder(QStringLiteral("/tmp/")));

    EXPECT_EQ(readFile(keep), QByteArray("Daten"));
    EXPECT_EQ(readFile(home.path("run/x")), QByteArray("x"));
    // Folders below the roots still go.
    writeFile(home.path("home/.local/share/Tolvance/alt/a.txt"));
    EXPECT_TRUE(QuyDeleteFolderTree(home.path("home/.local/share/Tolvance/alt/")));
    // Nothing has created this folder yet; clearing a missing folder is a success as well.
    EXPECT_TRUE(QuyClearFolder(home.path("run/Quy_Qiv/")));
}

TEST(FolderUtils, SubFoldersStayInsideTheirRoot)
{
    TempDir dir;
    TempDir outside;
    const QString root = dir.path() + QStringLiteral("daten");
    QDir().mkpath(root);
    // One link leads out of the root to a folder that exists, the other to a target that doesn't.
    // The second can't be resolved to a real path, yet must not pass as a new folder inside.
    ASSERT_TRUE(QFile::link(outside.path(), root + QStringLiteral("/raus")));
    ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("fehlt"), root + QStringLiteral("/tot")));
    // Each entry is appended to the root as it is, without a separator. "2/x" therefore gives
    // "daten2/x", a sibling that a plain prefix comparison with "daten" would accept. Folders not
    // yet created count as inside, and so does the root itself.
    const QList<std::pair<QString, bool>> cases = {{QStringLiteral("/a/b"), true},
                                                   {QStringLiteral("/neu/x/y/"), true},
                                                   {QString(), true},
                                                   {QStringLiteral("/../daten2"), false},
                                                   {QStringLiteral("/a/../../x"), false},
                                                   {QStringLiteral("/raus/x"), false},
                                                   {QStringLiteral("/tot/x"), false},
                                                   {QStringLiteral("2/x"), false}};
    for (const auto& [sub, inside] : cases)
        EXPECT_EQ(QuyIsInsideFolder(root, root + sub), inside) << qPrintable(sub);

    // Both parameters of GetUserDataFolder are tried with every bad name, since either could lead
    // out of the data folder.
    for (const char* bad : {"..", "../x", "/etc", "a/../../x"}) {
        EXPECT_FALSE(QuyIsPlainSubPath(QLatin1String(bad))) << bad;
        EXPECT_THROW(GetUserDataFolder(QLatin1String(bad), kMakerFolderName), QuyException) << bad;
        EXPECT_THROW(GetUserDataFolder(QString(), QLatin1String(bad)), QuyException) << bad;
    }
}

TEST(FolderUtils, ClearFolderEmptiesAndRecreates)
{
    TempDir dir;
    const QString folder = dir.path() + QStringLiteral("work/");
    writeFile(folder + QStringLiteral("x/y.txt"));
    EXPECT_TRUE(QuyClearFolder(folder));
    // Hidden is part of the filter so that leftover dot files would be noticed too.
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_FALSE(QuyClearFolder(QStringLiteral("/")));
}

TEST(FolderUtils, ProgramTempDirIsPrivateAndOurs)
{
    RuntimeDir runtime;
    const QString temp = QuyProgramTempDir();
    EXPECT_TRUE(temp.startsWith(runtime.dir().path()));
    EXPECT_TRUE(temp.endsWith(QLatin1Char('/')));
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(temp).constData(), &info), 0);
    // No access for group or others. The second check after QuyClearFolder is needed because a
    // recreated folder could come back with wider default rights.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    writeFile(temp + QStringLiteral("alt/x.tmp"));
    EXPECT_TRUE(QuyClearFolder(temp));
    EXPECT_TRUE(QDir(temp).isEmpty());
    ASSERT_EQ(::stat(QFile::encodeName(temp).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // The first call creates its folder, which takes number 0000, so the second moves on to 0001.
    const QString first = QuyNewTempFolder();
    const QString second = QuyNewTempFolder();
    EXPECT_EQ(first, temp + QStringLiteral("@Quy0000/"));
    EXPECT_EQ(second, temp + QStringLiteral("@Quy0001/"));
    // A number is free or taken together with the extension: the folder @Quy0000 doesn't keep a
    // .csv file from using the same number.
    EXPECT_TRUE(
        QuyNewTempFile(QStringLiteral(".csv")).startsWith(temp + QStringLiteral("@Quy0000")));
    EXPECT_EQ(QuyLogFileName(),
              temp + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                  QStringLiteral(".log"));

    // A link planted in its place is refused, not used.
    QDir(temp).removeRecursively();
    TempDir elsewhere;
    // The folder had to go first, as a link can't be created over an existing name. chopped(1)
    // drops the trailing slash, which the name of a link can't have.
    ASSERT_TRUE(QFile::link(elsewhere.path(), temp.chopped(1)));
    EXPECT_THROW(QuyProgramTempDir(), QuyException);
}

TEST(FolderUtils, TestsAndTheirMessages)
{
    TempDir dir;
    auto& sink = recordedMessages();
    const QString missing = dir.path() + QStringLiteral("fehlt/");
    // With false the helper only answers; with true it also reports. The count in between proves
    // that the first call stayed silent.
    EXPECT_FALSE(QuyDirExistsMsg(missing, false));
    EXPECT_EQ(sink.count(), 0);
    EXPECT_FALSE(QuyDirExistsMsg(missing, true));
    // Message texts separate their lines with a bare carriage return, which the comparison has to
    // include.
    EXPECT_EQ(sink.last().text(), QStringLiteral("Das Verzeichnis\r") + missing +
                                      QStringLiteral("\rwurde nicht gefunden."));

    // The missing folder is no obstacle to the write test, which must leave no visible file behind
    // in it.
    EXPECT_TRUE(QuyCanWriteToDir(missing, true));
    EXPECT_TRUE(QDir(missing).isEmpty());
    // A name of nothing but blanks is refused rather than created.
    EXPECT_FALSE(QuyForceDir(QStringLiteral("  "), true));
    EXPECT_TRUE(QuyForceDir(dir.path() + QStringLiteral("a/b/c"), true));

    writeFile(missing + QStringLiteral("x.txt"));
    // Only an empty folder is removed; with x.txt in it the call fails and leaves it, and succeeds
    // once the file is gone.
    EXPECT_FALSE(QuyRemoveEmptyDir(missing));
    QFile::remove(missing + QStringLiteral("x.txt"));
    EXPECT_TRUE(QuyRemoveEmptyDir(missing));

    // No folder can be created below /proc, not even by root, so this fails whichever user runs
    // the tests.
    EXPECT_FALSE(QuyCanWriteToDir(QStringLiteral("/proc/vaxo-nicht-da/"), true));
    EXPECT_EQ(sink.last().type(), MsgType::Error);
}

TEST(FolderUtils, FileListsPutSubfoldersFirst)
{
    TempDir dir;
    const QString root = dir.path();
    for (const char* name :
         {"b.xml", "a.XML", "c.txt", "sub/z.xml", "sub/deep/y.xml", ".svn/s.xml"})
        writeFile(root + QString::fromLatin1(name));

    // The entry put in beforehand is missing from the expected result: this call replaces the
    // list's content.
    QStringList list{QStringLiteral("alt")};
    DateienRekursivToItems(root, QStringLiteral("*.xml"), list, true);
    // Depth first: a folder's subfolders come before its own files, so sub/deep/y.xml stands
    // before sub/z.xml, and the files of the root come last. The pattern ignores case, as a.XML is
    // found.
    EXPECT_EQ(list, (QStringList{root + ".svn/s.xml", root + "sub/deep/y.xml", root + "sub/z.xml",
                                 root + "a.XML", root + "b.xml"}));
    QuyDateienRekursivOhneSvn(root, QStringLiteral("*.xml"), list, true);
    // The five files of the list above without the one in .svn.
    EXPECT_EQ(list.size(), 4);
    list.clear();
    DateienMitPfadToItems(root, QStringLiteral("*.*"), list);
    EXPECT_EQ(list, (QStringList{root + "a.XML", root + "b.xml", root + "c.txt"}));
    // Last by name, not by position in the list above, which ends with b.xml. No match gives an
    // empty string.
    EXPECT_EQ(QuyLastFileName(root, QStringLiteral("*.xml"), true), root + "sub/z.xml");
    EXPECT_EQ(QuyLastFileName(root, QStringLiteral("*.pdf"), true), QString());
}

TEST(FileUtils, UniqueAndTemporaryNames)
{
    TempDir dir;
    writeFile(dir.file(QStringLiteral("report.txt")));
    writeFile(dir.file(QStringLiteral("report_0001.txt")));
    // report and report_0001 are taken, so the next number is 0002. The result has no extension,
    // and the extension may be passed with or without its dot; a free name comes back without a
    // number.
    EXPECT_EQ(QuyUniqueFileName(dir.path(), QStringLiteral("report"), QStringLiteral("txt")),
              QStringLiteral("report_0002"));
    EXPECT_EQ(QuyUniqueFileName(dir.path(), QStringLiteral("neu"), QStringLiteral(".txt")),
              QStringLiteral("neu"));
    // This variant takes and returns the whole path with its extension.
    EXPECT_EQ(QuyUniqueFileNameIfExists(dir.file(QStringLiteral("report.txt"))),
              dir.file(QStringLiteral("report_0002.txt")));
    EXPECT_EQ(QuyUniqueFileNameIfExists(dir.file(QStringLiteral("frei.txt"))),
              dir.file(QStringLiteral("frei.txt")));

    // Occupies the first number, so the next temporary name has to be @Quy0001.
    writeFile(dir.file(QStringLiteral("@Quy0000.tmp")));
    EXPECT_EQ(QuyNewTempFileName(dir.path(), QStringLiteral("tmp")), QStringLiteral("@Quy0001"));
    EXPECT_EQ(QuyDotExt(QStringLiteral("txt")), QStringLiteral(".txt"));
    EXPECT_EQ(QuyDotExt(QStringLiteral(".txt")), QStringLiteral(".txt"));
}

TEST(FileUtils, ReplaceInTextFileCountsAndKeepsLineEnds)
{
    TempDir dir;
    const QString file = dir.file(QStringLiteral("camt.xml"));
    writeFile(file, "<Amt Ccy=\"EUR\">1</Amt>\r\naaaa\nEnde");

    // The attribute is found once and "aa" twice in "aaaa", without overlap, which makes 3. Each
    // search text is paired with the replacement at the same index; an empty one deletes. The
    // mixed line ends, CRLF and LF, must come through unchanged.
    EXPECT_EQ(QuyReplaceInTextFileMulti(file,
                                        {QStringLiteral(" Ccy=\"EUR\""), QStringLiteral("aa")},
                                        {QString(), QStringLiteral("b")}, true),
              3);
    EXPECT_EQ(readFile(file), QByteArray("<Amt>1</Amt>\r\nbb\nEnde"));
    // The backup takes the file's name with the extension exchanged and holds the text from before
    // the call.
    EXPECT_EQ(readFile(dir.file(QStringLiteral("camt.BAK"))),
              QByteArray("<Amt Ccy=\"EUR\">1</Amt>\r\naaaa\nEnde"));
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("camt.TMP"))));

    // Nothing found: file and date untouched.
    const QDateTime hourAgo = QFileInfo(file).lastModified().addSecs(-3600);
    // With the date an hour back, a rewrite with identical content would still show up as a newer
    // date.
    setModified(file, hourAgo);
    EXPECT_EQ(QuyReplaceInTextFile(file, QStringLiteral("fehlt"), QStringLiteral("x"), false), 0);
    EXPECT_EQ(QFileInfo(file).lastModified(), hourAgo);

    // Lists of unequal length give -1, two empty ones give 0 replacements, and a missing file
    // raises.
    EXPECT_EQ(QuyReplaceInTextFileMulti(file, {QStringLiteral("a")}, {}, false), -1);
    EXPECT_EQ(QuyReplaceInTextFileMulti(file, {}, {}, false), 0);
    EXPECT_THROW(QuyReplaceInTextFile(dir.file(QStringLiteral("fehlt.txt")), QStringLiteral("a"),
                                      QStringLiteral("b"), false),
                 QuyException);
}

TEST(FileUtils, ReplaceInTextFileSwapsTheFileInOneStep)
{
    TempDir dir;
    const QString file = dir.file(QStringLiteral("geheim.ini"));
    writeFile(file, "PASSWORT=alt\n");
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // The first round turns alt into alt1, the second finds alt inside alt1 and makes alt11. Each
    // counts 1, so inserted text isn't searched again. Only the second round writes a backup,
    // which therefore holds alt1.
    for (const bool backup : {false, true}) {
        EXPECT_EQ(QuyReplaceInTextFile(file, QStringLiteral("alt"), QStringLiteral("alt1"), backup),
                  1);
        // The new text takes the file's place with the file's mode: a private file stays private.
        EXPECT_FALSE(QFileInfo(file).permissions() &
                     (QFileDevice::ReadGroup | QFileDevice::ReadOther));
        EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("geheim.TMP"))));
    }
    EXPECT_EQ(readFile(file), QByteArray("PASSWORT=alt11\n"));
    EXPECT_EQ(readFile(dir.file(QStringLiteral("geheim.BAK"))), QByteArray("PASSWORT=alt1\n"));
}

TEST(FileUtils, WriteTestsLeaveFilesAsTheyWere)
{
    TempDir dir;
    const QString existing = dir.file(QStringLiteral("da.txt"));
    writeFile(existing, "Inhalt");
    // The answer must not cost anything: an existing file keeps its content, and a file made only
    // for the test is removed again. A missing parent folder gives false.
    EXPECT_TRUE(QuyCanWriteFile(existing, true));
    EXPECT_EQ(readFile(existing), QByteArray("Inhalt"));
    const QString fresh = dir.file(QStringLiteral("neu.txt"));
    EXPECT_TRUE(QuyCanWriteFile(fresh, true));
    EXPECT_FALSE(QFileInfo::exists(fresh));
    EXPECT_FALSE(QuyCanWriteFile(dir.path() + QStringLiteral("fehlt/x.txt"), false));

    // Creates the missing folder along with the file and ends the header line with CRLF.
    EXPECT_TRUE(QuyCreateTextFile(dir.path() + QStringLiteral("neu/log.txt"), true,
                                  QStringLiteral("Kopf")));
    EXPECT_EQ(readFile(dir.path() + QStringLiteral("neu/log.txt")), QByteArray("Kopf\r\n"));
    // Appended with its blanks; they are dropped only on loading. The umlaut shows that writing
    // and reading use the same encoding.
    QuyAppendLineToFile(dir.path() + QStringLiteral("neu/log.txt"), QStringLiteral("  Größe "));
    QStringList lines;
    QuyLoadTrimmedLines(dir.path() + QStringLiteral("neu/log.txt"), lines);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Kopf"), QStringLiteral("Größe")}));

    // An empty name is answered with false but without a message, even when one is asked for.
    EXPECT_FALSE(QuyFileExistsMsg(QString(), true));
    EXPECT_EQ(recordedMessages().count(), 0);
    EXPECT_FALSE(QuyFileExistsMsg(fresh, true));
    EXPECT_EQ(recordedMessages().last().text(),
              QStringLiteral("Datei\r") + fresh + QStringLiteral("\rnicht vorhanden."));
    // As with folders, true means that the file is gone, so the second call succeeds as well.
    EXPECT_TRUE(QuyDeleteFileIfExists(existing));
    EXPECT_TRUE(QuyDeleteFileIfExists(existing));
}

TEST(FileUtils, CopyKeepsDateAndRenameNumbersTakenNames)
{
    TempDir dir;
    const QString source = dir.file(QStringLiteral("beleg.pdf"));
    writeFile(source, "PDF");
    // A date far in the past, so that a copy stamped with the current time would be noticed.
    setModified(source, QDateTime(QDate(2020, 5, 4), QTime(3, 2, 1)));
    // A target that differs from the source only by a leading blank and by case is refused.
    EXPECT_FALSE(QuyCopyFileKeepDate(source, QStringLiteral(" ") + source.toUpper()));
    EXPECT_FALSE(
        QuyCopyFileKeepDate(dir.file(QStringLiteral("fehlt")), dir.file(QStringLiteral("x"))));
    ASSERT_TRUE(QuyCopyFileKeepDate(source, dir.file(QStringLiteral("kopie.pdf"))));
    EXPECT_EQ(QFileInfo(dir.file(QStringLiteral("kopie.pdf"))).lastModified(),
              QDateTime(QDate(2020, 5, 4), QTime(3, 2, 1)));
    EXPECT_EQ(QuyFileDateTime(source).toQDateTime(), QDateTime(QDate(2020, 5, 4), QTime(3, 2, 1)));
    // A missing file has no date and is marked by the value -1.
    EXPECT_EQ(QuyFileDateTime(dir.file(QStringLiteral("fehlt"))).value(), -1);

    // With the plain name and (01) taken, the rename goes to (02). The number has two digits and
    // stands before the extension.
    writeFile(dir.file(QStringLiteral("alt_beleg.pdf")));
    writeFile(dir.file(QStringLiteral("alt_beleg(01).pdf")));
    EXPECT_TRUE(QuyRenameWithPrefix(source, QStringLiteral("alt_"), true));
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_EQ(readFile(dir.file(QStringLiteral("alt_beleg(02).pdf"))), QByteArray("PDF"));
    EXPECT_EQ(recordedMessages().last().text(), QStringLiteral("Die Datei \r") + source +
                                                    QStringLiteral("\rwurde umbenannt zu\r") +
                                                    dir.file(QStringLiteral("alt_beleg(02).pdf")));
}

TEST(FileUtils, CheckedOpensRaise)
{
    TempDir dir;
    QFile missing(dir.file(QStringLiteral("fehlt.txt")));
    EXPECT_THROW(QuyResetReadOnly(missing), QuyException);
    // The folder is missing, so the file can't be created there.
    QFile blocked(dir.path() + QStringLiteral("kein/ordner.txt"));
    EXPECT_THROW(QuyRewriteChecked(blocked), QuyException);
    QFile fresh(dir.file(QStringLiteral("neu.txt")));
    QuyRewriteChecked(fresh);
    // On success the file is left open for writing; it closes when the QFile is destroyed.
    EXPECT_TRUE(fresh.isWritable());
}

TEST(FolderUtils, EachInstanceHasItsFolderAndOnlyEndedOnesAreRemoved)
{
    RuntimeDir runtime;
    const QString own = QuyProgramTempDir();
    const QString parent = QuyUserTempDir();
    EXPECT_EQ(own, parent + QStringLiteral("Instanz-%1/").arg(::getpid()));
    // The lock file lies beside the folder and not in it, so clearing the folder leaves it in
    // place.
    EXPECT_TRUE(QFileInfo::exists(own.chopped(1) + QStringLiteral(".lock")));
    writeFile(own + QStringLiteral("eigen.tmp"));

    // An ended instance left its folder and a lock nobody holds; a running one holds its lock.
    writeFile(parent + QStringLiteral("Instanz-4711/alt.tmp"));
    // The file exists but no process holds a lock on it. That alone marks the instance as ended;
    // the process number in the name isn't enough.
    writeFile(parent + QStringLiteral("Instanz-4711.lock"));
    writeFile(parent + QStringLiteral("Instanz-4712/laufend.tmp"));
    writeFile(parent + QStringLiteral("Instanz-4712.lock"));
    writeFile(parent + QStringLiteral("fremd.txt"));
    // Lock names are compared without regard to case; other names stay.
    writeFile(parent + QStringLiteral("instanz-4713/alt.tmp"));
    writeFile(parent + QStringLiteral("instanz-4713.LOCK"));
    // Neither of the next two has a proper lock: one name goes on after .lock, the other belongs
    // to a folder. Both have to stay.
    writeFile(parent + QStringLiteral("Instanz-4714/alt.tmp"));
    writeFile(parent + QStringLiteral("Instanz-4714.lock.alt"));
    writeFile(parent + QStringLiteral("Instanz-4715.lock/alt.tmp"));
    // A flock lock belongs to the opened file, not to the process. Taken through this descriptor
    // it also blocks an attempt through another one in the same process, so the test can play a
    // second instance. The descriptor has to stay open until the clean-up is done, as closing it
    // releases the lock.
    const int running =
        ::open(QFile::encodeName(parent + QStringLiteral("Instanz-4712.lock")).constData(), O_RDWR);
    ASSERT_EQ(::flock(running, LOCK_EX | LOCK_NB), 0);

    QuyRemoveEndedInstanceFolders();
    ::close(running);
    // Of an ended instance both parts go, the folder and its lock file; otherwise old locks would
    // pile up.
    EXPECT_FALSE(QFileInfo::exists(parent + QStringLiteral("Instanz-4711")));
    EXPECT_FALSE(QFileInfo::exists(parent + QStringLiteral("Instanz-4711.lock")));
    EXPECT_TRUE(QFileInfo::exists(parent + QStringLiteral("Instanz-4712/laufend.tmp")));
    EXPECT_TRUE(QFileInfo::exists(parent + QStringLiteral("fremd.txt")));
    // The folder name keeps the spelling of its lock file, here with a small i, since file names
    // are case sensitive.
    EXPECT_FALSE(QFileInfo::exists(parent + QStringLiteral("instanz-4713")));
    EXPECT_FALSE(QFileInfo::exists(parent + QStringLiteral("instanz-4713.LOCK")));
    EXPECT_TRUE(QFileInfo::exists(parent + QStringLiteral("Instanz-4714/alt.tmp")));
    EXPECT_TRUE(QFileInfo::exists(parent + QStringLiteral("Instanz-4714.lock.alt")));
    EXPECT_TRUE(QFileInfo::exists(parent + QStringLiteral("Instanz-4715.lock/alt.tmp")));
    // The calling instance survives its own clean-up, and a later request still gets the same
    // folder.
    EXPECT_TRUE(QFileInfo::exists(own + QStringLiteral("eigen.tmp")));
    EXPECT_EQ(QuyProgramTempDir(), own);
}
