#pragma once

#include "base/dates/date_time.h"
#include "framework/forms/d_form_fib.h"

class QGroupBox;
class QPlainTextEdit;
class QToolButton;
class TDBDateEdit;
class TDBEdit;
class TQuyDBKeyComboBox;
class TZymEdit;

// The form in which one income or expense entry of a cash book or bank account is created,
// edited or copied. It enforces the entry's rules: the rights on the account, the closing date,
// the voucher number (typed, or drawn at saving), one signed amount from separate income and
// expense fields, default texts from category and cost centre, and the per-account defaults for
// the next entry.
class Tam_qivKassenbuchEingabe : public Td_FormFIB
{
    Q_OBJECT

public:
    explicit Tam_qivKassenbuchEingabe(QWidget* owner = nullptr);
    ~Tam_qivKassenbuchEingabe() override;

    // The new entry's id, or 0 when nothing was saved or the account is not the user's.
    int NewEntry(int kontoId);
    // True when the user saved.
    bool EditEntry(int entryId);
    // The id of the saved copy, or 0.
    int CopyEntry(int entryId);

    // The account's closing date; 0 when it has none.
    TDateTime GetKassenabschluss(int kontoId);
    TDateTime GetEntryKassenabschluss(int entryId);

    TDateTime Kassenabschluss() const { return kassenabschluss_; }

protected:
    bool ZymFormCloseQuery() override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Numbering mode and split input decide which fields show and where the focus goes.
    void ZymFormActivate();
    void buildControls();
    void PrepareLookups();
    void dtAfterOpen();
    void dtBeforePost();
    void dtAfterPost();
    void ax_TitleCaseExecute();
    // Checks of the close step in their order; false keeps the form open.
    bool checkEntry();
    // The booking date against the closing date last read; false after saying so.
    bool checkKassenabschluss();
    void fillDefaultTexts();
    int mode() const;
    bool splitInput() const;
    QString parName(const char* prefix, int kontoId) const;
    // Shows the form modally; the saved row's id, or 0.
    int showForm();

    QGroupBox* gb_Beleg;
    TDBEdit* ed_Beleg;
    QGroupBox* gb_Betrag;
    TZymEdit* ed_Betrag;
    QWidget* pa_BetragEA;
    TZymEdit* ed_Einnahme;
    TZymEdit* ed_Ausgabe;
    TDBEdit* ed_Kurz;
    TDBEdit* ed_Bez;
    TDBDateEdit* ed_Datum;
    TQuyDBKeyComboBox* cb_Kategorie;
    QToolButton* bb_NeueKategorie;
    TQuyDBKeyComboBox* cb_Kostenstelle;
    QToolButton* bb_NeueKostenstelle;
    QGroupBox* gb_Projekt;
    TQuyDBKeyComboBox* cb_PROJEKT_ID;
    QPlainTextEdit* ed_Bem;
    QAction* ax_TitleCase;

    TDateTime kassenabschluss_;
};

// The one entry form, created on first use.
Tam_qivKassenbuchEingabe* am_qivKassenbuchEingabe();
