#pragma once

#include <QString>
#include <span>

// The numbered rights of users and roles with their captions, in the order the rights dialogs
// list them. The ids are stored in the database, so rows and ids never change.
struct TRecht_Record
{
    int id;
    QString caption;
};

std::span<const TRecht_Record> Rechte();
// The caption of the right; empty for an unknown id.
QString RechtCaption(int id);
