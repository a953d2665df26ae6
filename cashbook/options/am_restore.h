#pragma once

#include "base/fb/database.h"
#include "base/fb/services.h"
#include "database/ib_config_file.h"
#include "framework/forms/d_form_f2.h"

#include <QStringList>

class QAction;
class QLineEdit;
class QToolButton;
class TQuyTacho;

// "Rücksichern der Datenbank (Restore)": replaces the open database by the contents of a
// Firebird backup file or of the first file of its ZIP copy. The live database is never put at
// risk: the backup is first restored beside it, and only a restore without any error takes its
// place (the old file is kept as a safety copy); on a server, a safety backup is written and the
// backup proved by a trial restore before it replaces the database. Every step goes to the
// protocol window; the program's connection is closed for the run and opened again in any case.
class Tam_Restore : public Td_FormF2
{
    Q_OBJECT

public:
    explicit Tam_Restore(QWidget* owner = nullptr);
    ~Tam_Restore() override;

    // Shows the dialog modally; true only after a restore without errors.
    bool Execute();
    // The restore; true when the service reported no error.
    bool Run();

    // The lines of the last run's log.
    const QStringList& Meldungen() const { return sl_Meldung; }

    QLineEdit* ed_Restore = nullptr;
    QAction* ax_Select = nullptr;
    QAction* ax_QuySelect = nullptr;

protected:
    bool ZymFormCloseQuery() override;

private:
    void ax_SelectExecute();
    void ax_QuySelectExecute();
    void RestoreTextNotify(const QString& text);
    void log(const QString& label, const QString& value);
    void restoreInto(const QString& source, const fb::ConnectionParams& target,
                     fb::services::RestoreMode mode);
    void restoreEmbedded(const QString& source, const fb::ConnectionParams& target);
    void restoreOnServer(const QString& source, const fb::ConnectionParams& target);
    QStringList errorLog(const fb::ConnectionParams& target, const QString& source,
                         const QString& library, const QString& message) const;

    QToolButton* sb_QuySelect = nullptr;
    QStringList sl;
    QStringList sl_Meldung;
    TZymIBConfigFile ibConfigFile_;
    TQuyTacho* tacho = nullptr;
    int errorLines_ = 0;
    bool replaceRan_ = false;
    bool finished_ = false;
};

// The dialog, made on first use.
Tam_Restore* am_Restore();
