#include "cashbook/entries/am_qiv_kasse_eingabe.h"
#include "cashbook/entries/am_qiv_kassenbuch_eingabe.h"
#include "cashbook/import/am_qiv_import_umsaetze.h"
#include "framework/forms/am_passwort.h"
#include "framework/forms/am_passwort_aendern.h"
#include "tests/cashbook/codes/codes_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

using namespace vt::test;

namespace {

// What a user would find cut or out of reach in the shown window: a caption narrower than its
// text needs, a button or caption outside the window.
QStringList layoutFaults(QWidget* window)
{
    QStringList faults;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!control->isVisible())
            continue;
        auto* label = qobject_cast<QLabel*>(control);
        const bool caption = (label && !label->wordWrap() && label->pixmap().isNull()) ||
                             qobject_cast<QCheckBox*>(control) ||
                             qobject_cast<QRadioButton*>(control);
        const QString name = control->objectName().isEmpty()
                                 ? QString::fromLatin1(control->metaObject()->className())
                                 : control->objectName();
        if (caption && control->width() < control->sizeHint().width())
            faults << name + QStringLiteral(" cut: %1 < %2")
                                 .arg(control->width())
                                 .arg(control->sizeHint().width());
        if (caption || qobject_cast<QAbstractButton*>(control)) {
            const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
            if (!window->rect().contains(place))
                faults << name + QStringLiteral(" outside the window");
        }
    }
    return faults;
}

// The dialogs of the main road at the program's font sizes.
class DialogLayoutTest : public CodesTest, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        CodesTest::SetUp();
        saved_ = QApplication::font();
        QFont font = saved_;
        font.setPointSize(GetParam());
        QApplication::setFont(font);
        db.execute("INSERT INTO VQ_QIV (ID, KURZ, ART, BEARBEITER) VALUES (1, 'Bank', 'B', 1)");
        db.execute("UPDATE VQ_QIV SET IMPORTENABLED = 1");
    }
    void TearDown() override
    {
        QApplication::setFont(saved_);
        CodesTest::TearDown();
    }
    // The faults of the form once it is shown modally; the form is cancelled afterwards.
    template <class Open> QStringList faultsOf(TZymForm* form, Open open)
    {
        QStringList faults{QStringLiteral("not shown")};
        whenModal(form, [form, &faults] {
            faults = layoutFaults(form);
            form->SetModalResult(ModalResult::Cancel);
        });
        open();
        return faults;
    }

private:
    QFont saved_;
};

} // namespace

TEST_P(DialogLayoutTest, CaptionsAndButtonsOfTheRoadsDialogsAreWhole)
{
    EXPECT_EQ(faultsOf(am_qivKasseEingabe(), [] { am_qivKasseEingabe()->NewKonto(); }),
              QStringList())
        << "account form";
    EXPECT_EQ(faultsOf(am_qivKassenbuchEingabe(), [] { am_qivKassenbuchEingabe()->NewEntry(1); }),
              QStringList())
        << "entry form";
    Tam_PasswortAendern* password = am_PasswortAendern();
    qint32 hash = 0;
    EXPECT_EQ(faultsOf(password, [password, &hash] { password->Execute(0, hash); }), QStringList())
        << "password dialog";
    Tam_Passwort* prompt = am_Passwort();
    EXPECT_EQ(
        faultsOf(prompt, [prompt] { prompt->Execute("Geben Sie das Administratorpasswort ein."); }),
        QStringList())
        << "password prompt";
    Tam_QIVImportUmsaetze* import = am_QIVImportUmsaetze();
    EXPECT_EQ(faultsOf(import, [import] { import->Execute(1); }), QStringList()) << "import dialog";
}

INSTANTIATE_TEST_SUITE_P(FontSizes, DialogLayoutTest, ::testing::Values(9, 12));
