#include "base/constant_tables.h"
#include "base/db/db_transactions.h"
#include "demo/dm_demo.h"
#include "tests/demo/demo_fixture.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

// The standard settings of state 10, institution 12 on schedule B; the program date is
// 16.12.2026, so the Kita year began on 01.08.2026.
class DemoExtraDataTest : public DemoTest
{
protected:
    DemoExtraDataTest()
    {
        qunsetenv("VAXO_DEMO_ENTWICKLER_PASSWORT");
        demo.tr.start();
        demo._SetDemoDatum(QStringLiteral("01.01.2026"), false);
        demo.SetStandardParameters(10);
        demo.tr.start();
        datenbank.BearbeiterID = demo.CurrentUser();
        const int ort = demo.GetFeePlace(QStringLiteral("Test_01"), QStringLiteral("Testort"));
        demo.CreateGanzHalbtagsBeiOrt(ort, date(2020, 1, 1), date(2030, 12, 31));
        demo.InsertKita(12, QStringLiteral("Kita Zwölf"), ort, 0, 0, 0, 0, 0, QString(), QString());
    }

    QStringList rows(const QString& sql)
    {
        QuyCommitRetaining(&demo.tr);
        return DemoTest::rows(sql);
    }
    QString value(const QString& sql)
    {
        QuyCommitRetaining(&demo.tr);
        return DemoTest::value(sql);
    }

    struct Familie
    {
        int elt = 0, eb1 = 0, eb2 = 0, kind = 0;
    };
    // A family with a child under contract in institution 12 since 01.01.2026.
    Familie familie(const QString& name)
    {
        Familie f;
        f.elt = demo.InsertEltern(name, f.eb1, f.eb2);
        f.kind = demo.InsertKind(f.elt, name, date(2022, 5, 3), f.eb1, false);
        demo.InsertKindHisPreis(f.elt, f.kind, QStringLiteral("GT-1"), 12, QStringLiteral("B"),
                                date(2026, 1, 1));
        return f;
    }

    StubDemo demo;
};

// Grandparents and emergency contacts go only to a family without a further address; the first
// active child (status "X") gets an accident, extra contracts and an observation, and with no staff
// at all a staff member comes with an accident of her own; every address kind has an address.
TEST_F(DemoExtraDataTest, TheDataOfEveryWindow)
{
    // Both children are active ("X"); the first one has an institution.
    const Familie alt = familie(QStringLiteral("Alt"));
    demo.SetKindInt(alt.kind, "KITA_ID", 12);
    const int tante = demo.InsertElternAdr(QStringLiteral("Tante Alt"), alt.elt);
    const Familie neu = familie(QStringLiteral("Neu"));

    demo.CreateExtraData();

    const QStringList weitere = rows("SELECT ID, KURZ, ELT_ID FROM VQ_ADR WHERE ART = 'W' ORDER "
                                     "BY ID");
    ASSERT_EQ(weitere.size(), 3);
    EXPECT_EQ(weitere[0], QStringLiteral("%1|Tante Alt|%2").arg(tante).arg(alt.elt));
    const int oma = weitere[1].section(u'|', 0, 0).toInt();
    const int opa = weitere[2].section(u'|', 0, 0).toInt();
    EXPECT_EQ(weitere[1].section(u'|', 1), QStringLiteral("Oma Neu|%1").arg(neu.elt));
    EXPECT_EQ(weitere[2].section(u'|', 1), QStringLiteral("Opa Neu|%1").arg(neu.elt));
    EXPECT_EQ(rows("SELECT KIND_ID, ADR_ID, PRIO FROM VQ_KINDNOTFALL ORDER BY PRIO"),
              QStringList({QStringLiteral("%1|%2|1").arg(neu.kind).arg(opa),
                           QStringLiteral("%1|%2|2").arg(neu.kind).arg(oma),
                           QStringLiteral("%1|%2|3").arg(neu.kind).arg(neu.eb2),
                           QStringLiteral("%1|%2|4").arg(neu.kind).arg(neu.eb1)}));
    EXPECT_EQ(value("SELECT LIST(DISTINCT KIND_ID) FROM VQ_KIND_W"), QString::number(neu.kind));

    // One month further per child of the view, from the day before the Kita year.
    EXPECT_EQ(rows("SELECT WVART, WVFUERWEN_ID, WVDATUM, WVERLEDIGT FROM VQ_WIEDERV WHERE WVART "
                   "IN ('K', 'E') ORDER BY ID"),
              QStringList({QStringLiteral("K|%1|31.07.2026|N").arg(alt.kind),
                           QStringLiteral("E|%1|31.07.2026|N").arg(alt.elt),
                           QStringLiteral("K|%1|31.08.2026|N").arg(neu.kind),
                           QStringLiteral("E|%1|31.08.2026|N").arg(neu.elt)}));
    const auto kurz = [&](int kind) {
        return value(QStringLiteral("SELECT KURZ FROM VQ_KIND WHERE ID = %1").arg(kind));
    };
    EXPECT_EQ(
        rows("SELECT B.ART, B.BETRIFFT, A.ADR_ID, A.QUELLE, A.KURZ FROM VQ_BRIEF B JOIN "
             "VQ_BRIEFADR A ON A.BRIEF_ID = B.ID WHERE B.ART = 'E' ORDER BY A.ID"),
        QStringList({QStringLiteral("E|Einladung|%1|2|für Kind ").arg(alt.eb1) + kurz(alt.kind),
                     QStringLiteral("E|Einladung|%1|2|für Kind ").arg(neu.eb1) + kurz(neu.kind)}));

    EXPECT_EQ(rows("SELECT KIND_ID, DATUM FROM VQ_UNFALL"),
              QStringList({QStringLiteral("%1|13.12.2026").arg(alt.kind)}));
    EXPECT_EQ(rows("SELECT Z.BEZ, Z.VON, Z.BIS, (SELECT LIST(X.KURZ) FROM VQ_KINDZUSX X WHERE "
                   "X.ZUS_ID = Z.ID) FROM VQ_KINDZUS Z ORDER BY Z.ID"),
              QStringList({"Fördervertrag + Schulgeld|01.08.2026|31.10.2026|FB,SG",
                           "Fördervertrag|01.11.2026|31.07.2027|FB"}));
    const QString staff = value("SELECT ID FROM VQ_ADR WHERE ART = 'M'");
    EXPECT_EQ(rows("SELECT ALS, VONDAT, KITA_ID FROM VQ_MITHIS"),
              QStringList({"Gruppenleiterin|01.12.2024|12"}));
    EXPECT_EQ(value("SELECT LIST(ADR_ID) FROM VQ_UNFALL_MIT"), staff);
    // The staff reminders start three months later; today's one was done and is open again.
    EXPECT_EQ(rows("SELECT WVFUERWEN_ID, WVDATUM, WVERLEDIGT FROM VQ_WIEDERV WHERE WVART = 'A' "
                   "ORDER BY ID"),
              QStringList({staff + "|01.11.2026|N", staff + "|16.12.2026|N"}));
    EXPECT_EQ(rows("SELECT KIND_ID, MIT_ID, BEZ FROM VQ_BEOBHIS"),
              QStringList({QStringLiteral("%1|%2|Testbeobachtung").arg(alt.kind).arg(staff)}));

    for (const TAdressart_Record& art : Adressarten())
        EXPECT_NE(
            value(QStringLiteral("SELECT COUNT(*) FROM VQ_ADR WHERE ART = '%1'").arg(art.code)),
            "0")
            << art.code.toLatin1();
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_ADR WHERE KURZ = 'Entwickler'"), "0");
    EXPECT_EQ(value("SELECT KURZ || '|' || EREIGNIS || ZEITPUNKT || VORNACH || EINHEIT FROM "
                    "VQ_WVUSER"),
              "60 Monate|16012");
    EXPECT_EQ(value("SELECT LIST(ART || PRIVAT, ',') FROM (SELECT ART, PRIVAT FROM VQ_TERMIN "
                    "ORDER BY ID)"),
              "Z0,Z0,J0,J1,J1,J1");
    EXPECT_EQ(value("SELECT KURZ || PRIO FROM VQ_TODO"), "Passwort ändern1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_NOTIZ"), "280");
}

// Without a child of status "X" in an institution there is no accident, extra contract, staff
// member or observation; a second run adds no address of a kind that has one.
TEST_F(DemoExtraDataTest, WithoutAChildOfStatusX)
{
    familie(QStringLiteral("Ohne"));
    demo.CreateExtraData();
    const QString adressen = value("SELECT COUNT(*) FROM VQ_ADR");
    EXPECT_EQ(value("SELECT (SELECT COUNT(*) FROM VQ_UNFALL) || (SELECT COUNT(*) FROM "
                    "VQ_KINDZUS) || (SELECT COUNT(*) FROM VQ_MITHIS) || (SELECT COUNT(*) FROM "
                    "VQ_UNFALL_MIT) || (SELECT COUNT(*) FROM VQ_BEOBHIS) FROM RDB$DATABASE"),
              "00000");
    demo.CreateExtraData();
    EXPECT_EQ(value("SELECT COUNT(*) FROM VQ_ADR"), adressen);
}

} // namespace
} // namespace vt::test
