// Ini files as another program or a damaged disk may leave them.
#include "base/errors.h"
#include "base/ini_file.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    vt::fuzz::setUpProcess(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TZymIniFile ini(vt::fuzz::writeScratchFile(data, size, "ini"));
    try {
        QStringList sections;
        ini.ReadSections(sections);
        for (const QString& section : sections) {
            QStringList keys;
            ini.ReadSection(section, keys);
            for (const QString& key : keys) {
                ini.ReadInteger(section, key, 0);
                ini.ReadFloat(section, key, 0);
                ini.ReadDateTime(section, key, TDateTime());
            }
            ini.ReadSectionValues(section, keys);
            // What a section and a key read back as can be written back.
            if (!keys.isEmpty())
                ini.WriteString(section, keys.first().section(u'=', 0, 0), QStringLiteral("x"));
        }
    } catch (const QuyException&) {
        // A file over the size limit, a name that could not be read back.
    }
    return 0;
}
