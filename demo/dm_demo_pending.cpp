#include "base/internal_error.h"
#include "demo/dm_demo.h"

// Writers whose bodies are still being written; each one stops the generation with an internal
// error until it is there.

namespace {

[[noreturn]] void pending(const char* name)
{
    QuyRaiseInternalError(QStringLiteral("dm_Demo"),
                          QStringLiteral("%1 fehlt noch.").arg(QString::fromUtf8(name)));
}

} // namespace

void TdmDemo::CreateExtraData()
{
    pending("CreateExtraData");
}
int TdmDemo::InsertWVUser()
{
    pending("InsertWVUser");
}
int TdmDemo::InsertAdrAllFields()
{
    pending("InsertAdrAllFields");
}
