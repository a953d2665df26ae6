#pragma once

#include <QHash>
#include <QString>
#include <span>

class TdmInit;

// One code and caption of the default lists, as UTF-8 literals.
struct InitEntry
{
    const char* code_;
    const char* caption_;

    QString code() const { return QString::fromUtf8(code_); }
    QString caption() const { return QString::fromUtf8(caption_); }
};

// Writes the entries into the code list of the category; the row id of each code.
QHash<QString, int> AddInitList(TdmInit& init, int titelId, std::span<const InitEntry> entries);
