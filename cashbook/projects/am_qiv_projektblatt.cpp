/*
 * Selects one project with its sums and its entries, then starts the print run of the base form,
 * which gets its values back through a table of print variables and steps through the entries with
 * NextRecord. Both datasets, the entry count and the position are kept in the form, so the queries
 * have to be open and counted before ExecuteSimple is called.
 */
#include "cashbook/projects/am_qiv_projektblatt.h"

#include "base/db/db_params.h"
#include "base/db/db_records.h"
#include "cashbook/prints/qiv_ea_druck.h"
#include "framework/forms/form_instance.h"
#include "framework/report/report_canvas.h"
#include "framework/report/report_routines.h"
#include "services/resolvers/dm_get_dt.h"

#include <QProgressBar>

Tam_qivProjektblatt::Tam_qivProjektblatt(QWidget* owner)
    : Td_DruckVorlage(owner), dt_QivProjekt(&Tr, this), dt_QivEA(&Tr, this)
{
    setObjectName(QStringLiteral("am_qivProjektblatt"));
    dt_QivProjekt.setObjectName(QStringLiteral("dt_QivProjekt"));
    dt_QivEA.setObjectName(QStringLiteral("dt_QivEA"));
    Variablen.add(*this, projektVariables());
}

const PrintVariableTable<Tam_qivProjektblatt>& Tam_qivProjektblatt::projektVariables()
{
    using M = VariableMatch;
    using C = PrintVariableCall<Tam_qivProjektblatt>;
    // Both QIVEA rows fit the name QIVEA.BEZ_MEHRZEILIG, so the exact one stands ahead of the
    // prefix. The lambdas capture nothing and reach the form through the call, which lets one
    // static table serve any instance.
    static const PrintVariableTable<Tam_qivProjektblatt> variables{
        {"QIVPROJEKT.", M::Prefix,
         [](C& c) {
             QString value;
             dmGet_DT()->GetSummenVariable(c.form.dt_QivProjekt, c.field, value, c.name,
                                           c.form.NameBeiUnbekannt);
             return value;
         },
         "Feld des Projekts, mit seinen Summen"},
        {"QIVEA.BEZ_MEHRZEILIG", M::Exact,
         [](C& c) { return QivPrintMemo(c.writer, c.form.dt_QivEA, "BEZ"); },
         "Bezeichnung der Buchung, mehrzeilig in ihrer Spalte"},
        {"QIVEA.", M::Prefix, [](C& c) { return QivEntryVariable(c, c.form.dt_QivEA); },
         "Feld der Buchung des Projekts"},
    };
    return variables;
}

void Tam_qivProjektblatt::DruckeProjektblatt(int projektId)
{
    EnsureCreated();
    id_ = projektId;
    // The form is reused, so a dataset may still be open from the last sheet; it is closed before
    // its SQL and parameter change.
    dt_QivProjekt.close();
    // The subselects keep the project's row even when it has no entries; its dates and sums are
    // then NULL. Entries of 500, -120 and -30 give 500, -150 and 350.
    dt_QivProjekt.setSelectSql(QStringLiteral(
        "SELECT P.*, (SELECT MIN(E.DATUM) FROM VQ_QIVEA E WHERE E.PROJEKT_ID = P.ID) AS VON, "
        "(SELECT MAX(E.DATUM) FROM VQ_QIVEA E WHERE E.PROJEKT_ID = P.ID) AS BIS, "
        "(SELECT SUM(E.BETRAG) FROM VQ_QIVEA E WHERE E.PROJEKT_ID = P.ID AND E.BETRAG > 0) "
        "AS EINNAHMEN, "
        "(SELECT SUM(E.BETRAG) FROM VQ_QIVEA E WHERE E.PROJEKT_ID = P.ID AND E.BETRAG < 0) "
        "AS AUSGABEN, "
        "(SELECT SUM(E.BETRAG) FROM VQ_QIVEA E WHERE E.PROJEKT_ID = P.ID) AS ENDSALDO "
        "FROM VQ_QIVPROJEKT P WHERE P.ID = :ID"));
    QuySetParamInt(dt_QivProjekt.params(), QStringLiteral("ID"), id_);
    dt_QivProjekt.open();
    dt_QivEA.close();
    // Within one day the larger amounts come first, so income stands above expenses.
    dt_QivEA.setSelectSql(QStringLiteral("SELECT * FROM VQ_QIVEA E WHERE E.PROJEKT_ID = :ID "
                                         "ORDER BY E.DATUM, E.BETRAG DESC, E.BELEG, E.KURZ DESC"));
    QuySetParamInt(dt_QivEA.params(), QStringLiteral("ID"), id_);
    dt_QivEA.open();
    anzahl_ = QuyRecordCountFIB(dt_QivEA);
    setWindowTitle(QStringLiteral("Drucke Projektblatt ") +
                   (dt_QivProjekt.isEmpty()
                        ? QString()
                        : dt_QivProjekt.fieldByName(QStringLiteral("KURZ")).asString()));
    ExecuteSimple(QStringLiteral("Qiv_Projektblatt"), QString());
}

void Tam_qivProjektblatt::NextRecord(ReportCanvas* writer, const QString& kennung, bool& ende,
                                     bool first)
{
    Td_DruckVorlage::NextRecord(writer, kennung, ende, first);
    if (!QivIsEntryLoop(kennung))
        return;
    if (first) {
        dt_QivEA.first();
        zaehler_ = 1;
        tacho->setMaximum(anzahl_);
    } else {
        dt_QivEA.next();
        ++zaehler_;
    }
    // ende is already true on the last entry: three entries give false, false, true. Without
    // entries the first call ends the loop, as 1 >= 0.
    ende = zaehler_ >= anzahl_;
}

Tam_qivProjektblatt* am_qivProjektblatt()
{
    static TQuyInstance<Tam_qivProjektblatt> instance;
    return instance.Get();
}
