/*
 * Opens XML files with a message to the user on failure, and reads attribute values with their
 * escapes resolved.
 */
#include "framework/forms/xml_helpers.h"

#include "base/file_messages.h"
#include "base/file_utils.h"
#include "base/message_boxes.h"
#include "base/text/string_utils.h"
#include "base/xml/xml_file.h"

#include <exception>

bool QuyOpenXMLFile(std::unique_ptr<TZymXMLFile>& xml, const QString& fileName,
                    const QString& rootName)
{
    // An object from an earlier call is dropped first, so after a failure the caller holds null,
    // never the old file. The new one is handed over only once it has loaded completely.
    xml.reset();
    if (!QuyFileExistsMsg(fileName, true))
        return false;
    auto file = std::make_unique<TZymXMLFile>(rootName);
    try {
        file->LoadFromFile(fileName, true);
    } catch (const std::exception&) {
        QuyInfoBox(QStringLiteral("Die XML-Datei ") + fileName +
                   QStringLiteral("\r ist fehlerhaft und kann nicht ausgewertet werden."));
        return false;
    }
    xml = std::move(file);
    return true;
}

QString QuyXMLValue(const TZymXmlElement* element, const QString& attributeName,
                    const QString& defaultValue)
{
    if (!element->HasAttr(attributeName))
        return defaultValue;
    // Trimming comes before unescaping, so blanks around the text go while a line break or tab
    // written as an escape at either end survives.
    return QuyXMLUnescape(QuyTrimSpaces(element->GetAttr(attributeName)));
}

QString QuyXMLUnescape(const QString& text)
{
    static const std::pair<const char*, const char*> escapes[] = {
        {"_UND_", "&"},     {"_UNGLEICH_", "<>"}, {"_KLEINERALS_", "<"}, {"_GROESSERALS_", ">"},
        {"_CRLF_", "\r\n"}, {"_TAB_", "\t"},      {"_ANFUEHR_", "\""},
    };
    QString result = text;
    // The pairs are applied one after another to the whole text: "a_KLEINERALS_b_UND_c" becomes
    // "a<b&c".
    for (const auto& [escape, character] : escapes)
        result.replace(QLatin1String(escape), QLatin1String(character));
    return result;
}
