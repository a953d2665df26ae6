#pragma once

#include "base/errors.h"

#include <QString>
#include <QStringList>

class QIODevice;
class TZymXMLFile;
class TZymXmlElement;

// A malformed document.
class EZymXmlException : public QuyException
{
public:
    EZymXmlException() : QuyException(QStringLiteral("Das XML-Dokument ist fehlerhaft")) {}
};

// The parser of the XML dialect; NewElement decides what a start tag creates.
class TCustomXmlReader
{
public:
    virtual ~TCustomXmlReader() = default;

    // Files with a byte-order mark are read in its encoding, others as Windows-1252.
    void LoadFromFile(const QString& fileName);
    void LoadFromStream(QIODevice& stream);
    void LoadFromStrings(const QStringList& lines);
    // Parses a whole document; raises EZymXmlException when it is malformed.
    void Parse(const QString& text);

protected:
    // The element for a start tag under parent (null for a top-level tag).
    virtual TZymXmlElement* NewElement(TZymXmlElement* parent, const QString& name) = 0;
};

// Reads into a document: a top-level tag gives its root.
class TZymXMLFileReader : public TCustomXmlReader
{
public:
    explicit TZymXMLFileReader(TZymXMLFile* file) : file_(file) {}

protected:
    TZymXmlElement* NewElement(TZymXmlElement* parent, const QString& name) override;

private:
    TZymXMLFile* file_;
};
