/*
 * Moves one user's settings between VQ_ADR_PAR and the controls of a descendant form, all on the
 * form's transaction Tr. Bearbeiten picks the user, Laden hands each row to apply, which finds the
 * control by its prefix, and Speichern goes the other way from control to row. userId_ steers both
 * directions, so it has to be set before Laden or Speichern runs.
 */
#include "framework/params/d_par_adr_global.h"

#include "base/db/db_exec.h"
#include "base/db/db_params.h"
#include "base/db/db_read.h"
#include "base/db/db_transactions.h"
#include "base/text/string_numbers.h"
#include "base/text/xor_hex.h"
#include "database/datenbank.h"
#include "framework/forms/quy_parameter.h"
#include "services/cache/dm_fast.h"
#include "services/dm_recht.h"
#include "services/tables/adr_par_rows.h"

namespace {

const QString ScrambledPrefix = QStringLiteral("XX_");

} // namespace

Td_ParAdrGlobal::Td_ParAdrGlobal(QWidget* owner)
    : Td_ParForm(QStringLiteral("dParAdrGlobal"), false, owner)
{
}

Td_ParAdrGlobal::~Td_ParAdrGlobal()
{
    if (IsCreated())
        PAR->Speichern();
}

void Td_ParAdrGlobal::ZymFormCreate()
{
    Td_ParForm::ZymFormCreate();
    // Every value that store writes carries this start date.
    validFrom_ = TDateTime::fromQDate(QDate(1990, 1, 1));
    PAR->Laden();
}

void Td_ParAdrGlobal::Laden()
{
    InitControls();
    // User 0 means the rows without a user; they need IS NULL, as ADR_ID = NULL matches no row in
    // SQL.
    if (userId_ != 0) {
        QuySetSelectSQL(
            *dt_PAR,
            QStringLiteral("SELECT * FROM VQ_ADR_PAR WHERE ADR_ID = :ADR_ID ORDER BY NAME"));
        dt_PAR->param(QStringLiteral("ADR_ID")).setValue(fb::Value(userId_));
    } else {
        QuySetSelectSQL(
            *dt_PAR, QStringLiteral("SELECT * FROM VQ_ADR_PAR WHERE ADR_ID IS NULL ORDER BY NAME"));
    }
    QuyOpenTraced(*dt_PAR);
    for (dt_PAR->first(); !dt_PAR->eof(); dt_PAR->next()) {
        apply(dt_PAR->fieldByName(QStringLiteral("NAME")).asString(),
              dt_PAR->fieldByName(QStringLiteral("WERT")).asString());
    }
    dt_PAR->close();
    AfterLaden();
}

// The first prefix with a matching control wins, and a row without a control is ignored. XX_
// values are decoded with the setting's name as the key. For CLIENT_ the suffix is dropped: with
// suffix PC1, DRUCKER_PC1 reaches CLIENT_DRUCKER.
void Td_ParAdrGlobal::apply(const QString& name, const QString& value)
{
    if (ApplyTo(QStringLiteral("ED_") + name, value))
        return;
    if (ApplyTo(ScrambledPrefix + name, QuyXorHexDecode(value, name)))
        return;
    ApplyTo(QStringLiteral("CLIENT_") + WithoutClientSuffix(name), value);
}

void Td_ParAdrGlobal::Speichern()
{
    const QList<QObject*> controls =
        PrefixedControls({QStringLiteral("ED_"), ScrambledPrefix, QStringLiteral("CLIENT_")});
    for (QObject* control : controls) {
        const QString name = SettingName(control);
        QString value = ValueOf(control);
        if (control->objectName().toUpper().startsWith(ScrambledPrefix))
            value = QuyXorHexEncode(value, name);
        store(name.toUpper(), value);
    }
    // Runs before the commit, so what a descendant writes on Tr here is committed together with
    // the settings.
    AfterSpeichern();
    QuyCommitRetaining(&Tr);
    Datenbank()->PostDataChanged(0);
}

void Td_ParAdrGlobal::store(const QString& name, const QString& value)
{
    AdrParRows(*qu->transaction(), userId_).write(name, value, validFrom_);
}

bool Td_ParAdrGlobal::Initialisieren()
{
    userId_ = QuyQueryInt(*qu, QStringLiteral("SELECT MAX(ID) FROM VQ_ADR WHERE ART = 'B'"));
    Laden();
    show();
    close();
    QuyRollbackRetaining(&Tr);
    return true;
}

bool Td_ParAdrGlobal::Bearbeiten(const QString& caption, int userId)
{
    userId_ = userId;
    setWindowTitle(caption);
    if (userId != 0 && QuyQuerySelectById(*qu, QStringLiteral("VQ_ADR"), userId) == 1) {
        setWindowTitle(caption + QStringLiteral(" für Bearbeiter ") +
                       qu->fieldByName(QStringLiteral("KURZ")).asString());
    }
    qu->close();
    Laden();
    if (ShowModal() != ModalResult::OK) {
        QuyRollbackRetaining(&Tr);
        return false;
    }
    Speichern();
    // The caches are reloaded after Speichern has committed, and the refresh is posted after both
    // of them.
    dmFast()->LoadAll();
    dmRecht()->LoadRechte();
    Datenbank()->PostRefresh();
    return true;
}
