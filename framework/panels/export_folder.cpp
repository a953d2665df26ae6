/*
 * Looks the database up on each call, so the folder follows it.
 */
#include "framework/panels/export_folder.h"

#include "base/folder_utils.h"
#include "database/datenbank.h"

QString QuyExportFolder()
{
    return Datenbank() ? Datenbank()->GetPdfExportDir() : QuyPersonalFolder();
}
