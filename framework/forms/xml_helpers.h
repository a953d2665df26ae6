#pragma once

#include <QString>
#include <memory>

class TZymXMLFile;
class TZymXmlElement;

// Loads an in-house XML file with the given root; a missing or unreadable file is reported to
// the user and gives false (and no object).
bool QuyOpenXMLFile(std::unique_ptr<TZymXMLFile>& xml, const QString& fileName,
                    const QString& rootName);
// The attribute's value trimmed and unescaped, or the default when it is missing or empty.
QString QuyXMLValue(const TZymXmlElement* element, const QString& attributeName,
                    const QString& defaultValue);
// Turns the exchange files' escapes ("_UND_", "_CRLF_", ...) back into their characters.
QString QuyXMLUnescape(const QString& text);
