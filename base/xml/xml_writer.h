#pragma once

#include <QString>
#include <QStringList>

class QIODevice;
class TZymXMLFile;
class TZymXmlElement;

// The writer of the XML dialect. Without extVersion the attributes stand in the start tag;
// with it every attribute becomes a child line of its own.
class TCustomXmlWriter
{
public:
    virtual ~TCustomXmlWriter() = default;

    // UTF-8 with a byte-order mark, the comment before the declaration.
    void SaveToFile(const QString& fileName, const QString& xslName, bool extVersion,
                    const QStringList& header, const QString& kommentar);
    // UTF-8 without a byte-order mark.
    void SaveToStream(QIODevice& stream, const QStringList& header, bool extVersion);
    void SaveToStrings(QStringList& lines, const QStringList& header, bool extVersion);

protected:
    virtual TZymXmlElement* RootElement() = 0;
};

class TZymXMLFileWriter : public TCustomXmlWriter
{
public:
    explicit TZymXMLFileWriter(const TZymXMLFile* file) : file_(file) {}

protected:
    TZymXmlElement* RootElement() override;

private:
    const TZymXMLFile* file_;
};
