#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace vt::test {

// A temporary folder that lives as long as the fixture; removed with everything in it.
class TempDir
{
public:
    TempDir() { Q_ASSERT(dir_.isValid()); }

    // The folder's path, ending with "/".
    QString path() const { return dir_.path() + QLatin1Char('/'); }
    // The path of a file inside the folder.
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

} // namespace vt::test
