#pragma once

#include <QList>
#include <QObject>
#include <array>
#include <optional>

// The colours of groups, calendar entry kinds and staff members as the cache loads them from the
// database (0x00BBGGRR or a system colour), each with the id of its object. The grid styles of
// the windows are made from them and follow every reload.

struct ObjectColor
{
    int id = 0;
    int color = 0;
    // Staff members keep their own text colour; without one the text is black or white,
    // whichever reads better on the colour.
    std::optional<int> textColor;
};

class ObjectColors : public QObject
{
    Q_OBJECT

public:
    enum class Kind
    {
        Gruppen,
        Kalsta,
        Mitarbeiter
    };

    const QList<ObjectColor>& colors(Kind kind) const;
    void setColors(Kind kind, QList<ObjectColor> colors);

Q_SIGNALS:
    void changed(ObjectColors::Kind kind);

private:
    std::array<QList<ObjectColor>, 3> colors_;
};

// The colours of the running program.
ObjectColors& objectColors();
