#pragma once

#include "framework/forms/zym_frame.h"

#include <QPointer>
#include <memory>

class QAction;
class QLineEdit;
class QPushButton;
class QToolButton;
class TDBDateEdit;
class TDBEdit;
class TQuyKeyComboBox;
class TRadioGroup;
class QuyFieldLink;

namespace fb {
class AbstractDataSet;
class Query;
} // namespace fb

// The SEPA bank details of an address row: BIC and IBAN with their input masks, the German IBAN
// computed from bank code and account, the creditor id, and the mandate reference either typed
// or made from the personal account (with the mandate date) as the chosen mode says.
class Tfr_IBAN : public TZymFrame
{
    Q_OBJECT

public:
    // Binds to the address dataset; the query stores the chosen mandate-reference mode.
    Tfr_IBAN(QWidget* parent, fb::AbstractDataSet* address, fb::Query* query);
    ~Tfr_IBAN() override;

    // The format of the loaded row ("deutsch" for an empty or German IBAN) and the masks.
    void Reset();
    void SetCreditorVisible(bool visible);
    // Makes the reference from the personal account in modes 1 and 2.
    void UpdateMandate();
    // Stores the mode when it differs from the setting.
    void Save();

    void ax_BerechneDeutscheIBANExecute();
    void ax_DemoGlaeubigerIDExecute();

    // The IBAN and BIC edits; the checks of the address frame focus them.
    QLineEdit* IBANEdit() const { return ed_IBAN; }
    QLineEdit* BICEdit() const { return ed_BIC; }
    QWidget* MandatsreferenzEdit() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rg_IBANFormatClick();
    void readMasked(QLineEdit* edit, const QuyFieldLink& link);

    QPointer<fb::AbstractDataSet> address_;
    fb::Query* query_;
    QLineEdit* ed_BIC;
    QLineEdit* ed_IBAN;
    TRadioGroup* rg_IBANFormat;
    QPushButton* bb_BerechneDeutscheIBAN;
    TDBDateEdit* ed_MANDATDATUM;
    TDBEdit* ed_GLAEUBIGERID;
    QToolButton* bb_DemoGlaeubigerID;
    QWidget* gb_GLAEUBIGERID;
    TDBEdit* ed_MANDATSREFERENZ;
    TQuyKeyComboBox* cb_MandatsreferenzModus;
    QAction* ax_BerechneDeutscheIBAN;
    QAction* ax_DemoGlaeubigerID;
    std::unique_ptr<QuyFieldLink> linkBIC_;
    std::unique_ptr<QuyFieldLink> linkIBAN_;
    bool reading_ = false;
};
