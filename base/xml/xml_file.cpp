/*
 * Keeps an XML document as a tree of elements and moves it between memory and files, streams,
 * string lists or fields. Parents own their children and root_ holds the top, while items_ is a
 * flat list for searches across all levels. Add enters a new element in both its parent's list and
 * items_, and removal has to undo both. Loads empty the root and run a reader through load; saves
 * hand the tree to a writer with header_ and extVersion_.
 */
#include "base/xml/xml_file.h"

#include "base/xml/xml_field.h"
#include "base/xml/xml_reader.h"
#include "base/xml/xml_writer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QIODevice>
#include <QSet>
#include <vector>

TZymXMLElementFile::TZymXMLElementFile(TZymXMLFile* owner, TZymXMLElementFile* parent)
    : parent_(parent), owner_(owner)
{
}

// The parent's childs_ is not touched here, so DeleteChild and Delete take the element out of it
// first. owner_ is null for elements freed by freeChildren, which has already swept them from
// items_.
TZymXMLElementFile::~TZymXMLElementFile()
{
    freeChildren();
    if (owner_)
        owner_->items_.removeOne(this);
}

void TZymXMLElementFile::freeChildren()
{
    // Without recursion and with one pass over the document's list, so that a deep or a large
    // tree is freed in linear time and without touching the stack's end.
    std::vector<TZymXMLElementFile*> doomed(childs_.begin(), childs_.end());
    childs_.clear();
    // The vector grows while it is walked, so the loop goes by index; an insert may invalidate
    // iterators. With children A and B, and C below A, it ends as A, B, C.
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        TZymXMLElementFile* element = doomed[i];
        doomed.insert(doomed.end(), element->childs_.begin(), element->childs_.end());
        element->childs_.clear();
        element->doomed_ = true;
    }
    if (doomed.empty())
        return;
    owner_->items_.removeIf([](const TZymXMLElementFile* item) { return item->doomed_; });
    for (TZymXMLElementFile* element : doomed) {
        // Without an owner and with childs_ emptied, the destructor neither searches items_ nor
        // recurses.
        element->owner_ = nullptr;
        delete element;
    }
}

void TZymXMLElementFile::Clear()
{
    freeChildren();
    TZymXmlElement::Clear();
}

TZymXmlElement* TZymXMLElementFile::AddChild(const QString& elementName)
{
    return owner_->Add(this, elementName);
}

void TZymXMLElementFile::DeleteChild(int index)
{
    delete childs_.takeAt(index);
}

TZymXMLFile::TZymXMLFile(const QString& rootName)
    : rootName_(rootName), root_(new TZymXMLElementFile(this, nullptr))
{
    root_->SetName(rootName);
    items_.append(root_.get());
}

TZymXMLFile::~TZymXMLFile()
{
    // Done while items_ still exists, because the root's destructor removes itself from that list.
    root_.reset();
}

// A null owner means the root. The tree owns the returned element, so callers remove it through
// Delete or DeleteChild.
TZymXmlElement* TZymXMLFile::Add(TZymXmlElement* owner, const QString& elementName)
{
    // Every element of this document is a TZymXMLElementFile.
    auto* parent = owner ? static_cast<TZymXMLElementFile*>(owner) : root_.get();
    auto* element = new TZymXMLElementFile(this, parent);
    element->SetName(elementName);
    parent->childs_.append(element);
    items_.append(element);
    return element;
}

// Looks among the direct children of aOwner, unlike ElementByName, which searches items_ at all
// levels.
TZymXmlElement* TZymXMLFile::Element(TZymXmlElement* aOwner, const QString& aName,
                                     bool createElement)
{
    TZymXmlElement* owner = aOwner ? aOwner : root_.get();
    TZymXmlElement* element = owner->GetChildByName(aName);
    if (!element && createElement)
        element = Add(owner, aName);
    return element;
}

TZymXmlElement* TZymXMLFile::ElementByName(const QString& name) const
{
    for (TZymXMLElementFile* element : items_) {
        if (element->NameIs(name))
            return element;
    }
    return nullptr;
}

// Adds to list without emptying it. Names that differ in case count once, in the spelling met
// first: "Item" and then "ITEM" gives "Item".
void TZymXMLFile::GetAllElementNames(QStringList& list) const
{
    QSet<QString> seen;
    for (const TZymXMLElementFile* element : items_) {
        if (!seen.contains(element->Name().toUpper())) {
            seen.insert(element->Name().toUpper());
            list.append(element->Name());
        }
    }
}

void TZymXMLFile::Clear()
{
    header_.clear();
    items_.clear();
    root_->Clear();
    root_->SetName(rootName_);
}

void TZymXMLFile::Delete(TZymXmlElement* element)
{
    if (!element || element == root_.get())
        return;
    auto* child = static_cast<TZymXMLElementFile*>(element);
    // The pointer must leave the parent's list before the delete, or it would dangle there.
    child->parent_->childs_.removeOne(child);
    delete child;
}

bool TZymXMLFile::rootIsEmpty() const
{
    return root_->GetChildCount() == 0 && root_->GetAttrCount() == 0;
}

// Leaves header_ alone, unlike Clear. The name is set again because clearing an element does not
// reset it.
void TZymXMLFile::clearRoot()
{
    root_->Clear();
    root_->SetName(rootName_);
}

// A failed load leaves an empty root, not half a document.
template <typename Load> void TZymXMLFile::load(Load&& doLoad)
{
    clearRoot();
    try {
        TZymXMLFileReader reader(this);
        doLoad(reader);
    } catch (...) {
        clearRoot();
        throw;
    }
}

void TZymXMLFile::LoadFromFile(const QString& fileName, bool errorFileExists)
{
    // Emptied before the check, so an absent file that is allowed gives an empty root and not the
    // previous document.
    clearRoot();
    if (errorFileExists || QFileInfo::exists(fileName))
        load([&](TZymXMLFileReader& reader) { reader.LoadFromFile(fileName); });
}

void TZymXMLFile::LoadFromStream(QIODevice& stream)
{
    clearRoot();
    const QByteArray data = stream.readAll();
    // A stream without data counts as an empty document, not as a parse error.
    if (data.isEmpty())
        return;
    load([&](TZymXMLFileReader& reader) {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        reader.LoadFromStream(buffer);
    });
}

void TZymXMLFile::LoadFromStrings(const QStringList& lines)
{
    clearRoot();
    if (!lines.isEmpty())
        load([&](TZymXMLFileReader& reader) { reader.LoadFromStrings(lines); });
}

void TZymXMLFile::LoadFromField(const xml::Field& field)
{
    clearRoot();
    if (!field.isNull())
        load([&](TZymXMLFileReader& reader) { reader.Parse(field.asString()); });
}

void TZymXMLFile::SaveToFile(const QString& fileName, const QString& xslName,
                             const QString& kommentar) const
{
    // Here the writer takes extVersion_ before header_; the calls for streams and strings pass
    // them the other way round.
    TZymXMLFileWriter(this).SaveToFile(fileName, xslName, extVersion_, header_, kommentar);
}

void TZymXMLFile::SaveToStream(QIODevice& stream) const
{
    TZymXMLFileWriter(this).SaveToStream(stream, header_, extVersion_);
}

void TZymXMLFile::SaveToStrings(QStringList& lines) const
{
    // lines keeps what the caller had in it when there is nothing to save.
    if (rootIsEmpty())
        return;
    TZymXMLFileWriter(this).SaveToStrings(lines, header_, extVersion_);
}

void TZymXMLFile::SaveToField(xml::Field& field) const
{
    // An empty document clears the field instead of storing a bare root element.
    if (rootIsEmpty()) {
        field.clear();
        return;
    }
    QStringList lines;
    TZymXMLFileWriter(this).SaveToStrings(lines, header_, extVersion_);
    field.setAsString(lines.join(QLatin1String("\r\n")));
}
