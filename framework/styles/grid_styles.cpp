/*
 * Fills the shared named styles and cell editors once in the constructor, then builds the group,
 * calendar-kind and staff lists from objectColors() and rebuilds one of them whenever a change of
 * its kind is signalled. A rebuild clears the list and adds every style anew, so a pointer looked
 * up there holds only until the next change and is best fetched again by tag. The cxStyle_ members
 * point into cxStyleRepository1, which the rebuilds leave alone.
 */
#include "framework/styles/grid_styles.h"

#include "base/color_names.h"
#include "base/instances.h"
#include "base/text/number_format.h"
#include "base/text/string_numbers.h"
#include "base/ui/contrast_color.h"
#include "base/ui/qt_edge.h"
#include "base/ui/windows_color.h"
#include "services/resolvers/variables.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>

namespace {

QColor named(const char* name)
{
    // The 0 is the fallback handed to the lookup; read as 0x00BBGGRR it is black.
    return QuyColorToQColor(QuyStringToColorDef(QLatin1String(name), 0));
}

// Text on a coloured background: black or white, whichever stands out.
constexpr int ContrastThreshold = 159;

// The style gets no name, so only its tag tells it apart in its list.
TcxStyle colouredStyle(int tag, int color)
{
    const QColor background = QuyColorToQColor(color);
    TcxStyle style;
    style.Tag = tag;
    style.Color = background;
    style.TextColor = QuyContrastColor(background, ContrastThreshold);
    return style;
}

} // namespace

TcxStyle* TcxStyleRepository::Add(TcxStyle style)
{
    // Each style sits in its own heap block, so its address stays the same when the vector grows.
    // The constructor relies on this: it keeps the returned pointers while adding further styles.
    styles_.push_back(std::make_unique<TcxStyle>(std::move(style)));
    return styles_.back().get();
}

TcxStyle* TcxStyleRepository::FindByName(const QString& name) const
{
    const auto it = std::find_if(styles_.begin(), styles_.end(),
                                 [&](const auto& style) { return style->Name == name; });
    return it == styles_.end() ? nullptr : it->get();
}

TcxStyle* TcxStyleRepository::FindByTag(int tag) const
{
    // The first match wins. The constructor gives each named style tag 0, so a search for 0 in
    // cxStyleRepository1 yields cxStyle_ContentEven, the first one added.
    const auto it = std::find_if(styles_.begin(), styles_.end(),
                                 [&](const auto& style) { return style->Tag == tag; });
    return it == styles_.end() ? nullptr : it->get();
}

Td_cxStyle::Td_cxStyle(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("d_cxStyle"));
    const auto add = [this](const char* name, std::optional<QColor> color,
                            std::optional<QColor> textColor = std::nullopt,
                            std::optional<QFont> font = std::nullopt) {
        // An argument left out stays nullopt and leaves that property to the grid.
        return cxStyleRepository1.Add(
            {QLatin1String(name), 0, std::move(color), std::move(textColor), std::move(font)});
    };
    QFont tahoma(QStringLiteral("Tahoma"));
    // A size in pixels, not points, keeps the height independent of the screen's logical DPI.
    tahoma.setPixelSize(11);
    tahoma.setBold(true);

    cxStyle_ContentEven = add("cxStyle_ContentEven", named("clWindow"));
    cxStyle_ContentOdd = add("cxStyle_ContentOdd", named("clInfoBk"));
    cxStyle_Normal = add("cxStyle_Normal", std::nullopt);
    cxStyle_ReadOnly = add("cxStyle_ReadOnly", named("clInfoBk"));
    cxStyle_Fehler = add("cxStyle_Fehler", named("clRed"), named("clWhite"));
    cxStyle_MoneyGreen = add("cxStyle_MoneyGreen", named("clMoneyGreen"));
    cxStyle_DTA_Jahresabschluss =
        add("cxStyle_DTA_Jahresabschluss", named("clInfoBk"), named("clWindowText"), tahoma);
    cxStyle_Einzelauswahl = add("cxStyle_Einzelauswahl", named("clSkyBlue"));
    cxStyle_QivIgnorieren = add("cxStyle_QivIgnorieren", named("clSilver"));
    cxStyle_QivNegativ = add("cxStyle_QivNegativ", std::nullopt, named("clRed"));
    cxStyle_QivPositiv = add("cxStyle_QivPositiv", std::nullopt);
    cxStyle_Disabled = add("cxStyle_Disabled", named("clInactiveCaption"), named("clGrayText"));
    cxStyle_QivKAbschluss = add("cxStyle_QivKAbschluss", named("clSkyBlue"));

    using Kind = TcxEditItem::Kind;
    cxEditRepository1 = {
        {QStringLiteral("cxEdit_Rechts"), Kind::Text, Qt::AlignRight | Qt::AlignVCenter, {}},
        {QStringLiteral("cxEdit_HHMM"), Kind::Time, Qt::AlignLeft | Qt::AlignVCenter,
         QStringLiteral("hh:nn")},
        {QStringLiteral("cxEdit_Center"), Kind::Text, Qt::AlignHCenter | Qt::AlignVCenter, {}},
        {QStringLiteral("cxEdit_HHKomma"), Kind::Currency, Qt::AlignRight | Qt::AlignVCenter,
         QStringLiteral(",0.00;-,0.00")},
    };

    // The signal reports only later changes, so each kind is loaded once here.
    for (const auto kind :
         {ObjectColors::Kind::Gruppen, ObjectColors::Kind::Kalsta, ObjectColors::Kind::Mitarbeiter})
        followColors(kind);
    connect(&objectColors(), &ObjectColors::changed, this,
            QuyGuard(this, &Td_cxStyle::followColors));
}

void Td_cxStyle::followColors(ObjectColors::Kind kind)
{
    using Kind = ObjectColors::Kind;
    const QList<ObjectColor>& colors = objectColors().colors(kind);
    switch (kind) {
    case Kind::Gruppen:
        // Without the clearing, the old style of the same tag would stay in front and FindByTag
        // would go on returning the old colour.
        ClearGruppenStyles();
        for (const ObjectColor& c : colors)
            AddGruppenStyle(c.id, c.color);
        break;
    case Kind::Kalsta:
        ClearKalstaStyles();
        for (const ObjectColor& c : colors)
            AddKalstaStyle(c.id, c.color);
        break;
    case Kind::Mitarbeiter:
        ClearMitarbeiterStyles();
        // A staff member without a text colour gets 0, black; unlike the groups, no contrast is
        // worked out here.
        for (const ObjectColor& c : colors)
            AddMitarbeiterStyle(c.id, c.textColor.value_or(0), c.color);
        break;
    }
}

const TcxEditItem* Td_cxStyle::EditItem(const QString& name) const
{
    // The result points into the vector itself, so it holds only while cxEditRepository1 is not
    // changed.
    for (const TcxEditItem& item : cxEditRepository1) {
        if (item.Name == name)
            return &item;
    }
    return nullptr;
}

void Td_cxStyle::AddGruppenStyle(int gruppeId, int color)
{
    cxStyleGruppen.Add(colouredStyle(gruppeId, color));
}

void Td_cxStyle::ClearGruppenStyles()
{
    cxStyleGruppen.Clear();
}

void Td_cxStyle::AddKalstaStyle(int kalstaId, int color)
{
    cxStyleKalsta.Add(colouredStyle(kalstaId, color));
}

void Td_cxStyle::ClearKalstaStyles()
{
    cxStyleKalsta.Clear();
}

void Td_cxStyle::AddMitarbeiterStyle(int mitarbeiterId, int textColor, int color)
{
    TcxStyle style;
    style.Tag = mitarbeiterId;
    style.Color = QuyColorToQColor(color);
    style.TextColor = QuyColorToQColor(textColor);
    cxStyleMitarbeiter.Add(std::move(style));
}

void Td_cxStyle::ClearMitarbeiterStyles()
{
    cxStyleMitarbeiter.Clear();
}

void Td_cxStyle::SetFlatBorder(QWidget* control)
{
    // qobject_cast yields nullptr for another type and for a null control, so both fall through
    // without effect.
    if (auto* box = qobject_cast<QGroupBox*>(control)) {
        box->setFlat(true);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // This replaces a style sheet set on the edit before.
        edit->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid palette(mid); }"));
    }
}

void Td_cxStyle::CurrencyDisplayText(QString& text)
{
    // The comma is the decimal separator. A text that does not parse becomes 0.0 and so takes the
    // same path as a real zero.
    const double value = QuyTryStrToFloat(text, QLatin1Char(',')).value_or(0.0);
    text = value == 0.0 ? QString() : QuyFormatN(value);
}

Td_cxStyle* d_cxStyle()
{
    // The application object owns the instance; the QPointer turns null when it is deleted, so no
    // dangling pointer remains.
    static QPointer<Td_cxStyle> instance;
    return QuyModuleInstance(instance, [] { return new Td_cxStyle(QCoreApplication::instance()); });
}

void SetAdrVFarbeAuto(fb::Query& query, int adrId, int backgroundColor, int art)
{
    // The same 159 as ContrastThreshold: change both together, or staff text colours follow
    // another rule than group colours.
    const int textColor =
        QuyQColorToColor(QuyContrastColor(QuyColorToQColor(backgroundColor), 159));
    SetAdrVFarbe(query, adrId, textColor, backgroundColor, art);
}
