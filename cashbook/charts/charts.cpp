/*
 * Resolves the one exported function of the chart library beside the program and hands out the
 * object it returns. A failed load reaches the caller as a QuyException with the loader's text.
 */
#include "cashbook/charts/charts.h"

#include "base/dynamic_library.h"
#include "base/errors.h"
#include "base/folder_utils.h"

#include <memory>

namespace {

struct LoadedChartModule
{
    ChartModuleEntry charts = nullptr;
};

std::unique_ptr<LoadedChartModule> openChartModule(const QString& fileName, QString* error)
{
    return OpenDynamicLibrary<LoadedChartModule>(
        QuyExeDir() + fileName, QStringLiteral("Das Modul für Diagramme"), error,
        [](DynamicLibrary& library, LoadedChartModule& module) {
            library.resolve(ChartModuleFunction, module.charts);
        });
}

} // namespace

const TChartModule& ChartModule()
{
    QString error;
    const LoadedChartModule* module =
        LoadDynamicLibraryOnce<&openChartModule>(ChartModuleFile, &error);
    if (!module)
        throw QuyException(error);
    // The entry function runs at each call and returns the same static object.
    return *module->charts();
}
