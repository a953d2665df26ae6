/*
 * Connects a control to one dataset field through two callbacks, one for data and one for state.
 * SetDataSource swaps the signal connections, and the field is looked up by name at each use, so
 * dataset and field name can be set in either order. The constructor only stores the callbacks;
 * the first call comes from a setter or a signal.
 */
#include "framework/controls/field_link.h"

#include "base/fb/abstract_data_set.h"
#include "base/ui/qt_edge.h"

QuyFieldLink::QuyFieldLink(QObject* control, std::function<void()> dataChanged,
                           std::function<void()> stateChanged)
    : control_(control), dataChanged_(std::move(dataChanged)),
      stateChanged_(std::move(stateChanged))
{
}

QuyFieldLink::~QuyFieldLink()
{
    // The connected lambdas hold this link, while the connections belong to the control and could
    // outlive it, so they are cut here.
    disconnectAll();
}

void QuyFieldLink::disconnectAll()
{
    for (const QMetaObject::Connection& link : std::as_const(links_))
        QObject::disconnect(link);
    links_.clear();
}

void QuyFieldLink::SetDataSource(fb::AbstractDataSet* dataSet)
{
    if (dataSet == dataSource_)
        return;
    disconnectAll();
    dataSource_ = dataSet;
    if (dataSet) {
        const auto data = QuyGuard([this] { dataChanged_(); });
        const auto state = QuyGuard([this] { stateChanged_(); });
        links_ = {
            QObject::connect(dataSet, &fb::AbstractDataSet::reset, control_, data),
            QObject::connect(dataSet, &fb::AbstractDataSet::currentChanged, control_, data),
            QObject::connect(dataSet, &fb::AbstractDataSet::rowChanged, control_, data),
            // A value the program writes into the edited row shows at once.
            QObject::connect(dataSet, &fb::AbstractDataSet::fieldEdited, control_,
                             QuyGuard([this](int index) {
                                 const fb::Field* field = Field();
                                 // Edits of other fields in the row are ignored.
                                 if (field && field->index() == index)
                                     dataChanged_();
                             })),
            QObject::connect(dataSet, &fb::AbstractDataSet::stateChanged, control_, state),
            QObject::connect(dataSet, &QObject::destroyed, control_, state),
        };
    }
    // Also called for a null dataset, so the control can clear itself. stateChanged_ is not called
    // here; a control that treats state separately must update it itself, as TDBDateEdit does.
    dataChanged_();
}

void QuyFieldLink::SetDataField(const QString& fieldName)
{
    if (fieldName == dataField_)
        return;
    dataField_ = fieldName;
    dataChanged_();
}

fb::Field* QuyFieldLink::Field() const
{
    if (!dataSource_ || dataField_.isEmpty())
        return nullptr;
    return dataSource_->findField(dataField_);
}

bool QuyFieldLink::Active() const
{
    return dataSource_ && dataSource_->active();
}

fb::Field* QuyFieldLink::WritableField() const
{
    fb::Field* field = Active() ? Field() : nullptr;
    return field && !field->readOnly() ? field : nullptr;
}

void QuyFieldLink::Write(const QString& text)
{
    fb::Field* field = Field();
    if (!field || !Active())
        return;
    // The dataset must be in edit state before the field takes a value; a running edit is
    // continued.
    if (!dataSource_->editing())
        dataSource_->edit();
    field->setAsString(text);
}
