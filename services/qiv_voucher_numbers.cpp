#include "services/qiv_voucher_numbers.h"

#include "base/dates/date_text.h"
#include "base/db/db_exec.h"
#include "base/internal_error.h"
#include "base/text/number_format.h"

namespace {

QString voucherPrefix(int format, TDateTime date)
{
    switch (format) {
    case 1:
        return QuyYearMonthText(QStringLiteral(" "), date) + QLatin1Char(' ');
    case 3:
        return QuyYearMonthText(QStringLiteral("-"), date) + QLatin1Char('-');
    default:
        return QuyYearMonthKey(date);
    }
}

// The number after the prefix, or -1 when the rest is empty, holds anything but digits or is
// too long to be a count.
qint64 runningNumber(const QString& voucher, const QString& prefix)
{
    const QString rest = voucher.mid(prefix.size());
    if (rest.isEmpty() || rest.size() > 18)
        return -1;
    for (const QChar c : rest)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    return rest.toLongLong();
}

} // namespace

void voucher_numbers::NewQivBelegNummer(fb::Query& query, int mode, int format, int accountId,
                                        TDateTime date, QString& number)
{
    int account = 0;
    if (mode == 2)
        account = accountId;
    else if (mode != 1)
        QuyRaiseInternalError(
            QStringLiteral("dm_OT"),
            QStringLiteral(
                "Neue Belegnummer kann nicht erstellt werden für Qiv-Belegnummern-Modus ") +
                QString::number(mode));

    const QString prefix = voucherPrefix(format, date);
    QString sql =
        QStringLiteral("SELECT E.BELEG FROM VQ_QIVEA E WHERE E.BELEG STARTING WITH :PREFIX");
    if (account != 0)
        sql += QStringLiteral(" AND E.QIV_ID=:QIV_ID");
    QuyExecSQL(query, sql, {{"PREFIX", prefix}, {"QIV_ID", account}});

    // The highest number is found by value, not by text: "…10000" sorts below "…9999", and
    // vouchers typed with letters after the prefix must not hide the real maximum.
    qint64 highest = 0;
    for (; !query.eof(); query.next()) {
        const QString voucher = query.field(0).asString();
        if (voucher.startsWith(prefix))
            highest = std::max(highest, runningNumber(voucher, prefix));
    }
    query.close();
    number = prefix + QuyIntToStr4(highest + 1);
}
