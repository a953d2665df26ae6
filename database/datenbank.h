#pragma once

#include "base/dates/date_time.h"
#include "base/fb/data_set.h"
#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "database/fib_database.h"
#include "database/schema_types.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <unordered_map>

class TZymIBDefProgress;

// The database module: the program's one connection dbMandant with its transaction trMandant,
// new row ids, the logbook, notifications to the main window, the current user and institution,
// the program's identity and folders, and the start sequence OpenDatabase. Created by the
// program entry before any window and reached through Datenbank().
class TDatenbank
{
public:
    TDatenbank();
    ~TDatenbank();
    TDatenbank(const TDatenbank&) = delete;
    TDatenbank& operator=(const TDatenbank&) = delete;

    TZymFIBDatabase dbMandant;
    fb::Transaction trMandant;
    // Start trMandant when it is not active; the caller commits.
    fb::Query qu;
    fb::DataSet dt;
    fb::DataSet dt2;
    // The lines of the connection file as read at start.
    QStringList sl_IBConf;
    // "table;description;" per table of the schema, filled when the schema is opened.
    QStringList sl_TableDescription;

    quint8 ProgVariante = 0;
    QString ProgName;
    QString ProgVersion;
    int ProgBuild = 0;
    QString ProgPfad;  // ends with "/"
    QString DatenPfad; // ends with "/"
    QString StandardDatenbank;
    bool SuiteModus = false;
    bool Zentrale = false;
    int BearbeiterID = 0;
    bool Demodaten = false;
    int AktKita = 0;
    int KitaFilter = 0;
    bool EinzelKita = false;
    int EinzelKitaID = 0;
    bool HintergrundfarbeAktiv = false;
    int Hintergrundfarbe = 255;
    std::array<int, 4> ServerVersion{};

    // The start sequence; false: the program must end (exit code 1).
    bool OpenDatabase(quint8 variante);
    // Connects dbMandant and opens the schema. A failure has been shown when QuyAbort arrives.
    TibDBOpenResult ConnectDatabase(TZymIBDefProgress* progress, bool withSchema);
    // Starts the connection of dbMandant on a worker thread, from the lines read of the connection
    // file, while the splash and the schema are made (embedded databases of a connection file that
    // was there before the start only). A file it cannot use is left to the open.
    void AttachMandantAhead();
    void InitDatabase();
    void RefreshDatabase();
    // 0: nothing to do, 1: brought up to this build, 2: the database belongs to a newer build.
    int CheckProgramVersion();

    // The next id from the generator named like the table; at least minimum, in one atomic
    // generator step. Each generator's statement is prepared once.
    int NextId(const QString& generator, int minimum);
    int WriteLogbuch(fb::Query& query, quint8 kategorie, int art, const QString& meldung,
                     TDateTime zeitpunkt);
    int WriteLogbuchNow(quint8 kategorie, const QString& meldung, int art);

    void PostJump(quint8 targetType, int index);
    void PostStartPage();
    void PostDataChanged(int value);
    void PostRefresh();

    void SetBearbeiterID(int id) { BearbeiterID = id; }
    void SetAktKita(int id);
    // The start asks once whether rights management is on (asking reads the rights) and passes it.
    bool SelectBearbeiterFromParam(bool rechteverwaltungAktiv);
    void ReadDemoMode();

    QString GetProgNameVersionBuild() const;
    QString GetDBName() const;
    // The Firebird client library loaded: "file (version)".
    QString GetClientLibrary() const;
    QString GetServerVersion();
    QString GetIBConfFileName() const;
    QString GetIBConfCaption() const;
    QString GetDatabaseFileName();
    QString GetServerDatabaseName();

    QString GetOnlineUpdateDir();
    QString GetPdfExportDir();
    bool ForceDataSubDir(const QString& folder);
    QString GetReportDesignerDir(bool& created);

    void RepairGenerators(TZymIBDefProgress* progress);
    // Fills an empty person-account text with the next automatic number; true when it did.
    bool SetAutoPersonenkonto(QString& personenkonto);
    void ClearAllTables(fb::Query& query);
    // Date-times "dd.mm.yyyy HH:mm", dates "dd.mm.yyyy" and times "HH:mm" for every field of the
    // dataset that has no display format of its own; the lists call it before opening their data.
    static void SetDisplayFormats(fb::AbstractDataSet& dataSet);

    // The "/Kunde=" rule on a database file name.
    static QString ApplyKunde(const QString& databaseFile);

private:
    void dbMandantBeforeConnect(TZymFIBDatabase& database);
    // Removes the database that this start created, when the start is cancelled.
    void dropNewDatabase();
    void setStatus(const QString& text);
    int scalar(const QString& sql);

    std::unordered_map<QString, std::unique_ptr<fb::Query>> nextIdQueries_;
};

// The program's database module; nullptr while none exists.
TDatenbank* Datenbank();
