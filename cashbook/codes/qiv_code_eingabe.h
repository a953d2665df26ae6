#pragma once

#include "framework/forms/d_form_fib.h"

class QAction;
class QGroupBox;
class TDBEdit;

// The input form shared by the two code tables of the cash book, categories and cost centres:
// a short name unique ignoring case and a description, both required. Edit, copy and new each
// reopen the dataset in the form's own transaction; OK commits and reloads the lookup cache.
class TqivCodeEingabe : public Td_FormFIB
{
    Q_OBJECT

public:
    // The table, its noun in the captions ("Kategorie"), whether the edits offer title case and
    // the noun's indefinite article in the duplicate message.
    struct Art
    {
        QString table;
        QString noun;
        bool titleCase = false;
        QString article = QStringLiteral("eine");
    };

    TqivCodeEingabe(const Art& art, QWidget* owner = nullptr);

protected:
    // True when the user saved; false at once when no row has that id.
    bool Edit(int id);
    // The new copy's id; 0 when cancelled or when no row has that id.
    int Copy(int id);
    // The new row's id; 0 when cancelled.
    int New(const QString& kurz, const QString& bez);

    // The last check of OK, after the name checks and before the row is posted; false keeps the
    // form open.
    virtual bool CanSave() { return true; }

    bool ZymFormCloseQuery() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool open(int id);
    int runForNewId();
    void beforePost(fb::AbstractDataSet& row);
    void bezEntered();
    void titleCase();

    Art art_;
    QGroupBox* gb_Kurz;
    QGroupBox* gb_Bez;
    TDBEdit* ed_Kurz;
    TDBEdit* ed_Bez;
    QAction* ax_TitleCase = nullptr;
};
