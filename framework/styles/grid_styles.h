#pragma once

#include "services/cache/object_colors.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace fb {
class Query;
}

// A grid style: what it sets of background, text colour and font; the rest stays the grid's.
struct TcxStyle
{
    QString Name;
    int Tag = 0;
    std::optional<QColor> Color;
    std::optional<QColor> TextColor;
    std::optional<QFont> Font;
};

// A list of styles that windows look up by name or by tag.
class TcxStyleRepository
{
public:
    explicit TcxStyleRepository(QString name) : name_(std::move(name)) {}

    const QString& Name() const { return name_; }
    TcxStyle* Add(TcxStyle style);
    void Clear() { styles_.clear(); }
    int Count() const { return int(styles_.size()); }
    TcxStyle* Items(int index) const { return styles_.at(size_t(index)).get(); }
    TcxStyle* FindByName(const QString& name) const;
    // The first style with the tag; nullptr when there is none.
    TcxStyle* FindByTag(int tag) const;

private:
    QString name_;
    std::vector<std::unique_ptr<TcxStyle>> styles_;
};

// A cell editor that grids share: how the cell is aligned and edited.
struct TcxEditItem
{
    enum class Kind
    {
        Text,
        Time,
        Currency
    };
    QString Name;
    Kind EditKind = Kind::Text;
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The time layout of a time editor, the number layout of a currency editor.
    QString DisplayFormat;
};

// The grid styles and cell editors that all windows share, so that colours and editors look the
// same everywhere, and the styles of groups, calendar entry kinds and staff members, each
// carrying the id of its object as tag.
class Td_cxStyle : public QObject
{
    Q_OBJECT

public:
    explicit Td_cxStyle(QObject* owner = nullptr);

    TcxStyleRepository cxStyleRepository1{QStringLiteral("cxStyleRepository1")};
    TcxStyleRepository cxStyleGruppen{QStringLiteral("cxStyleGruppen")};
    TcxStyleRepository cxStyleKalsta{QStringLiteral("cxStyleKalsta")};
    TcxStyleRepository cxStyleMitarbeiter{QStringLiteral("cxStyleMitarbeiter")};
    TcxStyleRepository cxStyleFarben{QStringLiteral("cxStyleFarben")};
    std::vector<TcxEditItem> cxEditRepository1;

    TcxStyle* cxStyle_ContentEven;
    TcxStyle* cxStyle_ContentOdd;
    TcxStyle* cxStyle_Normal;
    TcxStyle* cxStyle_ReadOnly;
    TcxStyle* cxStyle_Fehler;
    TcxStyle* cxStyle_MoneyGreen;
    TcxStyle* cxStyle_DTA_Jahresabschluss;
    TcxStyle* cxStyle_Einzelauswahl;
    TcxStyle* cxStyle_QivIgnorieren;
    TcxStyle* cxStyle_QivNegativ;
    TcxStyle* cxStyle_QivPositiv;
    TcxStyle* cxStyle_Disabled;
    TcxStyle* cxStyle_QivKAbschluss;

    // The editor of that name; nullptr when there is none.
    const TcxEditItem* EditItem(const QString& name) const;

    // Colours are 0x00BBGGRR or system colours. A group's or kind's text is black or white,
    // whichever reads better on the background. The styles follow objectColors().
    void AddGruppenStyle(int gruppeId, int color);
    void ClearGruppenStyles();
    void AddKalstaStyle(int kalstaId, int color);
    void ClearKalstaStyles();
    void AddMitarbeiterStyle(int mitarbeiterId, int textColor, int color);
    void ClearMitarbeiterStyles();

    // Gives a group box or a one-line edit a flat border; other controls stay as they are.
    void SetFlatBorder(QWidget* control);

    // A money cell: the text read as an amount shows with thousands separator and two
    // decimals, and 0 (or no number) as an empty text.
    static void CurrencyDisplayText(QString& text);

private:
    void followColors(ObjectColors::Kind kind);
};

// The shared styles, created on first use.
Td_cxStyle* d_cxStyle();

// Stores a staff member's display colour (SetAdrVFarbe) with the text colour that reads better
// on it: black or white.
void SetAdrVFarbeAuto(fb::Query& query, int adrId, int backgroundColor, int art);
