#pragma once
// What the commands that add, remove or paste whole objects share: the new,
// delete and paste parts over an owner and a child type, the holders of the
// library objects that pasted or loaded material brings along, page-id
// renumbering and unique titles of copies.
#include "commands/CommandBase.h"

#include "foundation/base/Names.h"
#include "model/core/ZoInterfaces.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace NZoCommand
{
// Objects in the document, or leaving it, follow these two steps: an object
// entering gets the root and takes its shared resources; one leaving lets
// them go.
void EnterDocument(const CZoObjTypes::CZoObjPtr& object, const std::shared_ptr<CZoDocRoot>& root);
void LeaveDocument(const CZoObjTypes::CZoObjPtr& object);

// Clears the thumbnail of the owner when it is a page, so that it is drawn again.
void ClearOwnerPageIcon(const std::shared_ptr<CZoItemOwner>& owner);

// Gives each page a new id from the root's counter and points the go-to-page
// actions among the pages (of the pages and of their items) at the new ids.
void RenumberPageIds(CZoDocRoot& root, const std::vector<std::shared_ptr<CZoPage>>& pages);

// Renames the copies whose titles clash with the existing titles (or with
// each other). The copies are renamed in place: other copies may refer to
// them already.
template <class TChild>
void MakeCopyTitlesUnique(const std::vector<wxString>& existing, std::vector<std::shared_ptr<TChild>>& copies);

// The part of the new-object commands: the owner and the new child, owned by
// the command while it is not in the document.
template <class TOwner, class TChild>
class TNewSomething
{
public:
    TNewSomething(const std::shared_ptr<TOwner>& owner, const std::shared_ptr<TChild>& child)
        : m_owner(owner), m_child(child)
    {
        m_child->InitAsNew();
    }
    virtual ~TNewSomething() = default;

    virtual std::shared_ptr<TOwner> GetOwner() const { return m_owner; }
    virtual std::shared_ptr<TChild> GetChild() const { return m_child; }
    // The child after done, the owner after undone.
    virtual CZoObjTypes::CZoObjPtr GetNewOrOwner(bool done) const;

protected:
    std::shared_ptr<TOwner> m_owner;
    std::shared_ptr<TChild> m_child;
};

// The part of the delete commands: the owner, the children found at the
// indexes when the command was built (one entry per index, ascending), and
// the indexes.
template <class TOwner, class TChild>
class TDeleteSomething
{
public:
    typedef std::vector<std::shared_ptr<TChild>> Children;

    TDeleteSomething(const std::shared_ptr<TOwner>& owner, const std::set<int>& indexes)
        : m_owner(owner), m_children(std::make_shared<Children>()), m_indexes(indexes)
    {
    }
    virtual ~TDeleteSomething() = default;

    virtual std::shared_ptr<TOwner> GetOwner() const { return m_owner; }
    virtual std::shared_ptr<Children> GetChildren() const { return m_children; }
    virtual const std::set<int>& GetIndexes() const { return m_indexes; }

protected:
    virtual std::shared_ptr<TChild> GetChildAt(int index) const = 0;
    virtual void RemoveChildAt(int index) = 0;
    virtual void InsertChildAt(int index, const std::shared_ptr<TChild>& child) = 0;

    void CollectChildren()
    {
        for (int index : m_indexes)
            m_children->push_back(GetChildAt(index));
    }
    // From the highest index down, so that the lower ones stay valid.
    bool RemoveChildren()
    {
        for (auto it = m_indexes.rbegin(); it != m_indexes.rend(); ++it) {
            if (auto child = GetChildAt(*it))
                LeaveDocument(child);
            RemoveChildAt(*it);
        }
        return true;
    }
    // From the lowest index up, so that each lands at its former place.
    bool RestoreChildren(const std::shared_ptr<CZoDocRoot>& root)
    {
        auto child = m_children->begin();
        for (auto it = m_indexes.begin(); it != m_indexes.end() && child != m_children->end(); ++it, ++child)
            if (*child) {
                EnterDocument(*child, root);
                InsertChildAt(*it, *child);
            }
        return true;
    }

    std::shared_ptr<TOwner> m_owner;
    std::shared_ptr<Children> m_children;
    std::set<int> m_indexes;
};

// Library objects of one kind that material entering the document refers to
// and that its library lacks. Filled when the command is built; added to the
// front of the library with the material and taken out with it.
template <class TObject>
class TLibraryHolder
{
public:
    typedef std::vector<std::shared_ptr<TObject>> Held;

    virtual ~TLibraryHolder() = default;

    virtual void AddToLibrary(const std::shared_ptr<CZoDocRoot>& root, bool add);
    // Forgets the held objects that the root's library holds already.
    virtual void DropPresent(const std::shared_ptr<CZoDocRoot>& root);
    const Held& GetHeld() const { return m_held; }

protected:
    void Hold(const std::shared_ptr<TObject>& object);
    Held m_held;
};

class CMovieClipHolder : public TLibraryHolder<CZoMovieClip>
{
protected:
    // Holds every clip the objects refer to, at any depth.
    void CollectMovieClips(const std::vector<CZoObjTypes::CZoObjPtr>& objects);
};

class CDrawingPadHolder : public TLibraryHolder<CZoDrawingPad>
{
protected:
    void CollectDrawingPads(const std::vector<CZoObjTypes::CZoObjPtr>& objects);
};

// The part of the paste commands: deep copies of the clipboard objects of
// the child type, in clipboard order, and the library objects they bring.
//
// Clipboard objects are never put into the document, and neither are the
// library objects of another document: a referred clip or pad that the
// target library lacks is copied once, and the pasted copies are pointed at
// that copy. A referred object that is pasted as well is referred to by its
// pasted copy.
template <class TOwner, class TChild>
class TPasteSomething : public CMovieClipHolder, public CDrawingPadHolder
{
public:
    typedef std::vector<std::shared_ptr<TChild>> Copies;

    TPasteSomething(const std::shared_ptr<TOwner>& owner, const std::vector<CZoObjTypes::CZoObjPtr>& clipboard);

    virtual std::shared_ptr<TOwner> GetOwner() const { return m_owner; }
    virtual std::shared_ptr<Copies> GetCopies() const { return m_copies; }

protected:
    // Steps 1 and 2 of preparing a paste: what the copies bring along.
    void PrepareLibraryObjects(const std::shared_ptr<CZoDocRoot>& root);
    void AddHeldToLibrary(const std::shared_ptr<CZoDocRoot>& root, bool add)
    {
        CMovieClipHolder::AddToLibrary(root, add);
        CDrawingPadHolder::AddToLibrary(root, add);
    }
    std::vector<CZoObjTypes::CZoObjPtr> CopiesAsObjects() const
    {
        return std::vector<CZoObjTypes::CZoObjPtr>(m_copies->begin(), m_copies->end());
    }

    std::shared_ptr<TOwner> m_owner;
    std::shared_ptr<Copies> m_copies;
    // Each clipboard object that was copied, and its copy.
    std::map<const CZoObj*, CZoObjTypes::CZoObjPtr> m_copyOf;
};

// Copies the foreign library objects among the held ones, once each, and
// points every reference of the objects (and of those copies) at the copies.
// sourceToCopy holds the pasted objects already; it receives the new copies.
void CarryForeignLibraryObjects(std::vector<std::shared_ptr<CZoMovieClip>>& clips,
                                std::vector<std::shared_ptr<CZoDrawingPad>>& pads,
                                const std::vector<CZoObjTypes::CZoObjPtr>& objects,
                                std::map<const CZoObj*, CZoObjTypes::CZoObjPtr>& sourceToCopy);

// ---- Template definitions ---------------------------------------------------

template <class TOwner, class TChild>
CZoObjTypes::CZoObjPtr TNewSomething<TOwner, TChild>::GetNewOrOwner(bool done) const
{
    if (done)
        return m_child;
    return std::dynamic_pointer_cast<CZoObj>(m_owner);
}

template <class TObject>
void TLibraryHolder<TObject>::AddToLibrary(const std::shared_ptr<CZoDocRoot>& root, bool add)
{
    for (const auto& object : m_held) {
        if (add) {
            EnterDocument(object, root);
            root->InsertEntry(0, object);
        } else {
            LeaveDocument(object);
            root->RemoveFromLibrary(object);
        }
    }
}

template <class TObject>
void TLibraryHolder<TObject>::DropPresent(const std::shared_ptr<CZoDocRoot>& root)
{
    for (int i = 0; i < root->GetEntryCount(); ++i) {
        const auto entry = root->GetEntry(i);
        for (auto it = m_held.begin(); it != m_held.end();)
            it = (*it == entry) ? m_held.erase(it) : it + 1;
    }
}

template <class TObject>
void TLibraryHolder<TObject>::Hold(const std::shared_ptr<TObject>& object)
{
    for (const auto& held : m_held)
        if (held == object)
            return;
    m_held.push_back(object);
}

template <class TOwner, class TChild>
TPasteSomething<TOwner, TChild>::TPasteSomething(const std::shared_ptr<TOwner>& owner,
                                                 const std::vector<CZoObjTypes::CZoObjPtr>& clipboard)
    : m_owner(owner), m_copies(std::make_shared<Copies>())
{
    for (const auto& object : clipboard) {
        if (!std::dynamic_pointer_cast<TChild>(object))
            continue;
        auto copy = std::dynamic_pointer_cast<TChild>(CreateCopyOfObj(object));
        m_copies->push_back(copy);
        if (!copy)
            continue;
        // Out of the document until do puts it in.
        LeaveDocument(copy);
        m_copyOf[object.get()] = copy;
    }
}

template <class TOwner, class TChild>
void TPasteSomething<TOwner, TChild>::PrepareLibraryObjects(const std::shared_ptr<CZoDocRoot>& root)
{
    const auto objects = CopiesAsObjects();
    CollectMovieClips(objects);
    CMovieClipHolder::DropPresent(root);
    CollectDrawingPads(objects);
    CDrawingPadHolder::DropPresent(root);
    CarryForeignLibraryObjects(CMovieClipHolder::m_held, CDrawingPadHolder::m_held, objects, m_copyOf);
}

template <class TChild>
void MakeCopyTitlesUnique(const std::vector<wxString>& existing, std::vector<std::shared_ptr<TChild>>& copies)
{
    wxArrayString taken;
    for (const auto& title : existing)
        taken.Add(title);
    wxArrayString added;
    for (const auto& copy : copies)
        added.Add(copy ? copy->GetString(NPropId::kTitle) : wxString());
    wxArrayString renamed = added;
    zowx::MakeNamesUnique(taken, renamed);
    for (std::size_t i = 0; i < copies.size(); ++i) {
        if (copies[i] && renamed[i] != added[i])
            copies[i]->SetString(NPropId::kTitle, renamed[i]);
    }
}
}  // namespace NZoCommand
