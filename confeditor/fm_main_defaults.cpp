// The defaults file and the connection file it names: what a fresh installation writes.
#include "base/program_folders.h"
#include "base/text/file_name_text.h"
#include "confeditor/fm_main.h"
#include "confeditor/ibconf_lines.h"
#include "database/ib_config_file.h"
#include "database/installation_settings.h"

#include <QDir>

namespace confeditor {

namespace {

// The base name matches the root name that ErstellenDefaultDefDatei gives its TZymXMLFile;
// DatDatei looks for the file in the program folder.
const QString DefaultsFileName = QStringLiteral("ZymRUZiriRodoru.dat");

QString inProgramFolder(const QString& name)
{
    return QDir(ProgramFolder()).filePath(name);
}

// Supplies the value of a key that the defaults file leaves empty. list holds the keys
// DefaultListe has handled so far, so a case may read only keys with a smaller index.
QString builtInDefault(int index, const TZymXMLFile& defaults, const QStringList& list)
{
    switch (index) {
    case kServer:
        return QStringLiteral("127.0.0.1");
    case kDatabase:
        // Derived from the connection file's name, so a "Name" of demo.IBConf gives demo.fdb in
        // the same folder.
        return QuyChangeFileExt(TfmMain::IbConfDatei(defaults), QStringLiteral(".fdb"));
    case kUserName:
        return QStringLiteral("sysdba");
    case kPassword:
        return installation::DefaultDatabasePassword();
    case kFirebird:
        // Works because kInstance comes before kFirebird in the enum: the instance line, if there
        // is one, is already in the list.
        return FirebirdClientLibraryFound(IBConfValue(list, IBConfKeyName(kInstance)))
                   ? QStringLiteral("JA")
                   : QString();
    default:
        return QString();
    }
}

} // namespace

QString TfmMain::DatDatei()
{
    return inProgramFolder(DefaultsFileName);
}

QString TfmMain::IbConfDatei(const TZymXMLFile& defaults)
{
    // The main program finds its file whatever the letter case; so does the editor.
    return FindFileIgnoringCase(inProgramFolder(defaults.Root()->GetAttr(QStringLiteral("Name"))));
}

void TfmMain::DefaultListe(const TZymXMLFile& defaults, QStringList& list)
{
    list.clear();
    const TZymXmlElement* given = defaults.Root()->GetChildByName(QStringLiteral("Default"));
    for (int index = 0; index < kIBConfKeyCount; ++index) {
        const QString key = IBConfKeyName(index);
        // Without a "Default" element every value stays empty. A value that is not empty here
        // therefore proves that given is set, which the isKey test below relies on.
        QString value = given ? given->GetAttr(key) : QString();
        // The emptiness test keeps the built-in name reachable, as joining an empty name would
        // yield the program folder itself. QDir::filePath leaves an absolute path as it is.
        if (index == kDatabase && !value.isEmpty())
            value = inProgramFolder(value);
        // Only a password given here can be marked as scrambled; the built-in one is in clear.
        if (index == kPassword && !value.isEmpty() && given->GetAttrBool(kIsKey))
            SetListValue(list, kIsKey, QStringLiteral("JA"));
        if (value.isEmpty())
            value = builtInDefault(index, defaults, list);
        // A value that is still empty adds no line, so INSTANCE without a default is simply
        // missing from the list.
        SetListValue(list, key, value);
    }
}

bool TfmMain::WertVorhanden(int index, const QStringList& list)
{
    return !IBConfValue(list, IBConfKeyName(index)).isEmpty();
}

void TfmMain::ErstellenDefaultDefDatei()
{
    TZymXMLFile defaults(QStringLiteral("ZymRUZiriRodoru"));
    defaults.LoadFromFile(DatDatei(), true);
    QStringList list;
    DefaultListe(defaults, list);
    SaveIBConf(IbConfDatei(defaults), list);
}

} // namespace confeditor
