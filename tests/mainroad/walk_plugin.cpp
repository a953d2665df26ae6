// The walk driver as a generic plugin of Qt: loaded into the unchanged program through
// QT_PLUGIN_PATH and QT_QPA_GENERIC_PLUGINS=vtwalk, it walks the road of part VT_WALK_PART, or of
// workstation VT_WALK_WORKSTATION on a server.
#include "tests/mainroad/road.h"
#include "tests/mainroad/walk.h"
#include "tests/mainroad/workstation.h"

#include <QCoreApplication>
#include <QGenericPlugin>
#include <QTimer>
#include <memory>

namespace {

class WalkDriver : public QObject
{
public:
    WalkDriver()
        : walk_(qEnvironmentVariable("VT_WALK_SCREENS"), qEnvironmentVariable("VT_WALK_REPORT"),
                this)
    {
        if (!qEnvironmentVariableIsEmpty("VT_WALK_WORKSTATION"))
            workstation_.walk(walk_);
        else if (road_.part() == 3)
            road_.part3(walk_);
        else if (road_.part() == 2)
            road_.part2(walk_);
        else
            road_.part1(walk_);
        walk_.start();
    }

private:
    Road road_;
    Workstation workstation_;
    Walk walk_;
};

} // namespace

class WalkPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "walk_plugin.json")

public:
    QObject* create(const QString& key, const QString&) override
    {
        if (key.compare(QLatin1String("vtwalk"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new WalkDriver;
    }
};

#include "walk_plugin.moc"
