#include "framework/controls/quy_key_combo_box.h"

#include "base/dates/date_text.h"
#include "base/text/string_numbers.h"
#include "base/text/string_search.h"
#include "base/text/string_utils.h"
#include "base/ui/qt_edge.h"
#include "framework/controls/currency_text.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {

int dropDownLimit = 8;
const QString NichtZugeordnet = QStringLiteral("[nicht zugeordnet]");

} // namespace

TQuyKeyComboBox::TQuyKeyComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    setMaxVisibleItems(8);
    connect(this, &QComboBox::activated, this, QuyGuard([this] { Change(); }));
}

int TQuyKeyComboBox::DropDownLimit()
{
    return dropDownLimit;
}

void TQuyKeyComboBox::SetDropDownLimit(int rows)
{
    dropDownLimit = rows;
}

int QuyIndexOfKey(const QStringList& keys, const QString& key)
{
    for (int i = 0; i < keys.size(); ++i) {
        if (keys.at(i).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TQuyKeyComboBox::indexOfKey(const QString& key) const
{
    return QuyIndexOfKey(keyList_, key);
}

void TQuyKeyComboBox::SetKey(const QString& key)
{
    const QString trimmed = QuyTrimSpaces(key);
    const int i = indexOfKey(trimmed);
    if (i >= 0) {
        key_ = trimmed;
        setCurrentIndex(i);
        return;
    }
    if (!trimmed.isEmpty())
        return;
    const int zero = indexOfKey(QStringLiteral("0"));
    if (zero >= 0) {
        key_ = QStringLiteral("0");
        setCurrentIndex(zero);
    } else {
        key_.clear();
        setCurrentIndex(-1);
    }
}

int TQuyKeyComboBox::KeyAsInteger() const
{
    bool ok = false;
    const int value = key_.toInt(&ok);
    return ok ? value : 0;
}

void TQuyKeyComboBox::SetKeyAsInteger(int key)
{
    SetKey(QString::number(key));
}

void TQuyKeyComboBox::SetErsterEintrag(const QString& text)
{
    if (text != placeholderText())
        setPlaceholderText(text);
}

QString TQuyKeyComboBox::Text() const
{
    return currentIndex() >= 0 ? currentText() : placeholderText();
}

void TQuyKeyComboBox::AddKey(const QString& key, const QString& text)
{
    if (HasKey(key))
        return;
    // A first item would otherwise become the current one on its own.
    const int shown = currentIndex();
    keyList_.append(key);
    addItem(text);
    setCurrentIndex(key == key_ ? count() - 1 : shown);
    if (dropDownLimit < 8)
        dropDownLimit = 8;
    setMaxVisibleItems(qMin(count(), dropDownLimit));
}

void TQuyKeyComboBox::AddKeyInt(int key, const QString& text)
{
    AddKey(QString::number(key), text);
}

void TQuyKeyComboBox::AddKeyString(const TQuyKeyString& pair)
{
    AddKey(pair.Key, pair.Text);
}

void TQuyKeyComboBox::AddKeyNZ(const QString& key)
{
    SetErsterEintrag(NichtZugeordnet);
    AddKey(key, NichtZugeordnet);
}

void TQuyKeyComboBox::AddKeyIntNZ()
{
    AddKeyNZ(QStringLiteral("0"));
}

void TQuyKeyComboBox::AddKeyDplMinutenHH_MM(int minutes)
{
    AddKeyInt(minutes, QuySecondsToMMSS(minutes));
}

void TQuyKeyComboBox::FillGeschlecht()
{
    Clear();
    AddKey(QString(), NichtZugeordnet);
    AddKey(QStringLiteral("M"), QStringLiteral("männlich"));
    AddKey(QStringLiteral("W"), QStringLiteral("weiblich"));
    AddKey(QStringLiteral("D"), QStringLiteral("divers"));
    AddKey(QStringLiteral("X"), QStringLiteral("ohne Angabe"));
    wraparound_ = true;
}

void TQuyKeyComboBox::Clear()
{
    clear();
    keyList_.clear();
    key_.clear();
    setCurrentIndex(-1);
}

QString TQuyKeyComboBox::KeyOfText(const QString& text) const
{
    for (int i = 0; i < count() && i < keyList_.size(); ++i) {
        if (QuySameTextTrim(itemText(i), text))
            return keyList_.at(i);
    }
    return QString();
}

int TQuyKeyComboBox::KeyOfTextAsInteger(const QString& text) const
{
    bool ok = false;
    const int value = KeyOfText(text).toInt(&ok);
    return ok ? value : 0;
}

bool TQuyKeyComboBox::HasKey(const QString& key) const
{
    return indexOfKey(key) >= 0;
}

void TQuyKeyComboBox::SelectFirst()
{
    if (!keyList_.isEmpty())
        SetKey(keyList_.first());
    NotifyChange();
}

void TQuyKeyComboBox::SelectSecond()
{
    if (keyList_.size() >= 2)
        SetKey(keyList_.at(1));
    NotifyChange();
}

void TQuyKeyComboBox::SelectIfSingle(bool notify)
{
    if (keyList_.size() == 2)
        SetKey(keyList_.at(1));
    if (notify)
        NotifyChange();
}

bool TQuyKeyComboBox::SelectKey(const QString& key)
{
    const int i = indexOfKey(key);
    if (i < 0)
        return false;
    SetKey(keyList_.at(i));
    NotifyChange();
    return true;
}

bool TQuyKeyComboBox::SelectKeyInt(int key)
{
    return SelectKey(QString::number(key));
}

void TQuyKeyComboBox::RestoreSavedKey()
{
    if (QuyIsBlank(savedKey_))
        return;
    if (HasKey(savedKey_))
        SetKey(savedKey_);
    else
        SelectFirst();
}

void TQuyKeyComboBox::FitWidth()
{
    const int height = qAbs(fontInfo().pixelSize());
    int width = 80;
    QStringList texts{Text()};
    for (int i = 0; i < count(); ++i)
        texts.append(itemText(i));
    for (const QString& text : texts)
        width = qMax(width, int(text.size()) * height / 2 + 20);
    resize(width, this->height());
}

void TQuyKeyComboBox::Change()
{
    const int i = findText(currentText(), Qt::MatchFixedString);
    key_ = (i >= 0 && i < keyList_.size()) ? keyList_.at(i) : QString();
    NotifyChange();
}

int TQuyKeyComboBox::prefixSearch()
{
    for (int i = 0; i < count(); ++i) {
        if (!itemText(i).toUpper().startsWith(searchText_))
            continue;
        if (i < keyList_.size()) {
            SetKey(keyList_.at(i));
            Change();
        }
        return i;
    }
    return -1;
}

void TQuyKeyComboBox::wraparoundSearch(const QString& letter)
{
    auto matches = [&](int i) { return itemText(i).toUpper().startsWith(letter); };
    int found = -1;
    for (int i = lastHit_ + 1; i < count() && found < 0; ++i) {
        if (matches(i))
            found = i;
    }
    for (int i = 0; i < count() && found < 0; ++i) {
        if (matches(i))
            found = i;
    }
    if (found < 0 || found >= keyList_.size())
        return;
    SetKey(keyList_.at(found));
    lastHit_ = found;
    Change();
}

void TQuyKeyComboBox::keyPressEvent(QKeyEvent* event)
try {
    if (event->key() == Qt::Key_Backspace) {
        searchText_.clear();
        event->accept();
        return;
    }
    const QString text = event->text();
    const bool typed =
        text.size() == 1 && text.at(0).unicode() >= 32 && text.at(0).unicode() <= 255;
    if (!typed || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QComboBox::keyPressEvent(event);
        return;
    }
    const QString letter = text.toUpper();
    if (wraparound_) {
        searchText_ = letter;
        wraparoundSearch(letter);
    } else {
        // A letter that matches nothing is dropped again; an emptied search selects nothing.
        searchText_ += letter;
        while (prefixSearch() < 0) {
            searchText_.chop(1);
            if (searchText_.isEmpty())
                break;
        }
    }
    event->accept();
} catch (...) {
    QuyShowCaught();
}

void TQuyKeyComboBox::focusInEvent(QFocusEvent* event)
try {
    searchText_.clear();
    QComboBox::focusInEvent(event);
} catch (...) {
    QuyShowCaught();
}

Currency TQuyKeyComboBox::KeyAsCurrency() const
{
    return Currency::fromDouble(QuyStrToFloatGerman(key_));
}

void TQuyKeyComboBox::SetKeyAsCurrency(Currency key)
{
    SetKey(QuyCurrToShortText(key));
}
