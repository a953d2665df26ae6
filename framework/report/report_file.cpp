/*
 * Writes a report recording to a binary file and reads it back. Both directions use QDataStream
 * with the same field order: a header of magic number, version, title and page count, then for
 * each page its size, operation count and operations, each led by a kind byte. The writing and
 * reading operators come in pairs and must change together. Reading helpers report bad values
 * through the stream's status, which the loader checks before it returns a document.
 */
#include "framework/report/report_file.h"

#include "base/errors.h"
#include "base/file_utils.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace {

constexpr quint32 kMagic = 0x51555952; // "QUYR"
constexpr quint32 kVersion = 1;

// These numbers are stored in the file, so reordering them changes the meaning of files already
// written.
enum OpKind : quint8
{
    TextKind,
    LineKind,
    RectKind,
    PolygonKind,
    ImageKind
};

QDataStream& operator<<(QDataStream& out, const ReportFont& f)
{
    // The casts fix the integer width in the file, whatever size int has.
    return out << f.name << f.size << qint32(f.color) << f.bold << f.italic << f.underline
               << f.superscript << f.subscript << qint32(f.rotation);
}

QDataStream& operator>>(QDataStream& in, ReportFont& f)
{
    qint32 color = 0;
    qint32 rotation = 0;
    in >> f.name >> f.size >> color >> f.bold >> f.italic >> f.underline >> f.superscript >>
        f.subscript >> rotation;
    f.color = color;
    f.rotation = rotation;
    return in;
}

QDataStream& operator<<(QDataStream& out, const ReportPen& p)
{
    return out << qint32(p.color) << quint8(p.style) << p.width << quint8(p.mode);
}

QDataStream& operator>>(QDataStream& in, ReportPen& p)
{
    qint32 color = 0;
    quint8 style = 0;
    quint8 mode = 0;
    in >> color >> style >> p.width >> mode;
    // The bytes are checked against the last enumerator: style 5 (Clear) passes, 6 marks the
    // stream corrupt. An enumerator added after Clear or Mask must move this limit, or files using
    // it are rejected.
    if (style > quint8(ReportPenStyle::Clear) || mode > quint8(ReportPenMode::Mask))
        in.setStatus(QDataStream::ReadCorruptData);
    p.color = color;
    p.style = ReportPenStyle(style);
    p.mode = ReportPenMode(mode);
    return in;
}

QDataStream& operator<<(QDataStream& out, const ReportBrush& b)
{
    return out << qint32(b.color) << quint8(b.style);
}

QDataStream& operator>>(QDataStream& in, ReportBrush& b)
{
    qint32 color = 0;
    quint8 style = 0;
    in >> color >> style;
    if (style > quint8(ReportBrushStyle::CrossHatch))
        in.setStatus(QDataStream::ReadCorruptData);
    b.color = color;
    b.style = ReportBrushStyle(style);
    return in;
}

// Visitor that writes the kind byte first, because readOp needs it to know which fields follow.
struct OpWriter
{
    QDataStream& out;
    void operator()(const ReportTextOp& op)
    {
        out << quint8(TextKind) << op.pos << op.font << op.text;
    }
    void operator()(const ReportLineOp& op)
    {
        out << quint8(LineKind) << op.from << op.to << op.pen;
    }
    void operator()(const ReportRectOp& op)
    {
        out << quint8(RectKind) << op.rect << op.pen << op.brush;
    }
    void operator()(const ReportPolygonOp& op)
    {
        out << quint8(PolygonKind) << op.points << op.pen << op.brush;
    }
    void operator()(const ReportImageOp& op) { out << quint8(ImageKind) << op.rect << op.data; }
};

// Reads the fields in the order OpWriter writes them. The result counts only while the stream's
// status is still Ok.
ReportOp readOp(QDataStream& in)
{
    quint8 kind = 0;
    in >> kind;
    switch (kind) {
    case TextKind: {
        ReportTextOp op;
        in >> op.pos >> op.font >> op.text;
        return op;
    }
    case LineKind: {
        ReportLineOp op;
        in >> op.from >> op.to >> op.pen;
        return op;
    }
    case RectKind: {
        ReportRectOp op;
        in >> op.rect >> op.pen >> op.brush;
        return op;
    }
    case PolygonKind: {
        ReportPolygonOp op;
        in >> op.points >> op.pen >> op.brush;
        return op;
    }
    case ImageKind: {
        ReportImageOp op;
        in >> op.rect >> op.data;
        return op;
    }
    default:
        in.setStatus(QDataStream::ReadCorruptData);
        // Just a placeholder to return something; the status set above ends the loader's loops and
        // makes it raise the error.
        return ReportTextOp{};
    }
}

[[noreturn]] void damaged(const QString& fileName)
{
    throw QuyException(QStringLiteral("Die Reportdatei\r%1\rist beschädigt.").arg(fileName));
}

} // namespace

QString QuyNewReportFileName()
{
    return QuyNewTempFile(QStringLiteral(".QuyReport"));
}

void QuySaveReportFile(const ReportDocument& document, const QString& fileName)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an earlier file under this name as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw QuyException(
            QStringLiteral("Die Reportdatei\r%1\rkann nicht geschrieben werden.").arg(fileName));
    QDataStream out(&file);
    // Fixes the encoding of Qt types such as QString and QRectF; the loader must set the same
    // version.
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << kVersion << document.title << quint32(document.pages.size());
    for (const ReportPage& page : document.pages) {
        out << page.size << quint32(page.ops.size());
        for (const ReportOp& op : page.ops)
            std::visit(OpWriter{out}, op);
    }
    // With a bad stream status commit is not called at all, and the destructor discards the
    // partial file.
    if (out.status() != QDataStream::Ok || !file.commit())
        throw QuyException(
            QStringLiteral("Die Reportdatei\r%1\rkann nicht geschrieben werden.").arg(fileName));
}

ReportDocument QuyLoadReportFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw QuyException(
            QStringLiteral("Die Reportdatei\r%1\rkann nicht gelesen werden.").arg(fileName));
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint32 version = 0;
    quint32 pageCount = 0;
    ReportDocument document;
    in >> magic >> version >> document.title >> pageCount;
    // Checked before any page is read, so a foreign file's page count is never used. Another
    // format version is reported as damaged too.
    if (magic != kMagic || version != kVersion || in.status() != QDataStream::Ok)
        damaged(fileName);
    // The counts come from the file and may be wrong; testing the status on every pass stops the
    // loop at the first failed read instead of running to a huge count.
    for (quint32 p = 0; p < pageCount && in.status() == QDataStream::Ok; ++p) {
        ReportPage page;
        quint32 opCount = 0;
        in >> page.size >> opCount;
        for (quint32 i = 0; i < opCount && in.status() == QDataStream::Ok; ++i)
            page.ops.append(readOp(in));
        document.pages.append(std::move(page));
    }
    // Bytes left after the last page also count as damage, since a complete file ends exactly
    // there.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        damaged(fileName);
    return document;
}
