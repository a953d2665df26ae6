#pragma once

#include <QGroupBox>
#include <QStringList>
#include <functional>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

// A captioned group of radio buttons, one per item, filled column by column; forms read and set
// the chosen item by its index.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    QString Caption() const { return title(); }
    void SetCaption(const QString& text) { setTitle(text); }

    QStringList Items() const { return items_; }
    // New buttons for the items; no item is chosen afterwards.
    void SetItems(const QStringList& items);

    int Columns() const { return columns_; }
    // At least one column.
    void SetColumns(int columns);

    // The chosen item; -1 when none.
    int ItemIndex() const;
    // Outside 0 to count - 1 no item is chosen.
    void SetItemIndex(int index);

    QRadioButton* Button(int index) const;

    // When the user chooses an item.
    std::function<void(TRadioGroup* sender)> OnClick;

private:
    void arrange();

    QStringList items_;
    int columns_ = 1;
    QButtonGroup* buttons_;
    QGridLayout* layout_;
};
