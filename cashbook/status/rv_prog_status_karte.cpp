/*
 * Collects facts about the program, the machine, the database, the user and the screen and writes
 * them as rows of a report page. BuildHeader runs one section after another, and each section
 * reads its values afresh from the shared services and from Qt. Rows that would say nothing, such
 * as an unused setting, are left out in several places. Some rows are links whose number comes
 * back to Jump, which decides by it whether to open a folder or copy the text.
 */
#include "cashbook/status/rv_prog_status_karte.h"

#include "base/constant_tables.h"
#include "base/dates/date_format.h"
#include "base/dates/program_date.h"
#include "base/folder_utils.h"
#include "base/message_sink.h"
#include "base/program_folders.h"
#include "base/program_version.h"
#include "base/rights_table.h"
#include "base/text/string_utils.h"
#include "cashbook/update/update_check.h"
#include "database/datenbank.h"
#include "database/ib_config_file.h"
#include "framework/forms/window_message.h"
#include "services/cache/dm_fast.h"
#include "services/dm_par.h"
#include "services/dm_recht.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <QUrl>
#include <QWidget>
#include <pwd.h>
#include <unistd.h>

namespace {

constexpr int kStatusJump = 52;

QString sizeText(const QSize& s)
{
    return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height());
}

QString jaNein(bool on)
{
    return on ? QStringLiteral("Ja") : QStringLiteral("Nein");
}

// Asks the password database for the real user id and falls back to USER when that id has no
// entry. The name is copied into a QString at once, because getpwuid returns storage that a later
// call may overwrite.
QString loginName()
{
    if (const passwd* entry = getpwuid(getuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

// The presence of either variable is enough; its value is not looked at, so an empty one counts
// too.
bool remoteSession()
{
    return qEnvironmentVariableIsSet("SSH_CONNECTION") || qEnvironmentVariableIsSet("XRDP_SESSION");
}

} // namespace

Tam_ProgStatusKarte::Tam_ProgStatusKarte(QWidget* parent) : Tam_rvVorlage(parent)
{
    setObjectName(QStringLiteral("rv_ProgStatusKarte"));
    // The first two columns, 180 and 450, add up to the 630 passed as the first text width; change
    // them together.
    SetWidth1(180);
    SetWidth2(450);
    SetWidth3(0);
    SetTextWidths(630, 800);
    TDatenbank* db = Datenbank();
    SetFussLinks(db->GetProgNameVersionBuild());
    // This time is taken when the card is constructed, while the row "Programmstatus vom" takes
    // its own at each build.
    SetFussMitte(QuyDateTimeToStr(QuySystemNow()));
    SetFussRechts(QStringLiteral("© 2023-2026 Vaxo Tessaro"));
}

// The order of the calls is the order of the sections on the page. The sections place their own
// breaks, so moving one also shifts the gaps around it.
void Tam_ProgStatusKarte::BuildHeader()
{
    addProgramm();
    addSystem();
    addDatenbank();
    addBearbeiter();
    addRechte();
    addBildschirm();
}

void Tam_ProgStatusKarte::addProgramm()
{
    TDatenbank* db = Datenbank();
    AddUeberschrift(QStringLiteral("Programm"), db->ProgName);
    AddZeile(QStringLiteral("Programmbuild"), QString::number(kProgBuild));
    AddZeile(QStringLiteral("erstellt am"), QuyDateToStr(ProgramBuildDate()));
    AddZeile(QStringLiteral("Installiert am"),
             dmPAR()->GetStr(QStringLiteral("PROJEKTINSTALLIERTAM"), {}));
    const QString datenbankBuild = dmPAR()->GetStr(QStringLiteral("PROJEKTBUILD"), {});
    // The build stored in the database appears only when it differs from the program's own. The
    // two are compared as text, so a missing parameter also counts as different and gives a row
    // with an empty value.
    if (datenbankBuild != QString::number(kProgBuild))
        AddZeile(QStringLiteral("Datenbankversion"), datenbankBuild);
    AddBreak();
    AddZeile(QStringLiteral("Programmstatus vom"), QuyDateTimeToStr(TDateTime::currentDateTime()));
    AddBreak();
}

void Tam_ProgStatusKarte::addSystem()
{
    AddZeile(QStringLiteral("Betriebssystem"), QSysInfo::prettyProductName() +
                                                   QStringLiteral(" Kernel ") +
                                                   QSysInfo::kernelVersion());
    if (remoteSession())
        AddZeile(QStringLiteral("Windowsterminalserver WTS"), QStringLiteral("Ja"));
    // Decided by the name of the processor architecture: "x86_64" and "arm64" contain "64", "i386"
    // does not.
    AddZeile(QStringLiteral("Windows"), QSysInfo::currentCpuArchitecture().contains(u"64")
                                            ? QStringLiteral("64bit")
                                            : QStringLiteral("32bit"));
    if (UseRoamingFolder())
        AddZeile(QStringLiteral("isRoamingAppData (Zym)"), QStringLiteral("Ja"));
    AddZeile(QStringLiteral("Computername"), QSysInfo::machineHostName());
    AddZeile(QStringLiteral("Username"), loginName());
    AddZeile(QStringLiteral("Exe-Datei"), QCoreApplication::applicationFilePath());
    // The numbers 1 to 3 mark folder links and must stay in the range that Jump opens as a local
    // path.
    AddLink(QStringLiteral("Temporärer Pfad"), QuyProgramTempDir(), 3, kStatusJump);
    AddLink(QStringLiteral("Eigene Dateien"), Datenbank()->DatenPfad, 1, kStatusJump);
    AddLink(QStringLiteral("Anwendungsdaten"), GetIniFolder(), 2, kStatusJump);
    AddBreak();
}

void Tam_ProgStatusKarte::addDatenbank()
{
    TDatenbank* db = Datenbank();
    const QString confFile = db->GetIBConfFileName();
    AddZeile(QStringLiteral("IBCONF-Datei"), confFile);
    AddZeile(QStringLiteral("Datenbank"), db->GetDBName());
    // Taken from the lines the database object holds, whereas the IBCONF rows further down are
    // read again from the file. An empty server means the embedded local database in both links.
    const QString server = IBConfValue(db->sl_IBConf, QStringLiteral("SERVER")).trimmed();
    AddLink(QStringLiteral("Datenbankserver"), server.isEmpty() ? QStringLiteral("lokal") : server,
            6, kStatusJump);
    const QString zugriff = server.isEmpty() ? QStringLiteral("Lokale Datenbank (eingebettet)")
                                             : QStringLiteral("TCP/IP ") + server;
    AddLink(QStringLiteral("Datenbankzugriff "),
            zugriff + QStringLiteral(", Client ") + db->GetClientLibrary(), 7, kStatusJump);
    // Cleared first, so that a file that has gone missing leaves no lines from an earlier build.
    sl_IBConf.clear();
    if (!confFile.isEmpty() && QFileInfo(confFile).isFile()) {
        sl_IBConf = ReadIBConfLines(confFile);
        AddZeile(QStringLiteral("IBCONF-Database"),
                 IBConfValue(sl_IBConf, QStringLiteral("DATABASE")));
        AddZeile(QStringLiteral("IBCONF-Server"), IBConfValue(sl_IBConf, QStringLiteral("SERVER")));
        const QString instance = IBConfValue(sl_IBConf, QStringLiteral("INSTANCE"));
        if (!QuyIsBlank(instance))
            AddZeile(QStringLiteral("IBCONF-Instance"), instance);
    }
    AddBreak();
    AddZeile(QStringLiteral("Letzte Datensicherung"),
             dmPAR()->GetStr(QStringLiteral("DATENSICHERUNG_ZIEL"), {}));
    AddZeile(QStringLiteral("  am "), dmPAR()->GetStr(QStringLiteral("DATENSICHERUNG_AM"), {}));
    AddZeile(QStringLiteral("  von "), dmPAR()->GetStr(QStringLiteral("DATENSICHERUNG_VON"), {}));
    AddBreak();
}

void Tam_ProgStatusKarte::addBearbeiter()
{
    TDatenbank* db = Datenbank();
    AddZeile(QStringLiteral("Bundesland"), RegionalisierungNameById(dmFast()->GetBundesland()));
    AddZeile(QStringLiteral("Rechteverwaltung aktiv"),
             jaNein(dmPAR()->GetBool(QStringLiteral("MITRECHTEVERWALTUNG"), false)));
    AddZeile(QStringLiteral("Anzahl aktive Bearbeiter"),
             QString::number(dmRecht()->GetAktiveBearbeiter().size()));
    AddZeile(QStringLiteral("Aktueller Bearbeiter"), dmFast()->GetBearbeiterKurz(db->BearbeiterID));
    // Shown only when the program is limited to a single institution.
    if (db->EinzelKita)
        AddZeile(QStringLiteral("Nur Einrichtung:"), dmFast()->GetKitaBez(db->EinzelKitaID));
    AddBreak();
}

void Tam_ProgStatusKarte::addRechte()
{
    TdmRecht* recht = dmRecht();
    // The rights of the user as they stand now, not as they stood at the last check.
    recht->LoadRechte();
    // Without rights management the section ends here, with no group and no rights rows.
    if (!recht->MitRechteverwaltung)
        return;
    AddBreak();
    if (recht->GetRolleID() != 0) {
        AddZeile(QStringLiteral("Rechte aus Benutzergruppe:"), recht->GetRolleKurz());
        AddBreak();
    }
    for (const TRecht_Record& right : Rechte()) {
        // "caption;Ja;" or "caption;Nein;"
        const QStringList zeile = recht->GetRechtZeile(right.id).split(u';');
        // "caption;Ja;" splits into three parts, the last one empty. A line without a semicolon,
        // the empty one included, gives a single part and is skipped, which keeps at(1) within
        // range.
        if (zeile.size() >= 2)
            AddZeile(QStringLiteral("Recht ") + zeile.at(0), zeile.at(1));
    }
}

void Tam_ProgStatusKarte::addBildschirm()
{
    AddBreak();
    // Qt returns null when there is no screen, and the main window may be absent too, so each
    // group of rows is guarded separately.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        AddZeile(QStringLiteral("Bildschirmauflösung"), sizeText(screen->size()));
        AddZeile(QStringLiteral("- ohne Taskbar"), sizeText(screen->availableSize()));
    }
    if (const QWidget* main = QuyMainForm()) {
        AddZeile(QStringLiteral("- davon Programm"), sizeText(main->size()));
        AddZeile(QStringLiteral("Font"), main->font().family());
        // Qt reports -1 here when the font size was set in pixels instead of points.
        AddZeile(QStringLiteral("Fontsize"), QString::number(main->font().pointSize()));
        AddZeile(QStringLiteral("PixelsPerInch"), QString::number(main->logicalDpiY()));
    }
}

// Looks up the text stored for the link and acts on its second field: 1 to 3 open the folder, 6
// and 7 copy the text. value() yields an empty string for a missing field, which becomes index 0,
// so an incomplete entry or another number does nothing.
void Tam_ProgStatusKarte::Jump(int id)
{
    // "n;index;type;text;"
    const QStringList parts = sl_Jump()->GetString(id).split(u';');
    const int index = parts.value(1).toInt();
    const QString text = parts.value(3);
    if (index >= 1 && index <= 3)
        QDesktopServices::openUrl(QUrl::fromLocalFile(text));
    else if (index == 6 || index == 7)
        messageSink().copyToClipboard(text);
}
