/*
 * Ties a movie's own pages to its library and keeps the settings that span both. Loading reads the
 * pages, the library and the variables in that order, then hands the root to the page owners it
 * has read. Searches and collections start with the root's pages and go on through the library's
 * clips and pads, passing one visited set along. Page ids come from a counter stored as a
 * property, which FixUpAfterLoad can raise after a load. The frame rate has two tags, and the
 * overridden getters and setters make them act as one value.
 */
#include "model/document/ZoDocRoot.h"

#include "model/document/ZoPage.h"
#include "model/document/ZoPageOwner.h"
#include "foundation/base/UiStrings.h"

#include <climits>
#include <cmath>

using namespace NPropId;

const CZoObjTypes::TagIdSet& CZoDocRoot::GetTagSet() const
{
    static const TagIdSet ids = ZoTagSet(
        PageOwnerTagSet(),
        {&kBackgroundColor, &kFrameRate, &kFrameRateInt, &kReadProtect, &kCompression, &kJpegQuality, &kSyncSound,
         &kLoadingPage, &kPublishPath, &kOutputHtml, &kTransparentBackground, &kDocFlag4018, &kFlashVersion,
         &kNextMovieClipNumber, &kNextPageId, &kNextDrawingPadNumber, &kNextFlipAnimationNumber});
    return ids;
}

void CZoDocRoot::GetEditableTags(TagIdSet& ids) const
{
    ids = GetTagSet();
    // The tags taken out here stay in GetTagSet, so they are still stored and read; they are only
    // left out of the editable list.
    ZoEraseTags(ids, {&kMaskOutside, &kNextPageId, &kNextMovieClipNumber, &kNextDrawingPadNumber,
                      &kNextFlipAnimationNumber});
}

CZoObjTypes::CZoObjPtr CZoDocRoot::GetEntry(int index) const
{
    if (index < 0 || index >= GetEntryCount())
        return nullptr;
    return (*m_library)[static_cast<size_t>(index)];
}

void CZoDocRoot::InsertEntry(int index, const CZoObjPtr& entry)
{
    // An index equal to the count appends. A null entry or an index outside 0 to the count changes
    // nothing.
    if (entry && index >= 0 && index <= GetEntryCount())
        m_library->insert(m_library->begin() + index, entry);
}

void CZoDocRoot::RemoveEntry(int index)
{
    if (index >= 0 && index < GetEntryCount())
        m_library->erase(m_library->begin() + index);
}

bool CZoDocRoot::RemoveFromLibrary(const CZoObjPtr& entry)
{
    for (size_t i = 0; i < m_library->size(); ++i) {
        if ((*m_library)[i] == entry) {
            m_library->erase(m_library->begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

void CZoDocRoot::RemoveLibraryObjects(const std::set<int>& indices)
{
    // Going down keeps the remaining indices valid: for 1 and 3, removing 1 first would move entry
    // 3 to 2. Indices out of range are ignored by RemoveEntry.
    for (auto it = indices.rbegin(); it != indices.rend(); ++it)
        RemoveEntry(*it);
}

void CZoDocRoot::InitAsNew()
{
    auto page = CZoPage::Create();
    page->SetString(kTitle, MakePageTitle(false));
    InsertPage(0, page);
    page->InitAsNew();
    NewPageId(page);
}

void CZoDocRoot::Serialize(CZoArchive& archive)
{
    // The pictures decode on worker threads while the rest is read.
    CZoArchive::CPictureDecoding pictures(archive);
    CZoPageOwner::Serialize(archive);
    if (archive.GetVersion() >= kVersionLibraryList) {
        ArchiveObjectList<CZoObj>(archive, *m_library);
    } else {
        // Before kVersionLibraryList the archive's list holds movie clips only, so it is read into
        // a list of that type and appended entry by entry.
        std::vector<std::shared_ptr<CZoMovieClip>> clips;
        ArchiveObjectList<CZoMovieClip>(archive, clips);
        for (const auto& clip : clips)
            AppendEntry(clip);
    }
    // Each library object is listed once, as each page is (see the pages).
    if (archive.IsLoading())
        for (const CZoObjPtr& entry : *m_library)
            archive.TakeAsMember(*entry);
    if (archive.GetVersion() >= kVersionRootVariables)
        IZoVariableOwner::SerializeList(archive);
    pictures.Finish();
    if (archive.IsLoading()) {
        m_loadedFromArchive = true;
        // Linking walks the pages and the library, so it has to wait until both are read.
        LinkChildrenToRoot();
    }
}

void CZoDocRoot::NewPageId(const CZoObjPtr& page)
{
    // The page gets the value from before the increment: with the counter at 5 it gets 5 and the
    // counter becomes 6. A null page still uses up an id.
    const int id = GetInt(kNextPageId);
    // The counter stops at the largest id instead of wrapping to negative ids.
    SetInt(kNextPageId, id == INT_MAX ? id : id + 1);
    if (page)
        page->SetInt(kPageId, id);
}

// Calls the function for each clip or pad until it returns true, which ends the walk. Entries of
// other classes are passed over.
template <class TFunction>
void CZoDocRoot::ForEachLibraryPageOwner(TFunction&& function) const
{
    for (int i = 0; i < GetEntryCount(); ++i) {
        const CZoObjPtr entry = GetEntry(i);
        if (auto clip = std::dynamic_pointer_cast<CZoMovieClip>(entry)) {
            if (function(*clip))
                return;
        } else if (auto pad = std::dynamic_pointer_cast<CZoDrawingPad>(entry)) {
            if (function(*pad))
                return;
        }
    }
}

void CZoDocRoot::FixUpAfterLoad()
{
    // Starting from the stored counter means it can rise but not fall: with the counter at 5 and
    // page ids 4 and 9 it becomes 10. Serialize does not call this method, so it is a separate
    // step after loading.
    int next = GetInt(kNextPageId);
    auto raise = [&next](const CZoPageOwner& owner) {
        for (int i = owner.GetPageCount() - 1; i >= 0; --i) {
            const int id = owner.GetPage(i)->GetInt(kPageId);
            next = std::max(next, id == INT_MAX ? id : id + 1);
        }
        // False keeps the walk going, since every owner has to be looked at.
        return false;
    };
    raise(*this);
    ForEachLibraryPageOwner(raise);
    SetInt(kNextPageId, next);
}

void CZoDocRoot::LinkChildrenToRoot()
{
    // GetSelf is empty until SetSelf has been called with a living shared pointer, and nothing is
    // linked then.
    const auto root = std::dynamic_pointer_cast<CZoDocRoot>(GetSelf());
    if (!root)
        return;
    SetDocRootOfPages(root);
    for (const CZoObjPtr& entry : *m_library) {
        if (auto clip = std::dynamic_pointer_cast<CZoMovieClip>(entry))
            clip->SetDocRoot(root);
        else if (auto pad = std::dynamic_pointer_cast<CZoDrawingPad>(entry))
            pad->SetDocRoot(root);
    }
}

namespace {

// Titles of the library entries that are of class T, in library order; these are what a new
// numbered title is compared with.
template <class T>
std::vector<wxString> TitlesOf(const CZoDocRoot::LibraryList& library)
{
    std::vector<wxString> titles;
    for (const auto& entry : library)
        if (dynamic_cast<const T*>(entry.get()))
            titles.push_back(entry->GetString(NPropId::kTitle));
    return titles;
}

} // namespace

wxString CZoDocRoot::MakeUniqueName() const
{
    return MakeNumberedTitle(UiStrings::kKindMovieClip, TitlesOf<CZoMovieClip>(*m_library));
}

wxString CZoDocRoot::MakeUniqueDrawingPadName() const
{
    return MakeNumberedTitle(UiStrings::kKindDrawingPad, TitlesOf<CZoDrawingPad>(*m_library));
}

// Uses the titles of all drawing pads, the same list as MakeUniqueDrawingPadName; only the kind
// word differs.
wxString CZoDocRoot::MakeUniqueFlipAnimationName() const
{
    return MakeNumberedTitle(UiStrings::kKindFlipAnimation, TitlesOf<CZoDrawingPad>(*m_library));
}

void CZoDocRoot::SetInt(const NPropId::TTag<int>& tag, int value)
{
    if (tag.GetId() != kFrameRateInt.GetId()) {
        CZoPageOwner::SetInt(tag, value);
        return;
    }
    // The int tag is never stored through this setter; its value goes to the double, and SetDouble
    // drops any older int.
    SetDouble(kFrameRate, value);
}

void CZoDocRoot::SetDouble(const NPropId::TTag<double>& tag, double value)
{
    if (tag.GetId() != kFrameRate.GetId()) {
        CZoPageOwner::SetDouble(tag, value);
        return;
    }
    // The base setter refuses such values too, but without this return the lines below would still
    // remove a stored int, and a file holding only that int would lose its rate.
    if (!std::isfinite(value))
        return;
    CZoPageOwner::SetDouble(kFrameRate, value);
    RemoveNumericValue(kFrameRateInt);
    LinkChildrenToRoot();
}

int CZoDocRoot::GetInt(const NPropId::TTag<int>& tag) const
{
    // The double wins when it is stored, and its fraction is cut off: 12.5 reads as 12.
    if (tag.GetId() == kFrameRateInt.GetId() && HasNumericValue(kFrameRate))
        return static_cast<int>(CZoPageOwner::GetDouble(kFrameRate));
    return CZoPageOwner::GetInt(tag);
}

double CZoDocRoot::GetDouble(const NPropId::TTag<double>& tag) const
{
    // The int is used only while no double is stored. With neither stored, the call below gives
    // the default of kFrameRate.
    if (tag.GetId() == kFrameRate.GetId() && !HasNumericValue(kFrameRate) && HasNumericValue(kFrameRateInt))
        return CZoPageOwner::GetInt(kFrameRateInt);
    return CZoPageOwner::GetDouble(tag);
}

int CZoDocRoot::GetTagAccess(int id) const
{
    if (id == kPageWidth.GetId() || id == kPageHeight.GetId())
        return NTagAccess::kShownReadOnly;
    if (id == kReadProtect.GetId() || id == kCompression.GetId() || id == kSyncSound.GetId())
        return GetInt(kFlashVersion) < 70 ? NTagAccess::kShownReadOnly : NTagAccess::kShownEditable;
    return NTagAccess::kShownEditable;
}

bool CZoDocRoot::UsesMovieClip(const std::shared_ptr<const CZoMovieClip>& clip, ZoHolderVisitSet& visited) const
{
    bool used = CZoPageOwner::UsesMovieClip(clip, visited);
    if (!used)
        ForEachLibraryPageOwner([&](const CZoPageOwner& owner) {
            const IZoMovieClipHolder& holder = owner;
            // Assigns and returns in one step: the result is kept for the caller, and the first
            // hit stops the walk.
            return used = holder.UsesMovieClip(clip, visited);
        });
    return used;
}

void CZoDocRoot::CollectMovieClips(ZoMovieClipSet& out, ZoHolderVisitSet& visited) const
{
    CZoPageOwner::CollectMovieClips(out, visited);
    ForEachLibraryPageOwner([&](const CZoPageOwner& owner) {
        static_cast<const IZoMovieClipHolder&>(owner).CollectMovieClips(out, visited);
        // Unlike the search, collecting must reach every owner, so this never stops the walk.
        return false;
    });
}

bool CZoDocRoot::UsesDrawingPad(const std::shared_ptr<const CZoDrawingPad>& pad, ZoHolderVisitSet& visited) const
{
    bool used = CZoPageOwner::UsesDrawingPad(pad, visited);
    // The library is walked only when the root's own pages do not use the pad.
    if (!used)
        ForEachLibraryPageOwner([&](const CZoPageOwner& owner) {
            const IZoDrawingPadHolder& holder = owner;
            return used = holder.UsesDrawingPad(pad, visited);
        });
    return used;
}

void CZoDocRoot::CollectDrawingPads(ZoDrawingPadSet& out, ZoHolderVisitSet& visited) const
{
    CZoPageOwner::CollectDrawingPads(out, visited);
    ForEachLibraryPageOwner([&](const CZoPageOwner& owner) {
        static_cast<const IZoDrawingPadHolder&>(owner).CollectDrawingPads(out, visited);
        return false;
    });
}
