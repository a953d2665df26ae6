#pragma once

#include "services/cache/dm_fast.h"
#include "services/dm_par.h"
#include "tests/services/services_database_fixture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QLockFile>
#include <QSaveFile>
#include <QSet>
#include <QStringList>
#include <memory>
#include <unistd.h>

namespace vt::test {

// A full-schema database with the settings store and a lookup cache on it. The first load on an
// empty settings table stores some 250 new names one commit each; the first test of a build
// keeps them in a file, and later tests (each its own process) copy them in with one commit.
class FastTest : public ServicesDatabaseTest
{
protected:
    FastTest() { seedSettings(); }

    // Creates the cache (which prepares and loads) or loads it again.
    TdmFast& load()
    {
        if (fast) {
            fast->LoadAll();
        } else {
            fast = std::make_unique<TdmFast>(datenbank, par);
            keepSettings();
        }
        return *fast;
    }
    void setPar(const QString& name, const QString& value)
    {
        own_.insert(name);
        db.execute(QStringLiteral("DELETE FROM VQ_PAR WHERE NAME = '%1'").arg(name));
        db.execute(QStringLiteral("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (%1, '%2', '%3')")
                       .arg(++parId_)
                       .arg(name, value));
    }
    QString stored(const QString& name)
    {
        return db.value(QStringLiteral("SELECT WERT FROM VQ_PAR WHERE NAME = '%1'").arg(name));
    }

    TdmPAR par{&datenbank.dbMandant};
    std::unique_ptr<TdmFast> fast;

private:
    struct Setting
    {
        QString name;
        QString value;
    };
    // Per user and per build of the test program.
    static QString seedFile()
    {
        const QFileInfo program(QCoreApplication::applicationFilePath());
        const QString folder =
            QDir::tempPath() + QStringLiteral("/vt-fast-settings-%1/").arg(::getuid());
        QDir().mkpath(folder);
        return folder + QStringLiteral("%1-%2.json")
                            .arg(program.lastModified().toMSecsSinceEpoch())
                            .arg(program.size());
    }
    static QList<Setting> readSeeds()
    {
        QList<Setting> read;
        QFile file(seedFile());
        if (file.open(QIODevice::ReadOnly)) {
            const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
            for (auto it = object.begin(); it != object.end(); ++it)
                read.append({it.key(), it.value().toString()});
        }
        return read;
    }
    static QList<Setting>& seeds()
    {
        static QList<Setting> list = readSeeds();
        return list;
    }
    void seedSettings()
    {
        if (seeds().isEmpty()) {
            // One test computes the rows while the others of the run wait for its file.
            lock_ = std::make_unique<QLockFile>(seedFile() + QStringLiteral(".lock"));
            // Short tries: a plain lock() sleeps ever longer between its tries.
            while (!lock_->tryLock(50)) {
            }
            seeds() = readSeeds();
            if (seeds().isEmpty())
                return;
            lock_.reset();
        }
        fb::Query query(&db.transaction());
        query.setSql(
            QStringLiteral("INSERT INTO VQ_PAR (ID, NAME, WERT) VALUES (:ID, :NAME, :WERT)"));
        int id = 500000;
        for (const Setting& s : seeds()) {
            query.param(QStringLiteral("ID")).setAsInteger(++id);
            query.param(QStringLiteral("NAME")).setAsString(s.name);
            if (s.value.isEmpty())
                query.param(QStringLiteral("WERT")).setValue(fb::Value());
            else
                query.param(QStringLiteral("WERT")).setAsString(s.value);
            query.execute();
        }
        db.transaction().commit();
    }
    // The settings as the first load left them, without those the test set itself.
    void keepSettings()
    {
        if (!seeds().isEmpty())
            return;
        fb::Query query(&db.transaction());
        query.setSql(QStringLiteral("SELECT NAME, WERT FROM VQ_PAR"));
        query.execute();
        for (; !query.eof(); query.next()) {
            const QString name = query.field(0).asString();
            if (!own_.contains(name))
                seeds().append({name, query.field(1).asString()});
        }
        query.close();
        db.transaction().commit();
        QJsonObject object;
        for (const Setting& s : seeds())
            object.insert(s.name, s.value);
        // Written under another name and renamed, so that no test reads half a file.
        const QString target = seedFile();
        QSaveFile file(target);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(QJsonDocument(object).toJson());
            file.commit();
        }
        lock_.reset();
    }

    std::unique_ptr<QLockFile> lock_;
    QSet<QString> own_;
    int parId_ = 900000;
};

} // namespace vt::test
