#pragma once

#include "base/xml/xml_element.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class QIODevice;
class TZymXMLFile;

// An element of a document: owns its children and is listed in the document's flat list.
class TZymXMLElementFile : public TZymXmlElement
{
public:
    ~TZymXMLElementFile() override;

    int GetChildCount() const override { return int(childs_.size()); }
    TZymXmlElement* GetChildElement(int index) const override { return childs_.value(index); }
    TZymXmlElement* GetParent() const override { return parent_; }
    // Frees the children, then empties the attribute list.
    void Clear() override;
    TZymXmlElement* AddChild(const QString& elementName) override;
    void DeleteChild(int index) override;

private:
    friend class TZymXMLFile;
    TZymXMLElementFile(TZymXMLFile* owner, TZymXMLElementFile* parent);
    // Frees every descendant and drops them from the document's list.
    void freeChildren();

    QList<TZymXMLElementFile*> childs_;
    TZymXMLElementFile* parent_;
    // Null once the element's removal from the document's list is done by its ancestor.
    TZymXMLFile* owner_;
    bool doomed_ = false;
};

// A document of the XML dialect: a root element, the flat list of all its elements in creation
// order, header lines written after the declaration and the choice of the writer's layout.
class TZymXMLFile
{
public:
    explicit TZymXMLFile(const QString& rootName);
    virtual ~TZymXMLFile();
    TZymXMLFile(const TZymXMLFile&) = delete;
    TZymXMLFile& operator=(const TZymXMLFile&) = delete;

    TZymXmlElement* Root() const { return root_.get(); }
    QString RootName() const { return rootName_; }
    // Attributes as child elements of their own instead of inside the start tag.
    bool ExtVersion() const { return extVersion_; }
    void SetExtVersion(bool extVersion) { extVersion_ = extVersion; }

    // A new element under owner, the root when owner is null.
    TZymXmlElement* Add(TZymXmlElement* owner, const QString& elementName);
    TZymXmlElement* Element(TZymXmlElement* aOwner, const QString& aName, bool createElement);
    // The first element of the whole document with that name, without regard to case.
    TZymXmlElement* ElementByName(const QString& name) const;
    // Each element name once, in document order; names differing only in case count as one.
    void GetAllElementNames(QStringList& list) const;
    int Count() const { return int(items_.size()); }
    TZymXmlElement* Elements(int index) const { return items_.value(index); }

    void AddHeader(const QString& headerText) { header_.append(headerText); }
    const QStringList& Header() const { return header_; }
    void Clear();
    // Removes and frees an element other than the root.
    void Delete(TZymXmlElement* element);

    // Loading replaces the content; a malformed document raises EZymXmlException and leaves
    // the root empty. A missing file raises only when errorFileExists is set.
    void LoadFromFile(const QString& fileName, bool errorFileExists);
    void LoadFromStream(QIODevice& stream);
    void LoadFromStrings(const QStringList& lines);
    void LoadFromField(const xml::Field& field);

    void SaveToFile(const QString& fileName, const QString& xslName = QString(),
                    const QString& kommentar = QString()) const;
    void SaveToStream(QIODevice& stream) const;
    // Both write nothing for a root without children and attributes (the field becomes null).
    void SaveToStrings(QStringList& lines) const;
    void SaveToField(xml::Field& field) const;

private:
    friend class TZymXMLElementFile;
    bool rootIsEmpty() const;
    void clearRoot();
    template <typename Load> void load(Load&& doLoad);

    QList<TZymXMLElementFile*> items_;
    QStringList header_;
    QString rootName_;
    bool extVersion_ = false;
    std::unique_ptr<TZymXMLElementFile> root_;
};
