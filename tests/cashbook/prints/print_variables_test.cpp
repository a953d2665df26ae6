/*
 * Checks the variable lists that six cash-book prints offer, using one table of forms and one loop
 * over it. Each row holds a factory and a sample of names, and the loop builds the form, takes its
 * OfferedVariables and tests descriptions, duplicates, order and sample names. A new print is
 * covered by adding a row.
 */
#include "cashbook/prints/am_qiv_ea_beleg_vorlage.h"
#include "cashbook/prints/am_qiv_kassenbuch_liste.h"
#include "cashbook/prints/am_qiv_kassenbuch_vorlage.h"
#include "cashbook/prints/qiv_code_liste_druck.h"
#include "cashbook/projects/am_qiv_projektblatt.h"

#include <QSet>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each print lists the dialog's own variables first, then its own table variables, every one
// described and none twice.
TEST(PrintVariables, EveryCashBookPrintDescribesEachVariableItOffers)
{
    using Make = std::function<std::unique_ptr<Td_DruckVorlage>()>;
    const struct
    {
        const char* form;
        // A factory rather than a finished form, so each form exists only while its own row is
        // being checked.
        Make make;
        QStringList own; // a sample of the form's own names
    } forms[] = {
        {"Kassenbuch",
         [] { return std::make_unique<Tam_qivKassenbuchVorlage>(); },
         {"KITA.", "QIVKAT.", "QIVKONTO.", "QIVEA.ANFANGSSALDO", "QIVEA.SUMK2", "QIVEA."}},
        {"Liste",
         [] { return std::make_unique<Tam_qivKassenbuchListe>(); },
         {"QIVEA.VON", "QIVEA.BEZ_MEHRZEILIG", "QIVEA.UEBERSCHRIFT"}},
        {"Beleg",
         [] { return std::make_unique<Tam_qivEABelegVorlage>(); },
         {"KITA.", "QIVKONTO.", "QIVKST.", "QIVEA."}},
        {"Kategorien",
         [] { return std::make_unique<Tam_qivKategorienVorlage>(); },
         {"QIVKAT.BEZ_MEHRZEILIG_2", "QIVKAT.", "BUDGET.CAPTION", "BUDGET.NAECHSTESJAHR"}},
        {"Kostenstellen",
         [] { return std::make_unique<Tam_qivKostenstellenVorlage>(); },
         {"QIVKST.", "UMSATZ.DIESESJAHR", "UMSATZ.VORJAHR"}},
        {"Projektblatt",
         [] { return std::make_unique<Tam_qivProjektblatt>(); },
         {"QIVPROJEKT.", "QIVEA.BEZ_MEHRZEILIG", "QIVEA."}},
    };
    for (const auto& f : forms) {
        // The temporary form is gone after this statement; the list is held by value and stays
        // usable.
        const QList<VariableInfo> offered = f.make()->OfferedVariables();
        QStringList names;
        for (const VariableInfo& info : offered) {
            EXPECT_FALSE(info.description.trimmed().isEmpty())
                << f.form << " " << qPrintable(info.name);
            names << info.name;
        }
        // A set drops repeated names, so its size falls below that of the list as soon as one name
        // occurs twice.
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << f.form;
        // Must be an ASSERT, because first() below needs at least one element.
        ASSERT_FALSE(names.isEmpty()) << f.form;
        EXPECT_EQ(names.first(), "STAMM.") << f.form;
        EXPECT_TRUE(names.contains("PROGNAMEVERSIONBUILD")) << f.form;
        for (const QString& own : f.own)
            EXPECT_TRUE(names.contains(own)) << f.form << " " << qPrintable(own);
    }
}

} // namespace
