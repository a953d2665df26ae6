#pragma once

#include "base/currency.h"
#include "base/dates/date_time.h"
#include "framework/panels/frame_cx_grid_panel.h"

// A read-only list of cash-book entries for a detail page: the entries of a cost centre, a
// category, a project with its sub-projects, of one amount, of a month or year, or of a ready
// condition, newest first. Only accounts of the current institution are listed, except for a
// ready condition, which says all itself. Its actions edit, delete and ignore the current entry
// under the entry's rights and print the list.
//
// The hosting window puts the frame into a sheet and picks what it lists with one of the
// setters; each setter loads the list. The frame's title (also the window title) names the
// selection.
class Tam_QivEAFrame : public Td_FrameCxGridPanel
{
    Q_OBJECT

public:
    enum Art
    {
        Kostenstelle = 0,
        Kategorie = 1,
        Projekt = 2,
        Betrag = 3,
        Monat = 4,
        Bedingung = 5,
    };

    explicit Tam_QivEAFrame(QWidget* parent = nullptr);
    ~Tam_QivEAFrame() override;

    // The entries of the cost centre (Kostenstelle), the category (Kategorie) or the project and
    // its sub-projects (Projekt); id 0 lists nothing.
    void SetArt(int art, int id);
    // The entries of exactly this amount; the amount already listed changes nothing.
    void SetBetrag(Currency betrag);
    // The entries of the month, or of the whole year for month 0; the month already listed
    // changes nothing.
    void SetMonat(int jahr, int monat);
    // The entries of a condition the program built on VQ_QIVEA E (VQ_QIV B joined), titled
    // "E/A " + title. The condition may take a period as :VON and :BIS.
    void SetBedingung(const QString& condition, const QString& title, TDateTime von = {},
                      TDateTime bis = {});

    int GetArt() const { return art_; }
    QString Titel() const { return windowTitle(); }
    // The current entry's id; 0 without one.
    int CurrentId() const;

    void LoadData() override;
    QString GetPrintTitle() override;

    QAction* ax_Edit;
    QAction* ax_Del;
    QAction* ax_ignorieren;
    QAction* ax_ListeDrucken;

Q_SIGNALS:
    // The list was loaded again or its current entry changed.
    void recordChanged();

protected:
    void dtAfterOpen() override;
    // Loads again and returns to the entry.
    void loadAndLocate(int id);

private:
    QString selectSql() const;
    void setTitel(const QString& text);
    void ax_EditExecute();
    void ax_DelExecute();
    void ax_ignorierenExecute();
    void ax_ListeDruckenExecute();

    int art_ = Bedingung;
    int id_ = 0;
    Currency betrag_;
    int jahr_ = 0;
    int monat_ = 0;
    QString bedingung_;
    TDateTime bedingungVon_;
    TDateTime bedingungBis_;
    bool geladen_ = false;
};
