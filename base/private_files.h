#pragma once

// The program's files and folders hold personal data (databases of the embedded engine, document
// folders of children and staff, exports, protocols, backups). The program entry calls this
// first, so everything the process creates is readable by the user alone (files 0600, folders
// 0700); a file meant for others is given its mode explicitly.
void QuyMakeNewFilesPrivate();
