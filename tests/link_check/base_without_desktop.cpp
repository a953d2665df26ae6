// Linked with every object of vt_base and nothing of Qt Gui or Widgets: the build fails when a
// base file needs the desktop. Running it proves the loader finds no desktop library missing.
#include "base/message_boxes.h"

int main()
{
    // Without an application object boxes go to the log and answer with their default.
    return QuyAskYesNo(QStringLiteral("Prüfung")) ? 1 : 0;
}
