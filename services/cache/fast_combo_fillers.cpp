// Combo-box fillers of the lookup cache.

#include "base/constant_tables.h"
#include "base/db/db_exec.h"
#include "base/db/db_transactions.h"
#include "database/datenbank.h"
#include "services/cache/dm_fast.h"
#include "services/cache/fast_combo_target.h"
#include "services/dm_par.h"

namespace {

const QString NichtZugeordnet = QStringLiteral("[Nicht zugeordnet.]");

bool hasRecht(int right)
{
    return TdmPAR::HasRechtHook(right);
}

int bearbeiterTraeger()
{
    return TdmFast::BearbeiterVariable61Hook();
}

} // namespace

void TdmFast::addKitaEntries(FastComboTarget* box, int traegerId) const
{
    slKita.ForEach([&](const TKitaObj& kita) {
        // A traegerId of 0 or less switches the filter off. The return leaves only the lambda, so
        // it skips this one entry and the walk goes on.
        if (traegerId > 0 && kita.TRAEGER_ID != traegerId)
            return;
        box->AddKeyInt(kita.ID, GetKitaBez(kita.ID));
    });
}

void TdmFast::FillKitaComboBoxTraeger(FastComboTarget* box, int traegerId)
{
    if (!box)
        return;
    box->Clear();
    box->AddKeyNZ(QString());
    // While a current facility is set, it is the only one offered and traegerId has no effect.
    if (db_.AktKita != 0)
        box->AddKeyInt(db_.AktKita, GetKitaBez(db_.AktKita));
    else
        addKitaEntries(box, traegerId);
    // Has to follow the filling, since it depends on the number of entries: a single facility is
    // preselected, without notification.
    box->SelectIfSingle(false);
}

void TdmFast::FillKitaFilterComboBox(FastComboTarget* box)
{
    if (!box)
        return;
    // The selection is read before Clear so that it can be restored after the refill.
    const int remembered = box->KeyAsInteger();
    box->Clear();
    box->AddKeyInt(0, QStringLiteral("[Alle Einrichtungen]"));
    // The -1 lists all facilities in slKita, regardless of db_.AktKita, unlike in
    // FillKitaComboBoxTraeger.
    addKitaEntries(box, -1);
    // A data-aware box keeps its own selection after a refill, so restoring one here would
    // interfere with it.
    if (box->IsDataAware())
        return;
    // Key 0 is the entry for all facilities and counts as no earlier choice. In that case a single
    // facility may be preselected, this time with notification.
    if (remembered != 0)
        box->SetKeyAsInteger(remembered);
    else
        box->SelectIfSingle(true);
}

void TdmFast::FillTraegerComboBox(FastComboTarget* box, bool alle)
{
    if (!box)
        return;
    const QString remembered = box->Key();
    const int traeger = bearbeiterTraeger();
    // A user whose hook value is 0 is not bound to one Traeger and sees all of them. A bound user
    // gets just the own entry, without the one for all, unless the caller passes alle.
    const bool jeder = alle || traeger == 0;
    box->Clear();
    if (jeder)
        box->AddKeyInt(0, QStringLiteral("[Alle Träger]"));
    slTraeger.ForEach([&](const TTraegerObj& t) {
        if (jeder || t.ID == traeger)
            box->AddKeyInt(t.ID, t.KURZ);
    });
    // Runs after the entries are back, so that the remembered key can refer to one of them again.
    box->SetKey(remembered);
}

void TdmFast::FillBearbeiterComboBox(FastComboTarget* box, bool nurAktive)
{
    if (!box)
        return;
    box->Clear();
    box->AddKeyNZ(QString());
    slBearb.ForEach([&](const TBearbObj& user) {
        // With nurAktive, inactive users are left out, so a record that refers to one has no
        // matching entry in this box.
        if (!nurAktive || user.Aktiv)
            box->AddKeyInt(user.ID, user.KURZ);
    });
}

void TdmFast::FillRolleComboBox(FastComboTarget* box)
{
    if (!box)
        return;
    box->Clear();
    box->AddKeyNZ(QString());
    // The table is read on demand, so this must come before first() moves through it.
    ensureRead(LazyTable::Rolle);
    for (mRolle.first(); !mRolle.eof(); mRolle.next())
        box->AddKeyInt(mRolle.fieldByName(QStringLiteral("ID")).asInteger(),
                       mRolle.fieldByName(QStringLiteral("KURZ")).asString());
}

void TdmFast::FillStatusComboBox(int titelId, FastComboTarget* box)
{
    box->Clear();
    box->AddKey(QString(), NichtZugeordnet);
    slStatus.ForEach([&](const TStatusObj& status) {
        // The key is the status text alone, without the title: entries of different titles would
        // look alike, which is why one box holds a single title.
        if (status.TITEL_ID == titelId)
            box->AddKey(status.STATUS, status.STATUS + QStringLiteral(" - ") + status.BEZ);
    });
}

void TdmFast::FillGeschlechtComboBox(FastComboTarget* box)
{
    box->FillGeschlecht();
}

void TdmFast::FillUniversComboBox(int titelId, FastComboTarget* box, bool mitKurz)
{
    // Key and hint belong to the box, not to the cache. The key is saved before clearing and set
    // again once the rows are in.
    const QString remembered = box->Key();
    box->Clear();
    box->AddKey(QString(), QStringLiteral("Nicht zugeordnet."));
    ensureRead(LazyTable::Univers);
    for (mUnivers.first(); !mUnivers.eof(); mUnivers.next()) {
        if (mUnivers.fieldByName(QStringLiteral("TITEL_ID")).asInteger() != titelId)
            continue;
        const QString bez = mUnivers.fieldByName(QStringLiteral("BEZ")).asString();
        box->AddKeyInt(mUnivers.fieldByName(QStringLiteral("ID")).asInteger(),
                       mitKurz ? mUnivers.fieldByName(QStringLiteral("Kurz")).asString() +
                                     QStringLiteral(" - ") + bez
                               : bez);
    }
    // A hint that the box already has is kept; only a blank one is filled from the title.
    if (box->Hint().trimmed().isEmpty()) {
        const QString caption = UniversTitelText(titelId);
        const int colon = caption.indexOf(u':');
        // Only the part after the first colon is used: a title text "Liste: Sprache" gives
        // "Sprache". Without a colon the whole text is taken.
        box->SetHint(colon < 0 ? caption : caption.mid(colon + 1).trimmed());
    }
    box->SetKey(remembered);
}

void TdmFast::FillStaatsangComboBox(FastComboTarget* box)
{
    // The first argument is the TITEL_ID under which these rows are stored in mUnivers, and the
    // setting decides whether the short text precedes the caption. The three fillers below work
    // alike with titles 2, 3 and 5.
    FillUniversComboBox(1, box, s_.CB_STAATSANG_MK);
}

void TdmFast::FillHerkunftComboBox(FastComboTarget* box)
{
    FillUniversComboBox(2, box, s_.CB_HERKUNFT_MK);
}

void TdmFast::FillSpracheComboBox(FastComboTarget* box)
{
    FillUniversComboBox(3, box, s_.CB_SPRACHE_MK);
}

void TdmFast::FillKonfessionComboBox(FastComboTarget* box)
{
    FillUniversComboBox(5, box, s_.CB_KONF_MK);
}

void TdmFast::FillBLZComboBox(FastComboTarget* box)
{
    box->Clear();
    box->AddKey(QString(), NichtZugeordnet);
    ensureRead(LazyTable::BLZ);
    for (mBLZ.first(); !mBLZ.eof(); mBLZ.next()) {
        const QString blz = mBLZ.fieldByName(QStringLiteral("BLZ")).asString();
        const QString kurz = mBLZ.fieldByName(QStringLiteral("KURZ")).asString();
        // BLZ_ORDERBY changes only the text here: nonzero puts the short name first and the BLZ in
        // brackets. The key is the BLZ in both forms, and the rows come in the order of mBLZ.
        box->AddKey(blz, s_.BLZ_ORDERBY != 0 ? kurz + QStringLiteral(" (") + blz + u')'
                                             : blz + QStringLiteral(" - ") + kurz);
    }
}

void TdmFast::FillKostenstelleComboBox(FastComboTarget* box)
{
    box->Clear();
    box->AddKey(QString(), NichtZugeordnet);
    Kostenstellen().ForEach([&](const TQIVKstObj& k) { box->AddKeyInt(k.ID, k.KURZ); });
}

void TdmFast::FillKostenstelleFilterComboBox(FastComboTarget* box)
{
    box->Clear();
    // In a filter box the empty key stands for no restriction, whereas in FillKostenstelleComboBox
    // the same key means that nothing is assigned.
    box->AddKey(QString(), QStringLiteral("[Alle Kostenstellen]"));
    Kostenstellen().ForEach([&](const TQIVKstObj& k) { box->AddKeyInt(k.ID, k.KURZ); });
}

void TdmFast::FillKategorieComboBox(FastComboTarget* box)
{
    box->Clear();
    box->AddKey(QString(), NichtZugeordnet);
    Kategorien().ForEach([&](const TQIVKatObj& k) { box->AddKeyInt(k.ID, k.KURZ); });
}

void TdmFast::FillKategorieFilterComboBox(FastComboTarget* box)
{
    box->Clear();
    box->AddKey(QString(), QStringLiteral("[Alle Kategorien]"));
    Kategorien().ForEach([&](const TQIVKatObj& k) { box->AddKeyInt(k.ID, k.KURZ); });
}

void TdmFast::FillProjektComboBox(FastComboTarget* box)
{
    box->Clear();
    box->AddKey(QString(), NichtZugeordnet);
    ensureRead(LazyTable::QivProjekt);
    for (mQivProjekt.first(); !mQivProjekt.eof(); mQivProjekt.next())
        box->AddKeyInt(mQivProjekt.fieldByName(QStringLiteral("ID")).asInteger(),
                       mQivProjekt.fieldByName(QStringLiteral("KURZ")).asString());
}

void TdmFast::FillFinanzkontoFilterComboBox(FastComboTarget* box)
{
    box->Clear();
    box->AddKeyInt(0, QStringLiteral("[Alle Finanzkonten]"));
    QString condition;
    // With right 1402 no condition is set and all accounts are listed. Without it, a facility
    // filter limits the list to that facility, and a filter of 0 to the accounts that belong to
    // none.
    if (!hasRecht(1402))
        condition = kitaFilter() != 0 ? QStringLiteral("K.KITA_ID=:KITA_ID")
                                      : QStringLiteral("K.KITA_ID IS NULL");
    QString sql = QStringLiteral("SELECT K.ID,K.KURZ FROM VQ_QIV K");
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    // The parameter list is the same for all three forms of the statement, though only one of them
    // names :KITA_ID.
    QuyExecSQL(dt, sql + QStringLiteral("  ORDER BY K.KURZ"), {{"KITA_ID", kitaFilter()}});
    // dt is also the query of the record lookups such as GetAdresse. Calling one of them inside
    // this loop could replace the result being read.
    for (; !dt.eof(); dt.next())
        box->AddKeyInt(dt.field(0).asInteger(), dt.field(1).asString());
    QuyCloseQueryCommit(dt);
}

void TdmFast::FillKassenmeldungComboBox(FastComboTarget* box)
{
    box->Clear();
    box->AddKey(QString(), QStringLiteral("[Meldung an Kasse nicht zugeordnet]"));
    box->AddKey(QStringLiteral("N"), QStringLiteral("Neue Adresse"));
    box->AddKey(QStringLiteral("G"), QStringLiteral("Geänderte Adresse"));
    box->AddKey(QStringLiteral("A"), QStringLiteral("Adresse ist an Kasse gemeldet"));
}

void TdmFast::FillStatistikQuelleComboBox(FastComboTarget* box)
{
    FillStatistikQuelleComboBoxText(box, QStringLiteral("[nicht zugeordnet]"));
}

void TdmFast::FillStatistikQuelleComboBoxText(FastComboTarget* box, const QString& ersterText)
{
    box->Clear();
    box->AddKey(QString(), ersterText);
    // The keys 21 and 22 are the stored values, not positions in the list.
    box->AddKeyInt(21, QStringLiteral("Statistik aus Kategorien"));
    box->AddKeyInt(22, QStringLiteral("Statistik aus Kostenstellen"));
}

void TdmFast::FillMandatsreferenzModusComboBox(FastComboTarget* box)
{
    box->Clear();
    box->AddKeyInt(0, QStringLiteral("wird vom Bearbeiter festgelegt."));
    box->AddKeyInt(1, QStringLiteral("wird aus dem Personenkonto erzeugt."));
    box->AddKeyInt(2, QStringLiteral("wird aus dem Personenkonto + Mandatdatum erzeugt."));
    // Preselects the mode from the settings, which works only after the entries have been added.
    // The two fillers for Belegnummern below leave the selection to the caller.
    box->SelectKeyInt(s_.SEPA_MANDATSREFERENZ_MODUS);
}

void TdmFast::FillBelegnummernModusComboBox(FastComboTarget* box)
{
    box->Clear();
    box->AddKeyInt(0, QStringLiteral("Belegnummern von Hand vergeben"));
    box->AddKeyInt(
        1, QStringLiteral("Belegnummern pro Monat vergeben (gemeinsam für alle Finanzkonten)"));
    box->AddKeyInt(2, QStringLiteral("Belegnummern pro Finanzkonto und Monat vergeben"));
}

void TdmFast::FillBelegnummernFormatComboBox(FastComboTarget* box)
{
    box->Clear();
    box->AddKeyInt(0, QStringLiteral("Belegnummer JJJJMMxxxx ohne Leerzeichen"));
    box->AddKeyInt(1, QStringLiteral("Belegnummer JJJJ MM xxxx mit Leerzeichen"));
    // The key here is 3 although this is the third row: the keys are 0, 1 and 3, so a position in
    // the list must not be taken for the format.
    box->AddKeyInt(3, QStringLiteral("Belegnummer JJJJ-MM-xxxx mit Bindestrich"));
}
