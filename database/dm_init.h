#pragma once

#include "base/fb/query.h"
#include "database/par_rows.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <unordered_map>

namespace fb {
class Transaction;
}

// Default data of a new database: the federal state, status codes and code lists of the whole
// schema, the settings that point to chosen list entries, own address, standard user, default
// roles, data folders and the fixed tables. Every step may run on a filled database: lists are
// filled only when their category is empty, or updated by code while a caption the user changed
// is kept. Everything goes into the caller's transaction; the caller commits. Each statement that
// repeats is prepared once per transaction. Also the daily start-up refresh.
class TdmInit : public QObject
{
    Q_OBJECT
public:
    explicit TdmInit(QObject* parent = nullptr);
    ~TdmInit() override;

    // True when the database was empty and has been seeded; `bundesland` gets the chosen state
    // either way (0 when none was chosen).
    bool InitNeueDatenbank(fb::Transaction& transaction, int& bundesland);
    bool InitNeueDatenbankFuerBundesland(fb::Transaction& transaction, int bundesland);
    // The state-dependent seed after a program update.
    void InitBundesland(fb::Transaction& transaction, int bundesland);
    void InitStandardDaten(fb::Transaction& transaction, int bundesland);
    // The standard user's id; created (when given) tells whether he was made now.
    int GetStandardBearbeiter(fb::Transaction& transaction, bool* created = nullptr);
    int GetEigeneAdresse(fb::Transaction& transaction);
    void InitAdressarten(fb::Transaction& transaction);
    void InitZahlarten(fb::Transaction& transaction);

    // The start-up refresh: the daily part once per program date (or always when not
    // `nurWennFaellig`).
    void Aktualisieren(fb::Transaction& transaction, bool nurWennFaellig, int bundesland);
    void TaeglicheAktualisierung(fb::Transaction& transaction);

    // Seed routines on the bound transaction.
    int AddStatus(int titelId, const QString& status, const QString& bez, bool bezErsetzen);
    int AddUnivers(int titelId, const QString& kurz, const QString& bez);
    int AddUniversFirst(int titelId, const QString& kurz, const QString& bez);
    bool HasUnivers(int titelId);
    void SetPar(const QString& name, const QString& wert);
    int GetParInt(const QString& name, int defaultValue);

    int Bundesland() const { return bundesland_; }
    void SetBundesland(int bundesland) { bundesland_ = bundesland; }

private:
    void bind(fb::Transaction& transaction);
    // The statement of the text on the bound transaction, prepared at its first run there; its
    // parameters are NULL until set.
    fb::Query& statement(const QString& sql);
    int nextId(const QString& table);
    int count(const QString& sql);
    int universCount(int titelId);
    int addCode(const QString& table, const QString& codeField, int titelId, const QString& code,
                QString bez, bool bezErsetzen);
    int insertCode(const QString& table, const QString& codeField, int titelId, const QString& code,
                   const QString& bez);
    void writeCode(const QString& sql, int id, int titelId, const QString& code,
                   const QString& bez);
    int addressOfKind(const QString& art, const QString& kurz, bool* created = nullptr);
    void setParHisInt(int art, int wert);
    void createDataFolders();

    void InitStatus();
    void InitListen();
    void initStaffLists();
    void initStatisticsLists();
    void initInventoryLists();
    void InitKalSta();
    void InitImpfungen();
    void InitKrankheiten();
    void Rollen();
    void InitBlogKategorie();
    void InitBeobachtungsbogen();

    fb::Query qu_;
    std::unordered_map<QString, std::unique_ptr<fb::Query>> statements_;
    // While a new database is seeded: category and upper-case code of each list entry written.
    std::optional<QSet<std::pair<int, QString>>> seededCodes_;
    ParRows par_;
    int bundesland_ = 0;
};

// The one instance, created on first use with the application as owner.
TdmInit* dmInit();
