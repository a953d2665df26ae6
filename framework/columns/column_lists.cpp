/*
 * Keeps the named field lists of a grid and moves them between design, ini and dialog. The
 * container owns the items, and each item points back to it for the dataset, the field rules
 * shared by all lists and the ini section. The owner adds and fills the items, then calls Loaded,
 * which records the designed lists as defaults before the stored ones replace them. SelectItem
 * later applies a list to a grid, and Edit runs the container's editor and stores a confirmed
 * result.
 */
#include "framework/columns/column_lists.h"

#include "base/fb/abstract_data_set.h"
#include "base/ini_file.h"
#include "framework/columns/field_chooser.h"
#include "framework/forms/zym_form.h"
#include "framework/forms/zym_frame.h"

#include <QTabBar>

namespace {

QuyColumnDialogRunner& dialogRunner()
{
    // Empty until a runner is set, in which case QuyExecColumnDialog uses the dialog's own exec.
    static QuyColumnDialogRunner runner;
    return runner;
}

const QString kGridColors = QStringLiteral("FarbenFuerGrid");

// The comma text of a list, as the stored values have it (no quotes around plain names).
QString CommaText(const QStringList& list)
{
    return list.join(QLatin1Char(','));
}

// Blank parts are dropped, so the closing comma written by SaveToIni adds no field: "A,B," gives A
// and B.
QStringList FromCommaText(const QString& text)
{
    QStringList list;
    for (const QString& part : text.split(QLatin1Char(','))) {
        if (!part.trimmed().isEmpty())
            list.append(part.trimmed());
    }
    return list;
}

} // namespace

TZymListeItem::TZymListeItem(TZymCustomListenContainer* container) : container_(container) {}

int TZymListeItem::Index() const
{
    for (int i = 0; i < container_->Count(); ++i) {
        if (container_->Item(i) == this)
            return i;
    }
    // Reached while the item is not yet in the container, for instance inside its constructor.
    return -1;
}

void TZymListeItem::SetStandard(bool standard)
{
    // Clears this item as well, so the assignment after the loop must stay last.
    if (standard) {
        for (int i = 0; i < container_->Count(); ++i)
            container_->Item(i)->standard_ = false;
    }
    standard_ = standard;
}

// The first match wins, from the strongest rule to the weakest. A field in both DisableFields and
// VisibleFields gives 1 and stays hidden; one in RequiredFields gives 5 whatever the other lists
// say. Without a dataset every field gives 0.
int TZymListeItem::FieldState(const QString& fieldName) const
{
    if (!container_->FindField(fieldName))
        return 0;
    const auto has = [&fieldName](const QStringList& list) {
        return list.contains(fieldName, Qt::CaseInsensitive);
    };
    if (has(container_->RequiredFields))
        return 5;
    if (has(container_->DisableFields))
        return 1;
    if (has(container_->EnableFields))
        return 4;
    return has(VisibleFields) ? 3 : 2;
}

// Compares sizes and names but not the order, so B,A still equals a default of A,B. Names must
// match in case here, unlike in FieldState.
bool TZymListeItem::IsDefault() const
{
    if (!default_ || default_->size() != VisibleFields.size())
        return false;
    for (const QString& name : *default_) {
        if (!VisibleFields.contains(name))
            return false;
    }
    return true;
}

const QStringList& TZymListeItem::DefaultFields() const
{
    static const QStringList none;
    return default_ ? *default_ : none;
}

QString TZymListeItem::IniKey() const
{
    const QString key = IniItem.trimmed();
    // The fallback depends on the position, so inserting or moving lists without an IniItem makes
    // them read each other's stored values.
    return key.isEmpty() ? QStringLiteral("Item%1").arg(Index()) : key;
}

void TZymListeItem::RestoreDefault()
{
    if (default_)
        VisibleFields = *default_;
}

void TZymListeItem::SaveToIni()
{
    if (!UseIni)
        return;
    const QString section = container_->IniSection();
    if (IsDefault())
        ProgramIni().DeleteKey(section, IniKey());
    else
        ProgramIni().WriteString(section, IniKey(), CommaText(VisibleFields) + QLatin1Char(','));
    // The colours belong to the container, so saving any list writes them under the one shared
    // key.
    ProgramIni().WriteString(section, kGridColors, CommaText(container_->GridColors));
}

void TZymListeItem::LoadFromIni()
{
    if (!UseIni)
        return;
    const QString section = container_->IniSection();
    const QString value = ProgramIni().ReadString(section, IniKey(), QString());
    // Without a stored value the designed fields stay in place.
    if (!value.isEmpty())
        VisibleFields = FromCommaText(value);
    // One read serves the whole container, so only the first list does it.
    if (Index() == 0)
        container_->GridColors = FromCommaText(ProgramIni().ReadString(section, kGridColors, {}));
}

bool TZymListeItem::Edit()
{
    const bool changed = container_->EditItem(this);
    if (changed)
        SaveToIni();
    return changed;
}

TZymCustomListenContainer::TZymCustomListenContainer(QObject* owner) : QObject(owner) {}

TZymCustomListenContainer::~TZymCustomListenContainer() = default;

TZymListeItem* TZymCustomListenContainer::AddItem()
{
    // Items are held by pointer, so the address returned here stays valid when the vector grows.
    items_.push_back(CreateItem());
    return items_.back().get();
}

std::unique_ptr<TZymListeItem> TZymCustomListenContainer::CreateItem()
{
    return std::make_unique<TZymListeItem>(this);
}

TZymListeItem* TZymCustomListenContainer::Item(int index) const
{
    // An index out of range gives nullptr. CurrentItem depends on this while the current index is
    // still -1.
    return index >= 0 && index < Count() ? items_[size_t(index)].get() : nullptr;
}

QStringList TZymCustomListenContainer::Captions() const
{
    QStringList captions;
    for (const auto& item : items_)
        captions.append(item->Caption);
    return captions;
}

// The class name makes all instances of one form class share their stored lists, unless IniGroup
// tells them apart.
QString TZymCustomListenContainer::IniSection() const
{
    const QString group = IniGroup.trimmed();
    if (!group.isEmpty())
        return group;
    for (QObject* owner = parent(); owner; owner = owner->parent()) {
        if (qobject_cast<TZymForm*>(owner) || qobject_cast<TZymFrame*>(owner))
            return QString::fromLatin1(owner->metaObject()->className());
    }
    return objectName();
}

fb::Field* TZymCustomListenContainer::FindField(const QString& name) const
{
    fb::AbstractDataSet* dataSet = GetDataSet();
    return dataSet ? dataSet->findField(name) : nullptr;
}

void TZymCustomListenContainer::GetFieldNames(QStringList& names) const
{
    names.clear();
    if (fb::AbstractDataSet* dataSet = GetDataSet()) {
        for (int i = 0; i < dataSet->fieldCount(); ++i)
            names.append(dataSet->field(i).name());
    }
}

void TZymCustomListenContainer::Loaded()
{
    // Listeners can still change the lists here, and what they set counts as designed. SaveDefault
    // must then run before LoadFromIni, or the user's stored choice would become the default.
    Q_EMIT OnAfterLoad();
    for (const auto& item : items_) {
        item->SaveDefault();
        item->LoadFromIni();
    }
}

void TZymCustomListenContainer::SelectItem(QuyGrid* grid, int index)
{
    TZymListeItem* item = Item(index);
    if (!item)
        return;
    // The current index changes only after the assignment, so an override of AssignToGrid still
    // sees the previous one.
    AssignToGrid(grid, item);
    current_ = index;
    Q_EMIT OnAssignToGrid();
}

bool TZymCustomListenContainer::EditCurrent()
{
    TZymListeItem* item = CurrentItem();
    return item && item->Edit();
}

bool TZymCustomListenContainer::EditItem(TZymListeItem* item)
{
    return EditListFields(item);
}

void TZymCustomListenContainer::AssignToGrid(QuyGrid*, TZymListeItem*) {}

void TZymCustomListenContainer::AssignToTabControl(QTabBar* tabs)
{
    if (!tabs)
        return;
    tabs->setUpdatesEnabled(false);
    while (tabs->count() > 0)
        tabs->removeTab(0);
    // Every list gets a tab in item order, so a tab's index is also the index for SelectItem.
    for (const QString& caption : Captions())
        tabs->addTab(caption);
    tabs->setUpdatesEnabled(true);
}

void TZymCustomListenContainer::FocusField(const QString&) {}

void QuySetColumnDialogRunner(QuyColumnDialogRunner runner)
{
    dialogRunner() = std::move(runner);
}

int QuyExecColumnDialog(QDialog& dialog)
{
    return dialogRunner() ? dialogRunner()(dialog) : dialog.exec();
}
