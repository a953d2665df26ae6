// Linked with every object of the floors below the windows and nothing of Qt Gui or Widgets:
// the build fails when one of their files needs the desktop.
#include "base/message_boxes.h"

int main()
{
    // Without an application object boxes go to the log and answer with their default.
    return QuyAskYesNo(QStringLiteral("Prüfung")) ? 1 : 0;
}
