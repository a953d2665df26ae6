#include "base/fb/query.h"
#include "base/fb/transaction.h"
#include "cashbook/import/dm_qiv.h"
#include "cashbook/import/qiv_statx_knoten.h"
#include "tests/services/services_database_fixture.h"

#include <gtest/gtest.h>

using namespace vt::test;

namespace {

// Statistic 1 over categories: a heading "Energie" with "Strom" (category 5) and a sub-heading
// "Heizung" holding "Gas" (category 6) and "Öl" (cost centre 7); a stale line of another source.
class StatistikBaumTest : public ServicesDatabaseTest
{
protected:
    StatistikBaumTest() : query(&trans)
    {
        trans.setDefaultDatabase(&datenbank.dbMandant);
        db.execute("INSERT INTO VQ_QIVSTAT (ID, KURZ, WOFUER) VALUES (1, 'Kosten', 21)");
        // Stored out of order: LFDNR decides.
        line(14, 3, "Gas", 21, 6, 2);
        line(11, 0, "Kosten", 21, 0, 0);
        line(12, 1, "Strom", 21, 5, 1);
        line(13, 2, "Heizung", 21, 0, 1);
        line(15, 4, "Öl", 22, 7, 2);
        line(16, 5, "Wasser", 21, 8, 1);
        line(17, 6, "alt", 0, 9, 1);
    }
    void line(int id, int lfdnr, const char* kurz, int quelle, int quelleId, int ebene)
    {
        db.execute(QStringLiteral("INSERT INTO VQ_QIVSTATX (ID, QIVSTAT_ID, KURZ, QUELLE, "
                                  "QUELLE_ID, VATER_ID, LFDNR, EBENE) VALUES (%1, 1, '%2', %3, "
                                  "%4, 0, %5, %6)")
                       .arg(id)
                       .arg(QString::fromUtf8(kurz))
                       .arg(quelle)
                       .arg(quelleId)
                       .arg(lfdnr)
                       .arg(ebene));
    }
    TQIVStatX_Knoten* knoten(int id)
    {
        return static_cast<TQIVStatX_Knoten*>(TQuyBaum::ObjectOf(baum.FindByNr(id)));
    }
    QStringList outline()
    {
        QStringList texts;
        baum.WalkNodes([&texts](TQuyBaumObj* obj) {
            texts.append(QString(obj->Ebene * 2, u' ') + obj->Text());
        });
        return texts;
    }

    fb::Transaction trans;
    fb::Query query;
    TQuyBaum baum;
};

} // namespace

TEST_F(StatistikBaumTest, LinesOfTheSourceFormTheTreeInTheirOrderAndNesting)
{
    TdmQIV::LoadStatistikBaum(query, &baum, QivStatQuelleKategorie, 1);
    // The cost-centre line and the stale one belong to other sources.
    EXPECT_EQ(outline(), QStringList({"Kosten", "  Strom", "  Heizung", "    Gas", "  Wasser"}));
    const TQIVStatX_Knoten* gas = knoten(14);
    ASSERT_NE(gas, nullptr);
    EXPECT_EQ(gas->Quelle, 21);
    EXPECT_EQ(gas->QuelleId, 6);
    EXPECT_EQ(gas->LfdNr, 3);

    // Loading again replaces the tree; statistic 0 leaves it empty.
    TdmQIV::LoadStatistikBaum(query, &baum, QivStatQuelleKategorie, 1);
    EXPECT_EQ(baum.Count(), 5);
    TdmQIV::LoadStatistikBaum(query, &baum, QivStatQuelleKategorie, 0);
    EXPECT_EQ(baum.Count(), 0);
}

TEST_F(StatistikBaumTest, FilterJoinsTheItemsOfTheSubtreeInTreeOrder)
{
    // Mixed sources below one heading, as the filter sees them.
    db.execute("UPDATE VQ_QIVSTATX SET QUELLE=21 WHERE ID=15");
    TdmQIV::LoadStatistikBaum(query, &baum, QivStatQuelleKategorie, 1);
    knoten(15)->Quelle = QivStatQuelleKostenstelle;

    EXPECT_EQ(StatXKnotenFilter(knoten(11)), "(KAT_ID=5 OR KAT_ID=6 OR KST_ID=7 OR KAT_ID=8)");
    EXPECT_EQ(StatXKnotenFilter(knoten(13)), "(KAT_ID=6 OR KST_ID=7)");
    EXPECT_EQ(StatXKnotenFilter(knoten(12)), "(KAT_ID=5)");

    // A heading with nothing below it selects nothing of its own: the condition is empty.
    baum.setCurrentItem(baum.FindByNr(16));
    auto leer = std::make_unique<TQIVStatX_Knoten>();
    leer->SetText("Sonstiges");
    auto* sonstiges = static_cast<TQIVStatX_Knoten*>(baum.AddEintrag(std::move(leer)));
    EXPECT_EQ(StatXKnotenFilter(sonstiges), "");
}
