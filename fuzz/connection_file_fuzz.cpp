// Connection files: read, values looked up, applied as the program applies them at start.
#include "base/errors.h"
#include "database/ib_config_file.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    vt::fuzz::setUpProcess(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const QStringList lines = ReadIBConfLines(vt::fuzz::writeScratchFile(data, size, "IBConf"));
        for (const char* key : {"SERVER", "DATABASE", "USER_NAME", "PASSWORD", "PORT"})
            IBConfValue(lines, QLatin1String(key));
        TZymIBConfigFile conf;
        conf.Options = TConfigFileOption::cfoUseUser | TConfigFileOption::cfoUsePassword;
        conf.LoadFromList(lines);
        conf.GetDB_URL();
        QStringList params;
        conf.SetParams(params);
    } catch (const QuyException&) {
        // A file over the size limit, a password that does not decode.
    }
    return 0;
}
