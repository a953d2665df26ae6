/*
 * Collects chart values in an in-memory table and writes such rows as an XML file for the charting
 * tool. A caller empties the list with Clear, fills it with Add and writes it with Export, which
 * passes the table on to WriteDataSet; that method takes other datasets as well. The list is
 * shared by the whole process, so without Clear new values join those of the previous chart.
 * Writing goes through the rows twice, first for the total and then for the lines.
 */
#include "cashbook/statistics/am_fusion_charts_com.h"

#include "base/file_utils.h"
#include "base/instances.h"
#include "base/message_sink.h"
#include "base/text/codec_1252.h"
#include "base/text/number_format.h"
#include "base/text/string_search.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <array>

namespace {

constexpr int NameLength = 30;

constexpr std::array<const char*, 12> Palette = {"AFD8F8", "F6BD0F", "8BBA00", "FF8E46",
                                                 "008E8E", "D64646", "8E468E", "588526",
                                                 "B3AA00", "008ED6", "9D080D", "A186BE"};

// The colours repeat after twelve: 0 and 12 both give AFD8F8. n must not be negative, as the
// result is used as an array index.
QString paletteColor(int n)
{
    return QLatin1String(Palette[size_t(n % int(Palette.size()))]);
}

// Pads with zeros to six digits, so 255 becomes 0000FF.
QString hexColor(int color)
{
    return QStringLiteral("%1").arg(uint(color), 6, 16, QLatin1Char('0')).toUpper();
}

QString attribute(const char* name, const QString& value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + value +
           QLatin1Char('"');
}

// Writes one line; every double quote becomes a single one so that the values stand between
// single quotes.
void writeLine(QFile& file, const QString& line)
{
    const QByteArray bytes = toWindows1252(QuyDoubleToSingleQuotes(line)) + "\r\n";
    if (file.write(bytes) != bytes.size())
        throw QuyException(
            QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(file.fileName()));
}

QString setLine(const QString& name, Currency value, const QString& color)
{
    return QStringLiteral("<set") + attribute("name", name) +
           attribute("value", QuyCurrToDotStr(value)) + attribute("color", color) +
           QStringLiteral(" />");
}

QPointer<Tam_FusionChartsCom>& instance()
{
    static QPointer<Tam_FusionChartsCom> chartsCom;
    return chartsCom;
}

} // namespace

Tam_FusionChartsCom::Tam_FusionChartsCom(QObject* owner) : QObject(owner), mtest(this)
{
    mtest.setObjectName(QStringLiteral("mtest"));
    mtest.addField(
        {.name = QStringLiteral("Name"), .type = fb::FieldType::String, .size = NameLength});
    mtest.addField({.name = QStringLiteral("Value"), .type = fb::FieldType::Currency});
    mtest.addField({.name = QStringLiteral("Color"), .type = fb::FieldType::Integer});
    mtest.open();
}

Tam_FusionChartsCom::~Tam_FusionChartsCom()
{
    // The table is closed here while it still exists; members are destroyed only after this body
    // has run.
    QuyCloseMemTablesOfModule(this);
}

void Tam_FusionChartsCom::Clear()
{
    // Closing drops the rows of the memory table, and it has to be open again before Add can
    // append.
    mtest.close();
    mtest.open();
}

void Tam_FusionChartsCom::Add(const QString& name, Currency amount)
{
    mtest.append();
    mtest.fieldByName(QStringLiteral("Name")).setValue(fb::Value(name.left(NameLength)));
    mtest.fieldByName(QStringLiteral("Value")).setValue(fb::Value(amount));
    mtest.fieldByName(QStringLiteral("Color")).setValue(fb::Value(0));
    mtest.post();
}

int Tam_FusionChartsCom::Count() const
{
    return mtest.active() ? mtest.recordCount() : 0;
}

void Tam_FusionChartsCom::Export(TQuy_FusionCharts options)
{
    options.NameField = QStringLiteral("Name");
    options.ValueField = QStringLiteral("Value");
    // Add stores 0 in the Color column of each row, which would come out as 000000. Without a
    // colour field the palette is used. The caller's options stay unchanged, as this is a copy.
    options.ColorField.clear();
    if (!mtest.active())
        mtest.open();
    WriteDataSet(mtest, options);
    messageSink().beep();
}

void Tam_FusionChartsCom::WriteDataSet(fb::AbstractDataSet& dataSet,
                                       const TQuy_FusionCharts& options)
{
    const fb::Field& nameField = dataSet.fieldByName(options.NameField);
    const fb::Field& valueField = dataSet.fieldByName(options.ValueField);
    const fb::Field* colorField =
        options.ColorField.isEmpty() ? nullptr : &dataSet.fieldByName(options.ColorField);

    Currency total;
    for (dataSet.first(); !dataSet.eof(); dataSet.next())
        total += valueField.asCurrency();
    // Without a percentage nothing goes to the remainder: every value gets its own line.
    const bool withRest = options.RestProzent > 0;
    // With a total of 500 and 2 percent the limit is 10, and a value of exactly 10 already goes to
    // the remainder.
    const Currency limit = withRest ? total * qint64(options.RestProzent) / 100 : Currency();

    QFile file(options.FileName);
    QuyRewriteChecked(file);
    writeLine(file, QStringLiteral("<graph") + attribute("caption", options.Caption) +
                        attribute("xAxisName", options.XAxisName) +
                        attribute("yAxisName", options.YAxisName) +
                        attribute("showNames", QString::number(options.ShowNames)) +
                        attribute("decimalSeparator", QStringLiteral(",")) +
                        attribute("thousandSeparator", QStringLiteral(".")) +
                        attribute("rotateNames", QStringLiteral("1")) +
                        attribute("decimalPrecision", QString::number(options.DecimalPrecision)) +
                        attribute("formatNumberScale", QString::number(options.FormatNumberScale)) +
                        QLatin1Char('>'));
    int written = 0;
    Currency rest;
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        const Currency value = valueField.asCurrency();
        if (withRest && value <= limit) {
            rest += value;
            continue;
        }
        const QString color =
            colorField ? hexColor(colorField->asInteger()) : paletteColor(written);
        writeLine(file, setLine(nameField.asString(), value, color));
        // Only written lines advance the palette, so values moved to the remainder leave no gap in
        // the colours.
        ++written;
    }
    // There is no line when nothing was gathered. With RestColor 0 the remainder takes the colour
    // after that of the last written line.
    if (rest > Currency()) {
        const QString color =
            options.RestColor != 0 ? hexColor(options.RestColor) : paletteColor(written);
        writeLine(file, setLine(options.RestName, rest, color));
    }
    writeLine(file, QStringLiteral("</graph>"));
    // QFile buffers what it is given, so a write error may show only at this point.
    if (!file.flush())
        throw QuyException(
            QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(file.fileName()));
}

Tam_FusionChartsCom* am_FusionChartsCom()
{
    // The application object owns the list and deletes it at its own end, which sets the QPointer
    // to null.
    return QuyModuleInstance(instance(),
                             [] { return new Tam_FusionChartsCom(QCoreApplication::instance()); });
}
