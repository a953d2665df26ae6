/*
 * Reads an XML category export and writes the acceptable categories to VQ_QIVKAT by GUID.
 * ImportKategorien checks the file size and the root element, then passes each category with a
 * GUID through refusal before writing it. Checks and writes share the transaction Tr, which is
 * committed once after the loop. Then the cache is reloaded and a message gives the count and the
 * skipped names.
 */
#include "cashbook/codes/dm_xml.h"

#include "base/dates/program_date.h"
#include "base/db/db_error_report.h"
#include "base/db/db_exec.h"
#include "base/db/db_read.h"
#include "base/db/db_transactions.h"
#include "base/instances.h"
#include "base/message_boxes.h"
#include "base/xml/xml_element.h"
#include "base/xml/xml_file.h"
#include "database/datenbank.h"
#include "framework/forms/form_database.h"
#include "framework/forms/xml_helpers.h"
#include "services/cache/dm_fast.h"
#include "services/tables/qiv_kat_rows.h"

#include <QFileInfo>
#include <QPointer>
#include <QStringList>

namespace {

const QString kRoot = QStringLiteral("EXPORT_VQ_QIVKAT");
// An export holds a few hundred bytes per category; a larger file is no export of ours, and
// reading it whole would only tie up memory.
constexpr qint64 kMaxFileSize = 8 * 1024 * 1024;
// The column sizes of VQ_QIVKAT.
constexpr int kMaxKurz = 60;
constexpr int kMaxBez = 128;
constexpr int kMaxGuid = 38;
// Names in the closing message are cut to this length.
constexpr int kMaxShownName = 60;

QString shownName(const QString& kurz)
{
    // A name of 60 characters stays whole; one of 61 becomes its first 60 plus the ellipsis.
    return kurz.size() <= kMaxShownName ? kurz : kurz.left(kMaxShownName) + QChar(0x2026);
}

} // namespace

TdmXML::TdmXML(QObject* owner) : QObject(owner), qu(&Tr)
{
    setObjectName(QStringLiteral("dmXML"));
}

TdmXML::~TdmXML()
{
    qu.close();
    // A retaining commit leaves the transaction open, so Tr can still be active after a successful
    // import; the rollback then ends it without undoing what was committed.
    if (Tr.active())
        Tr.rollback();
}

bool TdmXML::ImportKategorien(const QString& fileName)
{
    const QFileInfo info(fileName);
    // A missing file fails isFile() and skips this check; QuyOpenXMLFile then decides about it.
    if (info.isFile() && info.size() > kMaxFileSize) {
        QuyInfoBox(QStringLiteral("Die Datei ") + fileName +
                   QStringLiteral("\r ist zu groß für einen Import von Kategorien."));
        return false;
    }
    std::unique_ptr<TZymXMLFile> xml;
    if (!QuyOpenXMLFile(xml, fileName, kRoot))
        return false;
    if (!xml->Root()->NameIs(kRoot)) {
        QuyInfoBox(QStringLiteral("Die XML-Datei ") + fileName +
                   QStringLiteral("\r ist fehlerhaft und kann nicht ausgewertet werden."));
        return false;
    }
    const TZymXmlElement* list = xml->ElementByName(QStringLiteral("VQ_QIVKAT"));
    // The right root without a category list counts as an empty export: success, with no message
    // and no database access.
    if (!list)
        return true;

    Tr.setDefaultDatabase(QuyFormDatabase());
    int count = 0;
    QStringList skipped;
    try {
        for (int i = 0; i < list->ChildCount(); ++i) {
            const TZymXmlElement* kat = list->Child(i);
            const QString guid = QuyXMLValue(kat, QStringLiteral("GUID"), {});
            if (guid.isEmpty())
                continue;
            const QString kurz = QuyXMLValue(kat, QStringLiteral("KURZ"), {});
            const QString bez = QuyXMLValue(kat, QStringLiteral("BEZ"), {});
            // The check sees rows written earlier in this loop. If two categories in the file
            // share a short name but not the GUID, the first is written and the second is skipped.
            const QString reason = refusal(kurz, bez, guid);
            if (!reason.isEmpty()) {
                skipped << shownName(kurz.isEmpty() ? guid : kurz) + QStringLiteral(" (") + reason +
                               u')';
                continue;
            }
            QivKatRows(Tr).writeByGuid(guid, kurz, bez);
            ++count;
        }
        QuyCommitRetaining(&Tr);
    } catch (const std::exception& error) {
        // The query runs on Tr, so it is closed before the transaction is rolled back.
        qu.close();
        if (Tr.active())
            Tr.rollback();
        QuyShowDbError(error, QStringLiteral("Kategorien importieren"));
        return false;
    }
    // The category boxes of every window list the new categories at once.
    dmFast()->LoadAll();
    QString text = count == 1 ? QStringLiteral("Kategorie importiert.")
                              : QStringLiteral("Kategorien importiert.");
    if (!skipped.isEmpty())
        text += QStringLiteral("\r\rNicht übernommen:\r") + skipped.join(u'\r');
    QuyInfoBoxNumber(count, text);
    return true;
}

QString TdmXML::refusal(const QString& kurz, const QString& bez, const QString& guid)
{
    // The table is queried last, after the checks that need no database. Sizes are inclusive
    // limits: a short name of 60 passes, one of 61 is refused.
    if (kurz.isEmpty())
        return QStringLiteral("ohne Kurzname");
    if (kurz.size() > kMaxKurz || bez.size() > kMaxBez || guid.size() > kMaxGuid)
        return QStringLiteral("Text zu lang");
    // Short names are unique ignoring case, as the category form keeps them.
    const int andere = QuyQueryInt(qu,
                                   QStringLiteral("SELECT COUNT(*) FROM VQ_QIVKAT WHERE "
                                                  "UPPER(KURZ)=UPPER(:KURZ) AND "
                                                  "(GUID IS NULL OR GUID<>:GUID)"),
                                   {{"KURZ", kurz}, {"GUID", guid}});
    return andere > 0 ? QStringLiteral("Kurzname schon vergeben") : QString();
}

TdmXML* dmXML()
{
    // QPointer turns null when the object is deleted, so this static can't keep a dangling
    // pointer.
    static QPointer<TdmXML> instance;
    return QuyModuleInstance(instance, [] { return new TdmXML; });
}
