#pragma once

#include "cashbook/frames/d4_frame_eingabe_ot.h"

#include <QString>

class QAction;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TDBEdit;
class TQuyDBKeyComboBox;
class TQuySpeedbuttonFuerCB;
class Tam_frAdressGruppenEingabe;
class Tfr_IBAN;

// One address row (VQ_ADR: a user, parent, staff member, payer, ...) on tab sheets: address,
// further details, bank and SEPA details, free fields, remark, address groups and e-mail
// signature. Which boxes show depends on the address kind and the role's settings (module
// 90007); saving checks short name, bank details, mandate reference, account holder and the
// required boxes, and stores the groups and the mandate-reference mode with the row.
class Tfr_AdressenEigenschaften : public Td4FrameEingabeOT
{
    Q_OBJECT

public:
    Tfr_AdressenEigenschaften(QWidget* panel, QWidget* ownerWindow, fb::Transaction* transaction);

    int ModulID() override { return 90007; }
    void PostData() override;
    bool Check() override;

    // Opens and prepares the row; raises when there is none.
    void Load(int id);
    // Copies the row into a new address without GUID, personal account, mandate reference and
    // password, and loads the copy; its id, 0 when there is no such row.
    int Copy(int id);
    // A new sheet "Bearbeiter" placed first.
    QWidget* AddTab();
    // Integer address variables of the loaded address.
    int GetVar(int number);
    void SetVar(int number, int value);
    int AdrId() const { return id_; }

    void bb_KURZClick();
    void ax_BVAktenZExecute();
    void ax_Bez_FFExecute();

protected:
    void ApplyRules() override;
    void SetupDone() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildAdresse();
    void buildWeiteres();
    void buildBank();
    void buildFreieFelder();
    void buildSheets();
    void fillCombos();
    void setFreieFelderCaptions();
    bool refuse(const QString& message, QWidget* focus);

    QTabWidget* pc;
    QGroupBox* gbx_Kurz;
    TDBEdit* ed_Kurz;
    QToolButton* bb_KURZ;
    QWidget* ts_Adresse;
    QWidget* ts_Weiteres;
    QWidget* ts_Bank;
    QWidget* ts_FreieFelder;
    QWidget* ts_Bemerkung;
    QWidget* ts_Adressgruppen;
    QWidget* ts_EmailSignatur;
    QGroupBox* gb_SIGNUM;
    QGroupBox* gb_FAMST;
    QGroupBox* gb_ERLASSZAHLER;
    QGroupBox* gb_BVAKTENZ;
    QGroupBox* gb_Adressgruppen;
    QList<QGroupBox*> gb_FF;
    TDBEdit* ed_PLZ;
    TDBEdit* ed_STR;
    TQuyDBKeyComboBox* cb_Geschlecht;
    TQuyDBKeyComboBox* cb_ZAHLART;
    TQuyDBKeyComboBox* cb_BLZ;
    TQuyDBKeyComboBox* cb_STAATSANG;
    TQuyDBKeyComboBox* cb_HERKUNFT;
    TQuyDBKeyComboBox* cb_SPRACHE;
    TQuyDBKeyComboBox* cb_KONFESSION;
    TQuyDBKeyComboBox* cb_FAMST;
    TQuyDBKeyComboBox* cb_BVMELDUNG;
    TDBEdit* ed_KONTOINHABER;
    TQuySpeedbuttonFuerCB* kontoinhaberButton_;
    QAction* ax_BVAktenZ;
    QAction* ax_Bez_FF;
    QPushButton* bb_BVAktenZ;
    Tfr_IBAN* frIBAN;
    Tam_frAdressGruppenEingabe* frAdressGruppen = nullptr;

    int id_ = 0;
    QString art_;
    bool autoAktenz_ = false;
};
