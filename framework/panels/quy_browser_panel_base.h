#pragma once

#include "framework/controls/quy_navigator.h"

#include <QColor>
#include <QFrame>
#include <QPointer>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class QuyGrid;

namespace fb {
class AbstractDataSet;
}

// How a browser panel's list is used: the first two only select rows (read-only, no
// "Speichern"/"Abbruch"), the others are edited in place; in the last two "Speichern" and
// "Abbruch", once enabled, stay enabled until the owner ends the transaction.
enum TQuyBrowserPanelModus
{
    bp_RowSelect,
    bp_RowMultiSelect,
    bp_Editing,
    bp_EditMultiSelect,
    bp_EditTransaction,
    bp_EditMultiTransaction
};

// The list block both browser panels share: a caption line with a navigator (refresh only), the
// grid of the variant, and a bar of "Neu...", "Bearbeiten...", "Löschen" and, in a sub-panel at
// the right, "Speichern"/"Abbruch", with the same entries in the popup menu. The owner handles
// the clicks through the events; a button or menu entry of an event shows only while its event
// is set and the panel is not read-only. The variants supply the grid, its options per mode and
// the rule when a button action refreshes the dataset.
class QuyBrowserPanelBase : public QFrame
{
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    TQuyBrowserPanelModus BrowserPanelModus() const { return modus_; }
    void SetBrowserPanelModus(TQuyBrowserPanelModus modus);
    TAlign ButtonAlignment() const { return buttonAlignment_; }
    void SetButtonAlignment(TAlign alignment) { buttonAlignment_ = alignment; }
    QColor ColorSelected() const { return colorSelected_; }
    void SetColorSelected(const QColor& color) { colorSelected_ = color; }

    QString Caption() const;
    void SetCaption(const QString& text);
    QString PanelTopCaption() const { return Caption(); }
    void SetPanelTopCaption(const QString& text) { SetCaption(text); }
    bool PanelTopVisible() const;
    void SetPanelTopVisible(bool visible);
    // The bar also shows, whatever this says, while it holds a button whose event is set.
    bool PanelButtonVisible() const;
    // Also shows the navigator's movement buttons besides refresh.
    void SetPanelButtonVisible(bool visible);
    QColor ColorGrid() const { return colorGrid_; }
    void SetColorGrid(const QColor& color);
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);

    fb::AbstractDataSet* DataSource() const { return dataSource_; }
    virtual void SetDataSource(fb::AbstractDataSet* dataSet);

    bool QuyReadOnly() const { return readOnly_; }
    void SetQuyReadOnly(bool readOnly);
    bool QuyAutoRefresh() const { return autoRefresh_; }
    void SetQuyAutoRefresh(bool on) { autoRefresh_ = on; }
    bool QuyOwnerVisible() const { return ownerVisible_; }
    void SetQuyOwnerVisible(bool on) { ownerVisible_ = on; }

    // Setting one of these shows or hides its button and menu entry.
    void SetOnNewClick(TNotifyEvent event);
    void SetOnEditClick(TNotifyEvent event);
    void SetOnDeleteClick(TNotifyEvent event);
    void SetOnAnzeigeClick(TNotifyEvent event);
    TNotifyEvent OnOKClick;
    TNotifyEvent OnCancelClick;
    TNotifyEvent OnRefreshClick;
    TNotifyEvent OnDblClick;

    // A menu entry running the action, appended to the popup menu.
    void AddPopupAction(QAction* action);
    QAction* AddMenuItem(const QString& caption, const QString& shortCut,
                         const std::function<void()>& onClick);
    QMenu* PopupMenu() const { return popup_; }
    TQuyNavigator* Navigator() const { return nav_; }
    void SetFocus();

    // What the buttons and menu entries do; public for owners that trigger them by code.
    void NewClick();
    void EditClick();
    void DeleteClick();
    void AnzeigeClick();

protected:
    explicit QuyBrowserPanelBase(QWidget* parent = nullptr);

    // The variant's grid, placed between the two bars by Build().
    virtual QuyGrid* Grid() const = 0;
    // The grid's options for the mode and the read-only switch.
    virtual void ApplyGridMode() = 0;
    // Whether a button action refreshes this open dataset.
    virtual bool RefreshesAfterAction(fb::AbstractDataSet& dataSet) const = 0;
    // Runs after the buttons were enabled for the dataset's state.
    virtual void DataStateChanged() {}

    // Lays out the bars around the grid; called once by the variant's constructor.
    void Build(QWidget* grid);
    QAction* AddPopupItem(const char* name, const QString& caption, const QKeySequence& shortCut,
                          std::function<void()> onClick);
    void AutoRefresh();
    // The bar buttons at least as large as their captions in the current font need.
    void FitButtonsToFont();
    QToolButton* Button(const char* name) const;
    bool SelectionMode() const { return modus_ == bp_RowSelect || modus_ == bp_RowMultiSelect; }
    bool MultiSelectMode() const
    {
        return modus_ == bp_RowMultiSelect || modus_ == bp_EditMultiSelect ||
               modus_ == bp_EditMultiTransaction;
    }
    bool TransactionMode() const
    {
        return modus_ == bp_EditTransaction || modus_ == bp_EditMultiTransaction;
    }
    void ApplyMode();

private:
    QToolButton* newButton(QWidget* parent, const char* name, const QString& caption,
                           const QString& hint, std::function<void()> onClick);
    void updateEventButtons();
    void stateChanged();
    bool hasRows() const;

    QFrame* top_;
    QLabel* caption_;
    TQuyNavigator* nav_;
    QFrame* bottom_;
    QFrame* okCancel_;
    QToolButton* new_;
    QToolButton* edit_;
    QToolButton* delete_;
    QToolButton* ok_;
    QToolButton* cancel_;
    QMenu* popup_;
    QAction* miNew_;
    QAction* miDelete_;
    QAction* miEdit_;
    QAction* miAnzeige_ = nullptr;
    TNotifyEvent onNew_, onEdit_, onDelete_, onAnzeige_;
    QPointer<fb::AbstractDataSet> dataSource_;
    QMetaObject::Connection stateLink_;
    TQuyBrowserPanelModus modus_ = bp_RowSelect;
    TAlign buttonAlignment_ = TAlign::alLeft;
    QColor colorSelected_ = Qt::white;
    QColor colorGrid_;
    bool flat_ = false;
    bool buttonBar_ = false;
    bool readOnly_ = false;
    bool autoRefresh_ = true;
    bool ownerVisible_ = true;
};
