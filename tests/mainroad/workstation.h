#pragma once

#include <QString>

class Walk;

// The road of one of two workstations on one server database, each a real program window: both
// open the same entry in their entry forms; A changes its short text and saves first, then B
// changes the amount and saves, is told that another workstation changed the entry and reloads
// it; the row keeps A's change and its old amount. The two walks meet through files in
// VT_WALK_WORK. Settings from the environment:
//   VT_WALK_WORKSTATION  A or B
//   VT_WALK_DATABASE     the server's database, "127.0.0.1/port:/path/file.fdb"
//   VT_WALK_PASSWORD     its SYSDBA password
//   VT_WALK_WORK         the folder where the two walks leave their marks
class Workstation
{
public:
    Workstation();
    void walk(Walk& walk);

private:
    QString expect(const QString& sql, const QString& expected) const;
    QString mark(const QString& what) const;
    void openEntry(Walk& walk);
    void saveFirst(Walk& walk);
    void saveSecond(Walk& walk);
    void end(Walk& walk);

    QString name_;
    QString database_;
    QString password_;
    QString work_;
};
