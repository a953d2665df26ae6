#pragma once

#include "base/fb/data_set.h"
#include "base/fb/query.h"

#include <QString>

// Print templates: a template folder tree with its marker file "rd_manu.dat" goes into VQ_DRUCKV,
// one row per file, on the caller's dataset, query and transaction.
namespace template_import {

// The number of files found (with showList: imported).
int ImportDruckvorlagenDir(fb::DataSet& dataSet, fb::Query& query, const QString& filter,
                           bool showList, const QString& folder);
// One sub-folder of the templates shipped with the program; 0 without that folder.
int ImportStandardDruckvorlagen(fb::DataSet& dataSet, fb::Query& query, const QString& subFolder);
// Refreshes one shipped template even when its row is read-only.
int ReimportDruckvorlage(fb::DataSet& dataSet, fb::Query& query, const QString& fileName,
                         const QString& subFolder);

} // namespace template_import
