#pragma once

#include <QString>

// The suite's name, the version this program shows and the build it stores in the database.
inline const QString kSuiteName = QStringLiteral("Lenthos");
inline const QString kProgVersion = QStringLiteral("5.2");
inline constexpr int kProgBuild = 2536;
