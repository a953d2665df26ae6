// Documents of the XML dialect: read, written back, freed.
#include "base/xml/xml_file.h"
#include "base/xml/xml_reader.h"
#include "fuzz/fuzz_input.h"

#include <QBuffer>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    vt::fuzz::setUpProcess(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TZymXMLFile doc(QStringLiteral("Doc"));
    try {
        doc.LoadFromStrings({vt::fuzz::text(data, size)});
        QStringList lines;
        doc.SaveToStrings(lines);
        QStringList names;
        doc.GetAllElementNames(names);
    } catch (const QuyException&) {
        // "fehlerhaft" and its kind: the answer to a malformed document.
    }
    try {
        QByteArray raw = vt::fuzz::bytes(data, size);
        QBuffer buffer(&raw);
        buffer.open(QIODevice::ReadOnly);
        doc.LoadFromStream(buffer);
    } catch (const QuyException&) {
    }
    return 0;
}
