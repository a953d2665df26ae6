#include "demo/am_demo2.h"

#include "base/message_boxes.h"

bool Tam_Demo2::Execute()
{
    QuyInfoBox(QStringLiteral(
        "Die Demodaten können in dieser Programmversion noch nicht installiert werden."));
    return false;
}

Tam_Demo2* am_Demo2()
{
    static Tam_Demo2 dialog;
    return &dialog;
}

int InstallDemoDaten(int, bool)
{
    am_Demo2()->Execute();
    return 0;
}

int InstallTestDaten(const QString&)
{
    am_Demo2()->Execute();
    return 0;
}
