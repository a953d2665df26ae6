#include "framework/controls/quy_key_list_box.h"

TQuyKeyListBox::TQuyKeyListBox(QWidget* parent) : QListWidget(parent) {}

QString TQuyKeyListBox::Key() const
{
    const int row = currentRow();
    return (row >= 0 && row < keyList_.size()) ? keyList_.at(row) : QString();
}

void TQuyKeyListBox::SetKey(const QString& key)
{
    if (key == rememberedKey_)
        return;
    const int i = QuyIndexOfKey(keyList_, key);
    if (i < 0) {
        rememberedKey_.clear();
        text_.clear();
        return;
    }
    rememberedKey_ = key;
    text_ = item(i)->text();
    setCurrentRow(i);
}

int TQuyKeyListBox::KeyAsInteger() const
{
    bool ok = false;
    const int value = Key().toInt(&ok);
    return ok ? value : 0;
}

void TQuyKeyListBox::AddKey(const QString& key, const QString& text)
{
    if (keyList_.contains(key, Qt::CaseInsensitive))
        return;
    keyList_.append(key);
    addItem(text);
    if (key == rememberedKey_)
        text_ = text;
}

void TQuyKeyListBox::DelKey(const QString& key)
{
    const int i = QuyIndexOfKey(keyList_, key);
    if (i < 0)
        return;
    keyList_.removeAt(i);
    delete takeItem(i);
    if (keyList_.isEmpty())
        return;
    const int next = qMin(i, int(keyList_.size()) - 1);
    SetKey(keyList_.at(next));
}

bool TQuyKeyListBox::GetKeyString(TQuyKeyString& pair) const
{
    const int row = currentRow();
    if (row < 0 || row >= keyList_.size())
        return false;
    pair.Key = keyList_.at(row);
    pair.Text = item(row)->text();
    return true;
}

QString TQuyKeyListBox::GetText() const
{
    const int row = currentRow();
    return row >= 0 ? item(row)->text() : QString();
}

void TQuyKeyListBox::SetText(const QString& key, const QString& text)
{
    const int i = QuyIndexOfKey(keyList_, key);
    if (i >= 0)
        item(i)->setText(text);
}

QString TQuyKeyListBox::KeyListToSemikolon() const
{
    QString text;
    for (const QString& key : keyList_)
        text += key + QLatin1Char(';');
    return text;
}

void TQuyKeyListBox::Clear()
{
    clear();
    keyList_.clear();
}
