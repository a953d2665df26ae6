#pragma once

#include <QString>

// Asks for a folder under the given title with the given confirm button, starting in the folder;
// true on confirmation, and then the chosen folder ends with "/".
bool QuyChooseFolder(const QString& title, const QString& button, QString& folder);
