#pragma once

#include "base/dates/date_time.h"
#include "base/text/format_settings.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace xml {
class Field;
}

// An element of the in-house XML dialect: a name, text attributes in insertion order (names
// compared without regard to case, values never empty) and child elements. Simple child elements
// that only carry text are folded into attributes when read.
class TZymXmlElement
{
public:
    virtual ~TZymXmlElement() = default;

    QString Name() const { return name_; }
    void SetName(const QString& name);

    virtual int GetChildCount() const { return 0; }
    virtual TZymXmlElement* GetChildElement(int index) const { return nullptr; }
    virtual TZymXmlElement* GetParent() const { return nullptr; }
    // Empties the attribute list.
    virtual void Clear();
    virtual TZymXmlElement* AddChild(const QString& elementName) = 0;
    virtual void DeleteChild(int index) = 0;

    int ChildCount() const { return GetChildCount(); }
    TZymXmlElement* Child(int index) const { return GetChildElement(index); }
    TZymXmlElement* Parent() const { return GetParent(); }

    // Attributes by name; an empty value removes the attribute.
    QString GetAttr(const QString& name) const;
    bool HasAttr(const QString& name) const;
    void SetAttr(const QString& name, const QString& value);
    // Adds a text to an attribute, a blank between (the reader folding repeated text elements);
    // in place, so that many repetitions take linear time. Both sides are trimmed.
    void AppendAttrText(const QString& name, const QString& text);

    int GetAttrCount() const { return int(attrs_.size()); }
    QString GetAttrName(int index) const { return attrs_.at(index).first; }
    QString GetAttrValue(int index) const { return attrs_.at(index).second; }
    void SetAttrValue(int index, const QString& value);

    // Typed reads in the fixed format; a text that does not fit raises QuyConvertError, except
    // for GetAttrInt, which gives 0.
    int GetAttrInt(const QString& name) const;
    double GetAttrNumeric(const QString& name) const;
    TDateTime GetAttrDate(const QString& name) const;
    TDateTime GetAttrDateTime(const QString& name) const;
    bool GetAttrBool(const QString& name) const;
    QChar GetAttrChar(const QString& name) const;

    // Typed writes; 0, character 0 and false remove the attribute.
    void SetAttrInt(const QString& name, int value);
    void SetAttrNumeric(const QString& name, double value);
    void SetAttrDate(const QString& name, TDateTime value);
    void SetAttrDateTime(const QString& name, TDateTime value);
    void SetAttrChar(const QString& name, QChar value);
    void SetAttrBool(const QString& name, bool value);
    // Always written: 0 as "0", false as "False".
    void SetAttrIntFix(const QString& name, int value);
    void SetAttrNumericFix(const QString& name, double value);
    void SetAttrBoolFix(const QString& name, bool value);

    int asIntegerDef(const QString& name, int vorgabe) const;
    QString asStringDef(const QString& name, const QString& vorgabe) const;
    bool asBooleanDef(const QString& name, bool vorgabe) const;
    // Without the attribute: Vorgabe, or today's real date when Vorgabe is 0.
    TDateTime asDateDef(const QString& name, TDateTime vorgabe) const;

    // A multi-line text in one attribute; line breaks are kept as the character 255.
    QString GetTextList(const QString& name) const;
    void SetTextList(const QString& name, const QString& value);

    // A string list in a child "Strings" with "Name", "Count" and "Item0", "Item1", ...
    void SaveStrings(const QString& name, const QStringList& list);
    void LoadStrings(const QString& name, QStringList& list) const;
    bool hasStrings(const QString& name) const;

    void FieldToXML(const xml::Field& field);
    void FieldFromXML(xml::Field& field) const;

    TZymXmlElement* FindChild(const QString& elementName) const;
    TZymXmlElement* FindChild(const QString& elementName, const QString& attrName, bool aCreate,
                              const QString& attrValue);
    TZymXmlElement* GetChildByName(const QString& name) const;
    TZymXmlElement* GetChildByAttr(const QString& attr, const QString& value) const;
    bool NameIs(const QString& aName) const;

    void BeginUpdate() { ++stopUpdating_; }
    void EndUpdate();
    // Whether an attribute changed since the last call.
    bool isAttrChanged();

    // The attributes as "name=value" lines.
    void AssignTo(QStringList& dest) const;
    // The fixed format of attribute values.
    FormatSettings GetLocale() const;

protected:
    // Called for every change unless an update is in progress.
    virtual void DoChange() {}
    void Changed();

private:
    int indexOfAttr(const QString& name) const;
    TZymXmlElement* findStrings(const QString& name) const;

    QList<QPair<QString, QString>> attrs_;
    // Case-folded name to position, for elements with many attributes; empty until needed and
    // after a removal.
    mutable QHash<QString, int> attrIndex_;
    QString name_;
    int stopUpdating_ = 0;
    bool attrChanged_ = false;
};
