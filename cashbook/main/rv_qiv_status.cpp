/*
 * Builds the status view: a header for the program and the chosen user, then tables of accounts
 * with balance and date of the last entry, and a total. SetBearbeiter stores the user and starts
 * the rebuild; BuildHeader tests the rights, reads the accounts once and passes the same list to
 * each section. The sections add what they print to summe_, so the total row has to come after
 * them.
 */
#include "cashbook/main/rv_qiv_status.h"

#include "base/dates/date_format.h"
#include "base/db/db_exec.h"
#include "base/text/number_format.h"
#include "cashbook/main/am_main.h"
#include "cashbook/main/jump_targets.h"
#include "database/datenbank.h"
#include "services/cache/dm_fast.h"
#include "services/dm_recht.h"

namespace {

// The first right is needed to see any account here; the second adds the accounts of others and
// lifts the restriction to the current Kita.
constexpr int kRechtKassenbuecher = 1400;
constexpr int kRechtAlleKassenbuecher = 1402;
constexpr int kStyleNormal = 0;
constexpr int kStyleHeading = 1;
constexpr int kStyleUrl = 6;
constexpr int kParaNormal = 0;
constexpr int kParaCentre = 1;
constexpr int kParaRight = 3;

QString eur(Currency amount)
{
    return QuyFormatN(amount) + QStringLiteral(" EUR");
}

// Decides on both the Kita line in the header and the last column of the sections, so the two
// appear under the same condition.
bool mitKita()
{
    return dmFast()->HasRows(TFastRowFlag::HatKassenMitKita);
}

} // namespace

Tam_rvQIVStatus::Tam_rvQIVStatus(QWidget* parent) : Tam_rvVorlage(parent)
{
    setObjectName(QStringLiteral("rv_QIVStatus"));
    SetWidth1(400);
    SetWidth2(210);
    SetWidth3(0);
    SetTextWidths(610, 800);
}

// The id must be stored before the rebuild, since BuildHeader and addSection read it to name the
// user and to tell own accounts from others.
void Tam_rvQIVStatus::SetBearbeiter(int id)
{
    bearbeiterId_ = id;
    Aufbauen();
}

void Tam_rvQIVStatus::BuildHeader()
{
    Tam_rvVorlage::BuildHeader();
    TDatenbank* db = Datenbank();
    TQuyrvTabelle* logo = AddLogo2();
    AddZellenText(logo, 0, 0, Tam_Main::Caption(*db), kStyleHeading);
    AddZellenText(logo, 0, 0, QString(), kStyleNormal);
    AddZellenText(logo, 0, 0, QStringLiteral("Programm erstellt am: 30.06.2023"), kStyleNormal);

    AddUeberschrift(QStringLiteral("Bearbeiter: "), dmFast()->GetBearbeiterKurz(bearbeiterId_));
    AddBreak();
    if (db->AktKita != 0 && mitKita()) {
        AddUeberschrift(QStringLiteral("Finanzkonten für Einrichtung: "),
                        dmFast()->GetKitaBez(db->AktKita));
        AddBreak();
    }

    // Reset on each build, otherwise a refresh would add the balances to the previous total.
    summe_ = Currency();
    if (!dmRecht()->HasRecht(kRechtKassenbuecher))
        return;
    const bool alle = dmRecht()->HasRecht(kRechtAlleKassenbuecher);
    const QList<Konto> konten = kontenMitStand(alle);
    addSection(QStringLiteral("Ihre Kassenbücher"), konten, QStringLiteral("K"), true);
    addSection(QStringLiteral("Ihre Bankkonten"), konten, QStringLiteral("B"), true);
    if (alle) {
        addSection(QStringLiteral("Weitere Kassenbücher"), konten, QStringLiteral("K"), false);
        addSection(QStringLiteral("Weitere Bankkonten"), konten, QStringLiteral("B"), false);
    }
    // The total covers the printed rows only: own accounts of 100 and 250 give 350, and accounts
    // of others count only when their sections are printed too. The two empty cells at the end
    // keep the row at four columns.
    ClearTabs();
    AddTab(200, kStyleHeading, kParaNormal);
    AddTab(120, kStyleHeading, kParaRight);
    AddTab(90, kStyleNormal, kParaCentre);
    AddTab(200, kStyleNormal, kParaNormal);
    AddTabZeile(QStringLiteral("Summe;") + eur(summe_) + QStringLiteral(";;"), 4, 0);
    AddBreak();
}

// The left join keeps accounts without entries; their DATUM is null and becomes an empty text.
// Without the right to all accounts the rows still include those of other owners in the same Kita,
// which addSection leaves out.
QList<Tam_rvQIVStatus::Konto> Tam_rvQIVStatus::kontenMitStand(bool alle)
{
    trBeforeStart();
    // Every listed account's balance in one grouped read; the sections pick their rows from it.
    QString sql = QStringLiteral(
        "SELECT SUM(E.BETRAG) AS BETRAG, MAX(E.DATUM) AS DATUM, K.KURZ, K.ID, K.ART, "
        "K.BEARBEITER, K.KITA_ID FROM VQ_QIV K LEFT JOIN VQ_QIVEA E ON K.ID = E.QIV_ID "
        "WHERE K.ART IN ('K', 'B')");
    const int kita = Datenbank()->AktKita;
    // With AktKita 5 only accounts of Kita 5 are read. With 0 the accounts without a Kita are
    // meant, and these need IS NULL, because a comparison with = never matches null in SQL.
    if (!alle)
        sql += kita != 0 ? QStringLiteral(" AND K.KITA_ID = :KITA")
                         : QStringLiteral(" AND K.KITA_ID IS NULL");
    sql += QStringLiteral(" GROUP BY K.KURZ, K.ID, K.ART, K.BEARBEITER, K.KITA_ID "
                          "ORDER BY K.KITA_ID, K.KURZ, K.ID");
    QList<Konto> konten;
    for (QuyExecSQL(qu, sql, {{"KITA", kita}}); !qu.eof(); qu.next()) {
        const fb::Field& datum = qu.fieldByName(QStringLiteral("DATUM"));
        const fb::Field& bearbeiter = qu.fieldByName(QStringLiteral("BEARBEITER"));
        // ART is trimmed because addSection compares it with exactly "K" or "B", and padding
        // blanks would make the account vanish from every section.
        konten.append({qu.fieldByName(QStringLiteral("BETRAG")).asCurrency(),
                       datum.isNull() ? QString() : QuyDateToStr(datum.asDateTime()),
                       qu.fieldByName(QStringLiteral("KURZ")).asString(),
                       qu.fieldByName(QStringLiteral("ID")).asInteger(),
                       qu.fieldByName(QStringLiteral("ART")).asString().trimmed(),
                       bearbeiter.isNull() ? std::optional<int>() : bearbeiter.asInteger(),
                       qu.fieldByName(QStringLiteral("KITA_ID")).asInteger()});
    }
    qu.close();
    return konten;
}

void Tam_rvQIVStatus::addSection(const QString& title, const QList<Konto>& konten,
                                 const QString& art, bool eigene)
{
    // An account without owner belongs to nobody, so it is listed with the others' accounts.
    QList<const Konto*> zeilen;
    // For user 7, an account of owner 7 goes to the own section, one of owner 3 to the further
    // one. A missing owner compares unequal to every id. The list holds pointers into konten,
    // which must stay unchanged while it is used.
    for (const Konto& konto : konten) {
        if (konto.art == art && (konto.bearbeiter == bearbeiterId_) == eigene)
            zeilen.append(&konto);
    }
    // A section without accounts prints nothing, not even its heading.
    if (zeilen.isEmpty())
        return;
    const bool kitaSpalte = mitKita();
    ClearTabs();
    AddTab(200, kStyleHeading, kParaNormal);
    AddTab(120, kStyleNormal, kParaRight);
    AddTab(90, kStyleNormal, kParaCentre);
    AddTab(200, kStyleNormal, kParaNormal);
    TQuyrvTabelle* table = AddTabZeile(title + QStringLiteral(";Stand;vom;") +
                                           (kitaSpalte ? QStringLiteral("Einrichtung") : QString()),
                                       4, 0);
    // The heading row is done; the data rows differ in the first column, which gets the link
    // style. The four widths, 200, 120, 90 and 200, add up to the 610 set as first text width in
    // the constructor.
    ClearTabs();
    AddTab(200, kStyleUrl, kParaNormal);
    AddTab(120, kStyleNormal, kParaRight);
    AddTab(90, kStyleNormal, kParaCentre);
    AddTab(200, kStyleNormal, kParaNormal);
    for (const Konto* konto : zeilen) {
        // The semicolon separates the cells of a row, so a name such as "Kasse;2" would push the
        // balance one column on; it is shown as "Kasse 2".
        QString kurz = konto->kurz;
        kurz.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString zeile = kurz + u';' + eur(konto->betrag) + u';' + konto->datum + u';' +
                              (kitaSpalte ? dmFast()->GetKitaBez(konto->kitaId) : QString());
        // The account id and the jump target go with the row, so that its link leads to the cash
        // book of this very account.
        AddTabZeileZu(table, zeile, 4, 0, konto->id, jump::Kassenbuch, -1, 0, 0);
        summe_ += konto->betrag;
    }
}
