/*
 * Shows the rows of the caller's memory table in a grid with two check box columns and turns an
 * edit in either column into a numbered message to the calling window. Execute binds window and
 * table and listens for edits; fieldEdited picks the message by field name and queues the storing
 * of the row together with the post. The accessor at the end shares one instance, so a later
 * Execute replaces the window and table of the earlier one.
 */
#include "framework/forms/d4_frame_eingabe_einstellungen.h"

#include "base/db/db_records.h"
#include "base/ui/qt_edge.h"
#include "framework/browsers/grid_tools.h"
#include "framework/browsers/quy_grid.h"
#include "framework/forms/form_instance.h"
#include "framework/forms/window_message.h"
#include "framework/models/data_set_model.h"

#include <QVBoxLayout>

namespace {

constexpr int MsgSichtbarChanged = 0x801B;
constexpr int MsgNotwendigChanged = 0x8024;

} // namespace

Td4FrameEingabeEinstellungen::Td4FrameEingabeEinstellungen(QWidget* owner) : TZymForm(owner)
{
    setWindowTitle(QStringLiteral("Einstellungen bearbeiten"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    gr = new QuyGrid(this);
    gr->setObjectName(QStringLiteral("gr"));
    layout->addWidget(gr);
    QuyCxSetViewOptions(gr, false);
    resize(420, 320);
}

bool Td4FrameEingabeEinstellungen::Execute(QWidget* handle, fb::AbstractDataSet* memTable)
{
    handle_ = handle;
    // Drops the connection of an earlier call; without this, a second Execute on the same table
    // would send every message twice. On the first call there is nothing to drop.
    QObject::disconnect(edited_);
    table_ = memTable;
    memTable->fieldByName(QStringLiteral("SICHTBAR")).setDisplayLabel(QStringLiteral("Sichtbar"));
    memTable->fieldByName(QStringLiteral("NOTWENDIG")).setDisplayLabel(QStringLiteral("Notwendig"));
    gr->setDataSet(memTable);
    DataSetModel* model = gr->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        // Column and field numbers are taken as equal here. Names are compared in upper case, so a
        // field created as "Caption" matches as well.
        const QString name = memTable->fields().at(column).name().toUpper();
        model->setColumnVisible(column, name == QLatin1String("CAPTION") ||
                                            name == QLatin1String("SICHTBAR") ||
                                            name == QLatin1String("NOTWENDIG"));
    }
    const int sichtbar = model->columnOf(QStringLiteral("SICHTBAR"));
    const int notwendig = model->columnOf(QStringLiteral("NOTWENDIG"));
    model->setColumnCheckable(sichtbar, true);
    model->setColumnCheckable(notwendig, true);
    edited_ = connect(memTable, &fb::AbstractDataSet::fieldEdited, this,
                      QuyGuard([this](int fieldIndex) { fieldEdited(fieldIndex); }));
    show();
    raise();
    return true;
}

void Td4FrameEingabeEinstellungen::fieldEdited(int fieldIndex)
{
    if (!table_)
        return;
    const QString name = table_->fields().at(fieldIndex).name().toUpper();
    int message = 0;
    if (name == QLatin1String("SICHTBAR"))
        message = MsgSichtbarChanged;
    else if (name == QLatin1String("NOTWENDIG"))
        message = MsgNotwendigChanged;
    // Edits of other fields, such as CAPTION, are neither posted nor reported here.
    if (message == 0)
        return;
    // The row is stored once the check box has finished its change, so the window reads it.
    QMetaObject::invokeMethod(this, QuyGuard([this, message] {
                                  // Table and window may be destroyed before the queued call runs.
                                  // Both QPointers are then null, so each is tested again here.
                                  if (table_)
                                      QuyPostIfEditing(*table_);
                                  if (handle_)
                                      QuyPostMessage(handle_, message);
                              }),
                              Qt::QueuedConnection);
}

Td4FrameEingabeEinstellungen* d4FrameEingabeEinstellungen()
{
    static TQuyInstance<Td4FrameEingabeEinstellungen> instance;
    return instance.Get();
}
