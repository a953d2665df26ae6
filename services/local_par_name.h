#pragma once

#include <QString>

// The longest setting name that VQ_PAR holds.
constexpr int QuyParNameLength = 60;

// The name of a setting that belongs to one computer and user: computer, "_", user, "_" and the
// name, upper-cased. A name that would not fit gets the workstation part cut and a hash of the
// whole name in its place, so that it fits, keeps the setting's own name at its end and stays
// apart from the names of other workstations.
QString QuyLocalParName(const QString& computer, const QString& user, const QString& name);
