#pragma once

#include <QDialog>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace fb {
class AbstractDataSet;
class Field;
} // namespace fb

class QTabBar;
class QuyGrid;
class TZymCustomListenContainer;

// Named lists of the dataset fields a grid shows, kept by a container that lives on a form. The
// user changes a list in a dialog; the choice goes into the program ini (one section per form,
// one key per list) and comes back at the next start. A list set back to what was designed
// removes its key, so a later change of the design reaches the user again.

// One named list.
class TZymListeItem
{
public:
    explicit TZymListeItem(TZymCustomListenContainer* container);
    virtual ~TZymListeItem() = default;

    TZymCustomListenContainer* Container() const { return container_; }
    int Index() const;

    QString Caption;
    QString IniItem;
    bool UseIni = true;
    int Tag = 0;
    QStringList VisibleFields;
    bool Visible = true;

    bool Standard() const { return standard_; }
    // Setting it clears it on every other list of the container.
    void SetStandard(bool standard);

    // Field states: 0 no such field, 1 disabled, 2 offered and hidden, 3 offered and shown,
    // 4 enabled (always shown), 5 required (always shown).
    int FieldState(const QString& fieldName) const;
    static bool IsShownState(int state) { return state >= 3; }
    static bool IsOfferedState(int state) { return state == 2 || state == 3; }

    // The current VisibleFields become the default.
    void SaveDefault() { default_ = VisibleFields; }
    bool HasDefault() const { return default_.has_value(); }
    // A default exists and VisibleFields holds exactly its fields.
    bool IsDefault() const;
    const QStringList& DefaultFields() const;

    // The ini key: IniItem, or "Item" + the index.
    QString IniKey() const;
    virtual void RestoreDefault();
    virtual void SaveToIni();
    virtual void LoadFromIni();
    // The container's editor on this list; stored when confirmed.
    bool Edit();

private:
    TZymCustomListenContainer* container_;
    std::optional<QStringList> default_;
    bool standard_ = false;
};

class TZymCustomListenContainer : public QObject
{
    Q_OBJECT

public:
    explicit TZymCustomListenContainer(QObject* owner = nullptr);
    ~TZymCustomListenContainer() override;

    QStringList DisableFields;
    QStringList EnableFields;
    QStringList RequiredFields;
    // Kept for the owner.
    QStringList SQLFields;
    QString IniGroup;
    // The grid colours, stored with the first list under "FarbenFuerGrid".
    QStringList GridColors;
    int Tag = 0;

    TZymListeItem* AddItem();
    int Count() const { return int(items_.size()); }
    TZymListeItem* Item(int index) const;
    TZymListeItem* CurrentItem() const { return Item(current_); }
    int CurrentIndex() const { return current_; }
    // The captions of the lists.
    QStringList Captions() const;

    // IniGroup; else the class name of the form or frame that owns the container; else its name.
    QString IniSection() const;
    fb::Field* FindField(const QString& name) const;
    // Cleared, then the dataset's field names in order.
    void GetFieldNames(QStringList& names) const;

    // After the owner has prepared the lists: OnAfterLoad, then per list SaveDefault and
    // LoadFromIni.
    virtual void Loaded();
    // AssignToGrid with list n, which becomes current; then OnAssignToGrid.
    void SelectItem(QuyGrid* grid, int index);
    bool EditCurrent();

    virtual fb::AbstractDataSet* GetDataSet() const { return nullptr; }
    // The field chooser; true when the list was changed.
    virtual bool EditItem(TZymListeItem* item);
    virtual void AssignToGrid(QuyGrid* grid, TZymListeItem* item);
    // One tab per list caption.
    virtual void AssignToTabControl(QTabBar* tabs);
    virtual void FocusField(const QString& fieldName);

Q_SIGNALS:
    void OnAfterLoad();
    void OnAssignToGrid();
    void OnAssignToTabControl();

protected:
    virtual std::unique_ptr<TZymListeItem> CreateItem();

private:
    std::vector<std::unique_ptr<TZymListeItem>> items_;
    int current_ = -1;
};

// Shows the column dialogs: through the runner when one is set (tests drive the dialog there
// and return its result), else modally.
using QuyColumnDialogRunner = std::function<int(QDialog& dialog)>;
void QuySetColumnDialogRunner(QuyColumnDialogRunner runner);
int QuyExecColumnDialog(QDialog& dialog);
