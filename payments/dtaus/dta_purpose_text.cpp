// The person placeholders of the purposes, resolved per payer total from the children whose
// positions it holds.

#include "base/db/db_exec.h"
#include "base/db/db_record_columns.h"
#include "base/text/string_search.h"
#include "payments/dtaus/dm_dta_lauf.h"
#include "services/tables/dta_rows.h"

#include <vector>

namespace {

// One row of VQ_DTAY with its stored purpose lines; PKZAHLER is the BVAKTENZ of the payer's
// address, renamed in the query to keep it apart from the child's.
struct PayerPurposes
{
    int ID = 0;
    int ZAHLER_ID = 0;
    QString VZWECK1;
    QString VZWECK2;
    QString PKZAHLER;
};
constexpr RecordColumn<PayerPurposes> PayerPurposesColumns[] = {
    {"ID", &PayerPurposes::ID},
    {"ZAHLER_ID", &PayerPurposes::ZAHLER_ID},
    {"VZWECK1", &PayerPurposes::VZWECK1},
    {"VZWECK2", &PayerPurposes::VZWECK2},
    {"PKZAHLER", &PayerPurposes::PKZAHLER},
};

struct Child
{
    QString VOR;
    QString NAM;
    QString BVAKTENZ;
};
constexpr RecordColumn<Child> ChildColumns[] = {
    {"VOR", &Child::VOR},
    {"NAM", &Child::NAM},
    {"BVAKTENZ", &Child::BVAKTENZ},
};

const QString Vornamen = QStringLiteral("VORNAMEN");
const QString Nachnamen = QStringLiteral("NACHNAMEN");
const QString PKKind = QStringLiteral("PKKIND");
const QString PKZahler = QStringLiteral("PKZAHLER");

bool hasPlaceholder(const QString& text)
{
    for (const QString& placeholder : {Vornamen, Nachnamen, PKKind, PKZahler})
        if (text.contains(placeholder))
            return true;
    return false;
}

// The line without placeholders, with the child's values the stored line asked for appended in
// a fixed order, each once.
QString withChild(QString text, const QString& stored, const Child& child, const QString& payerPk)
{
    // The placeholders are cut out where they stand, and the values go to the end of the line.
    // From the second child on the text has no placeholders left, which is why the wish is looked
    // up in the stored line.
    for (const QString& placeholder : {Vornamen, Nachnamen, PKKind, PKZahler})
        text = QuyReplaceAll(text, placeholder, QString());
    const std::pair<const QString&, const QString&> parts[] = {
        {Nachnamen, child.NAM},
        {Vornamen, child.VOR},
        {PKKind, child.BVAKTENZ},
        {PKZahler, payerPk},
    };
    // For the stored line "KITA NACHNAMEN" and two children named Muster, the first adds "Muster "
    // and the second adds nothing, as the text already contains it. An empty value adds nothing
    // either, not even the blank, because every text contains the empty string.
    for (const auto& [placeholder, value] : parts)
        if (stored.contains(placeholder) && !text.contains(value))
            text += value + QLatin1Char(' ');
    return text;
}

} // namespace

// Rewrites the purpose lines of the run's totals. It relies on the positions having been booked,
// since it finds the children through VQ_DTAX. When neither mask has a person placeholder, the
// queries are saved.
void TdmDTALauf::PurposeText(const TDTARecord& record)
{
    if (!hasPlaceholder(record.VZweck1) && !hasPlaceholder(record.VZweck2))
        return;
    QuyExecSQL(qu,
               QStringLiteral("SELECT Y.ID, Y.ZAHLER_ID, Y.VZWECK1, Y.VZWECK2, "
                              "A.BVAKTENZ AS PKZAHLER FROM VQ_DTAY Y "
                              "JOIN VQ_ADR A ON A.ID = Y.ZAHLER_ID "
                              "WHERE Y.DTA_ID = :DTA_ID ORDER BY Y.ZAHLER_ID, Y.ID"),
               {{"DTA_ID", record.DTA_ID}});
    // The totals are collected first because the loop below needs qu for the children of each
    // payer.
    std::vector<PayerPurposes> totals;
    for (; !qu.eof(); qu.next())
        loadRecord(qu, PayerPurposesColumns, totals.emplace_back());
    qu.close();

    // Writes on the run's own transaction, so a rollback takes the new lines back as well.
    DtayRows rows(tr);
    for (const PayerPurposes& total : totals) {
        QuyExecSQL(qu,
                   QStringLiteral("SELECT K.VOR, K.NAM, K.BVAKTENZ FROM VQ_DTAX D "
                                  "JOIN VQ_BEILISX X ON X.ID = D.BEILISX_ID "
                                  "JOIN VQ_KIND K ON K.ID = X.KIND_ID "
                                  "WHERE D.DTA_ID = :DTA_ID AND D.ZAHLER_ID = :ZAHLER_ID "
                                  "ORDER BY D.ID"),
                   {{"DTA_ID", record.DTA_ID}, {"ZAHLER_ID", total.ZAHLER_ID}});
        std::vector<Child> children;
        for (; !qu.eof(); qu.next())
            loadRecord(qu, ChildColumns, children.emplace_back());
        qu.close();

        QString vzweck1 = total.VZWECK1;
        QString vzweck2 = total.VZWECK2;
        // A child comes up once per booked position; withChild leaves out values already in the
        // line, so the repeats do no harm. Each pass extends the result of the one before.
        for (const Child& child : children) {
            vzweck1 = withChild(vzweck1, total.VZWECK1, child, total.PKZAHLER);
            vzweck2 = withChild(vzweck2, total.VZWECK2, child, total.PKZAHLER);
        }
        // Rows whose lines stayed the same are not written.
        if (vzweck1 != total.VZWECK1 || vzweck2 != total.VZWECK2)
            rows.setVZweck(total.ID, vzweck1, vzweck2);
    }
}
