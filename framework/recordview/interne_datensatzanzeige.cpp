/*
 * Shows one record in a modal window, read afresh from its table. The statement is derived from
 * the text of the caller's select, put into the label and run from there into the form's own
 * dataset, which feeds the vertical grid. The form is created once and reused, so each display
 * first closes what the previous one left open.
 */
#include "framework/recordview/interne_datensatzanzeige.h"

#include "base/db/db_error_report.h"
#include "base/db/db_exec.h"
#include "framework/forms/form_database.h"
#include "framework/recordview/fit_vertical_grid.h"
#include "framework/recordview/vertical_grid.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

const QString kKindSuche = QStringLiteral("VQ_KIND_SUCHE(");
// The children of a family with the ids of both parents (the search procedure has no ID of its
// own to look up).
const QString kKindSucheSql =
    QStringLiteral("SELECT E.EB1ID, E.EB2ID,  K.*  FROM Vq_KIND K  LEFT JOIN Vq_ELTERN E ON "
                   "E.ID=K.ELT_ID WHERE K.ID =");

} // namespace

QString DatensatzSQL(const fb::DataSet& dataSet)
{
    QString sql = dataSet.selectSql().toUpper();
    // Line breaks become blanks because the table name is cut out below at the next blank.
    sql.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    const fb::Field* id = dataSet.findField(QStringLiteral("ID"));
    if (!id)
        return sql;
    // A whole word, so that a column such as FROMDATE is not taken for it.
    static const QRegularExpression from(QStringLiteral("\\bFROM\\b"));
    const QRegularExpressionMatch match = from.match(sql);
    if (!match.hasMatch())
        return sql;
    // For "SELECT NAME FROM KUNDE K" and id 17, the rest is "KUNDE K", the word "KUNDE" and the
    // result "SELECT * FROM KUNDE WHERE ID = 17".
    const QString rest = sql.mid(match.capturedEnd()).trimmed();
    const QString word = rest.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    if (word.isEmpty())
        return sql;
    const QString idText = QString::number(id->isNull() ? 0 : id->asInt64());
    // The comparison relies on the select having been upper-cased, and on the bracket following
    // the procedure name without a blank.
    if (word.startsWith(kKindSuche))
        return kKindSucheSql + idText;
    return QStringLiteral("SELECT * FROM ") + word + QStringLiteral(" WHERE ID = ") + idText;
}

Tam_InterneDatensatzanzeige::Tam_InterneDatensatzanzeige(QWidget* owner)
    : Td_FormF2(owner), dt(nullptr, this)
{
    setObjectName(QStringLiteral("am_InterneDatensatzanzeige"));
    setWindowTitle(QStringLiteral("Interne Datensatzanzeige"));
    auto* layout = new QVBoxLayout(ClientArea());
    la_SQL = new QLabel(ClientArea());
    la_SQL->setObjectName(QStringLiteral("la_SQL"));
    la_SQL->setWordWrap(true);
    la_SQL->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ZymDBVerticalGrid1 = new TZymDBVerticalGrid(ClientArea());
    ZymDBVerticalGrid1->setObjectName(QStringLiteral("ZymDBVerticalGrid1"));
    ZymDBVerticalGrid1->ColFix.StoreWidth(140);
    ZymDBVerticalGrid1->ColData.StoreWidth(141);
    ZymDBVerticalGrid1->SetGridOptions(
        TZymDBVerticalGrid::Options(TZymDBVerticalGrid::vgoTitle) | TZymDBVerticalGrid::vgoLabel |
        TZymDBVerticalGrid::vgoScrollBar | TZymDBVerticalGrid::vgoUseFieldAlignment |
        TZymDBVerticalGrid::vgoAutoWidth);
    layout->addWidget(la_SQL);
    layout->addWidget(ZymDBVerticalGrid1, 1);
    // The Cancel button is the one left visible and takes over the part of OK, in its caption here
    // and in its modal result in ax_CancelExecute.
    bb_OK->hide();
    ax_Cancel->setText(QStringLiteral("OK"));
    bb_Cancel->setText(QStringLiteral("OK"));
    dt.setObjectName(QStringLiteral("dt"));
}

void Tam_InterneDatensatzanzeige::Anzeigen(fb::DataSet& dataSet)
{
    try {
        la_SQL->setText(DatensatzSQL(dataSet));
        dt.close();
        // Reading in the caller's transaction also shows changes that it has made but not yet
        // committed.
        dt.setTransaction(dataSet.transaction());
        // The grid is attached before the open, so that it can build its rows when the dataset
        // reports its fields.
        ZymDBVerticalGrid1->SetDataSource(&dt);
        QuyOpenSQL(dt, la_SQL->text(), false);
        ShowModal();
    } catch (const std::exception& error) {
        QuyShowDbError(error, windowTitle());
        throw;
    }
}

void Tam_InterneDatensatzanzeige::ax_CancelExecute()
{
    SetModalResult(ModalResult::OK);
}

void Tam_InterneDatensatzanzeige::FontSizeChanged()
{
    Td_FormF2::FontSizeChanged();
    // Runs after the base class, since the fit measures with the font the grid has by then.
    QuyFitVerticalGrid(ZymDBVerticalGrid1);
}

Tam_InterneDatensatzanzeige* am_InterneDatensatzanzeige()
{
    // The QPointer turns null when the form is destroyed, so a later call builds a new one instead
    // of returning a dangling pointer.
    static QPointer<Tam_InterneDatensatzanzeige> form;
    if (!form) {
        form = new Tam_InterneDatensatzanzeige();
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, form, &QObject::deleteLater);
    }
    return form;
}
