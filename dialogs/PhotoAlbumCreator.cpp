/*
 * Turns copies of a template's pages into a document filled with photos. Create wraps the photo
 * list in a CPhotoSource; BuildAlbum loads the template, takes its pattern pages out and puts
 * filled copies in. A slide show places all photos on one page, started one after another. An
 * album gets index pages from the first pattern and photo pages from the second, in two passes
 * over the files, and its buttons are wired last because their target pages must exist. Bad files
 * from both passes end up in one source, which Create reads for its closing message.
 */
#include "dialogs/PhotoAlbumCreator.h"

#include "view/ViewDialogs.h"
#include "foundation/base/BoundedRead.h"
#include "foundation/base/FileNames.h"
#include "foundation/base/PictureFiles.h"
#include "foundation/base/Format.h"
#include "foundation/base/UiStrings.h"
#include "commands/ZoFlashDocument.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoScriptObjects.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoScriptUnitRecords.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <vector>

namespace
{
// Click triggers and page actions of the album's links.
constexpr int kTriggerClick = NScriptUnitObj::kTriggerMouseClick2;
constexpr int kActionGotoPage = NScriptUnitObj::kActionGotoPage;
constexpr int kActionMovePage = NScriptUnitObj::kActionMovePage;
// The most photo names the closing message lists before "...".
constexpr size_t kMaxNamesShown = 20;

const wxString kFailedToCreate = wxT("Failed to create digital camera album.");
const wxString kUnreadableFormat = wxT("These photos could not be read and were left out:\n%1%");

size_t g_peakPixels = 0;

bool TitleStarts(const CZoItem& item, const wxString& marker)
{
    return item.GetString(NPropId::kTitle).StartsWith(marker);
}

wxSize BoxOf(const CZoItem& item)
{
    return wxSize(static_cast<int>(item.GetDouble(NPropId::kWidth)),
                  static_cast<int>(item.GetDouble(NPropId::kHeight)));
}

// Jumps address a page by its id, so two copies of one pattern must not share one. Null when the
// page could not be copied.
std::shared_ptr<CZoPage> CopyWithNewId(const std::shared_ptr<CZoDocRoot>& root, const std::shared_ptr<CZoPage>& page)
{
    auto copy = CreateCopyOfPage(page);
    if (copy)
        root->NewPageId(copy);
    return copy;
}

// Items let go of their resources while they still belong to the page, then leave it. The list is
// separate from the page's own, so removing cannot disturb the loop.
void RemoveItems(CZoPage& page, const std::vector<std::shared_ptr<CZoItem>>& items)
{
    for (const auto& item : items) {
        item->DetachResources();
        page.RemoveItemObject(item);
    }
}

// A click on the item goes to the page at the index, or moves by a step.
void AddPageJumpUnit(int action, int number, CZoItem& item)
{
    auto* owner = dynamic_cast<IZoScriptUnitOwner*>(&item);
    if (!owner)
        return;
    auto unit = CZoScriptUnit::Create();
    unit->SetInt(NPropId::kTriggerKind, kTriggerClick);
    unit->SetInt(NPropId::kActionKind, action);
    // A page id for kActionGotoPage, a signed step for kActionMovePage.
    unit->SetInt(NPropId::kActionNumber, number);
    owner->InsertAt(owner->GetCount(), unit);
}

void AddJumpToPage(const CZoDocRoot& root, int index, CZoItem& item)
{
    // The index is turned into the page's id, so the pages must already be in the root; 0 when
    // none has that index.
    const auto page = root.GetPage(index);
    AddPageJumpUnit(kActionGotoPage, page ? page->GetInt(NPropId::kPageId) : 0, item);
}

// ---- slide show

struct SSlidePattern
{
    std::vector<std::shared_ptr<CZoItem>> placeholders, masks, removed;
    int imageInterval = 0;
    int maskInterval = 0;
};

// Walks from the last item to the first, so the placeholder with the highest index takes the first
// photo. Image markers count only on image items and mask markers only on other items; with two
// interval items of a kind, the one at the lower index wins.
SSlidePattern ScanSlidePattern(const CZoPage& page)
{
    SSlidePattern pattern;
    for (int i = page.GetItemCount() - 1; i >= 0; --i) {
        const auto item = page.GetItem(i);
        const bool image = dynamic_cast<CZoImageItem*>(item.get()) != nullptr;
        if (image && TitleStarts(*item, UiStrings::kAlbumMarkerImageInterval)) {
            pattern.imageInterval = item->GetInt(NPropId::kFrameCount);
        } else if (image && TitleStarts(*item, UiStrings::kAlbumMarkerImage)) {
            pattern.placeholders.push_back(item);
        } else if (!image && TitleStarts(*item, UiStrings::kAlbumMarkerMaskInterval)) {
            pattern.maskInterval = item->GetInt(NPropId::kFrameCount);
        } else if (!image && TitleStarts(*item, UiStrings::kAlbumMarkerMask)) {
            pattern.masks.push_back(item);
        } else {
            continue;
        }
        pattern.removed.push_back(item);
    }
    // Masks without an interval of their own change in step with the photos.
    if (!pattern.masks.empty() && pattern.maskInterval == 0)
        pattern.maskInterval = pattern.imageInterval;
    return pattern;
}

// Copies the placeholders in turn, each copy starting one interval later than the one before.
// Returns the index after the new page, so 0 can only mean failure.
int BuildSlideshowPage(CDigiCamAlbumCreator::CPhotoSource& photos, int k, const std::shared_ptr<CZoDocRoot>& root,
                       const std::shared_ptr<CZoPage>& pattern)
{
    const auto page = CopyWithNewId(root, pattern);
    if (!page)
        return 0;
    const SSlidePattern slides = ScanSlidePattern(*page);
    if (slides.placeholders.empty())
        return 0;
    int lastEnd = 0;
    // HasMore can be true when only unreadable files remain, hence the second test on the photo
    // itself.
    for (size_t n = 0; photos.HasMore();) {
        // With two placeholders the photos use them 0, 1, 0, 1 and so on; with an interval of 30
        // they start at frames 0, 30, 60, 90.
        const auto& placeholder = slides.placeholders[n % slides.placeholders.size()];
        const wxImage photo = photos.NextFitted(BoxOf(*placeholder));
        if (!photo.IsOk())
            break;
        const int start = static_cast<int>(n) * slides.imageInterval;
        auto copy = std::dynamic_pointer_cast<CZoImageItem>(CreateCopyOfItem(placeholder));
        copy->SetStartFrame(start);
        copy->SetImage(photo);
        ScaleItemsToFit(*copy, photo.GetHeight(), photo.GetWidth());
        // Both go in at index 0, so each mask ends up just before its photo, and newer pairs
        // before older ones. The pattern holds pointers, not indexes, so these insertions do not
        // upset it.
        page->InsertItem(0, copy);
        lastEnd = std::max(lastEnd, copy->GetEndFrame());
        if (!slides.masks.empty()) {
            auto mask = CreateCopyOfItem(slides.masks[n % slides.masks.size()]);
            mask->SetStartFrame(static_cast<int>(n) * slides.maskInterval);
            page->InsertItem(0, mask);
            lastEnd = std::max(lastEnd, mask->GetEndFrame());
        }
        ++n;
    }
    page->AttachResources();
    // Only now, since each round of the loop copied from these originals.
    RemoveItems(*page, slides.removed);
    // The page lasts until the last photo has had its time.
    if (page->GetInt(NPropId::kFrameCount) < lastEnd)
        page->SetInt(NPropId::kFrameCount, NPropId::kFrameCount.Clamp(lastEnd));
    root->InsertPage(k, page);
    return k + 1;
}

// Stretches everything but photos and masks over the whole page, whose length is final only after
// BuildSlideshowPage. The copies are recognised by the marker titles of their placeholders.
void ExtendSlideshowItems(const CZoDocRoot& root)
{
    const auto page = root.GetPage(0);
    if (!page)
        return;
    const int frames = page->GetFrameCount();
    for (int i = 0; i < page->GetItemCount(); ++i) {
        const auto item = page->GetItem(i);
        if (!TitleStarts(*item, UiStrings::kAlbumMarkerImage) && !TitleStarts(*item, UiStrings::kAlbumMarkerMask))
            item->SetInt(NPropId::kFrameCount, frames);
    }
}

// ---- album

// Fills the placeholders of copies of the pattern, page after page, while
// photos remain; the next page index, 0 when the pattern has no placeholder.
int BuildAlbumPages(CDigiCamAlbumCreator::CPhotoSource& photos, int k, const std::shared_ptr<CZoDocRoot>& root,
                    const std::shared_ptr<CZoPage>& pattern)
{
    // Counts over all pages, so zero means no photo has been placed yet, while a later empty page
    // just ends the loop. Ten photos on a pattern with four placeholders fill 4, 4 and 2, and k =
    // 0 comes back as 3.
    int placed = 0;
    do {
        const auto page = CopyWithNewId(root, pattern);
        if (!page)
            return 0;
        int onPage = 0;
        // Backward, as ApplyPageButtons walks too: the n-th photo placed and the n-th link must
        // meet on the same item.
        for (int i = page->GetItemCount() - 1; i >= 0; --i) {
            const auto item = std::dynamic_pointer_cast<CZoImageItem>(page->GetItem(i));
            if (!item || !TitleStarts(*item, UiStrings::kAlbumMarkerImage) || !photos.HasMore())
                continue;
            const wxImage photo = photos.NextFitted(BoxOf(*item));
            if (!photo.IsOk())
                continue;
            item->SetImage(photo);
            ++onPage;
        }
        placed += onPage;
        if (placed == 0)
            return 0;
        // Photos that were left could all have been unreadable: no page of
        // template pictures only.
        if (onPage == 0)
            break;
        page->AttachResources();
        root->InsertPage(k++, page);
    } while (photos.HasMore());
    return k;
}

// Wires the buttons by page position, index pages first and photo pages after them. With 3 index
// pages and 10 photo pages, Next is dropped on pages 2 and 12 and Prev on pages 0 and 3, so
// stepping stays within one group.
void ApplyPageButtons(int indexPages, int photoCount, CZoDocRoot& root)
{
    int link = 0;
    const int pages = root.GetPageCount();
    for (int c = 0; c < pages; ++c) {
        const auto page = root.GetPage(c);
        std::vector<std::shared_ptr<CZoItem>> removed;
        for (int i = page->GetItemCount() - 1; i >= 0; --i) {
            const auto item = page->GetItem(i);
            if (TitleStarts(*item, UiStrings::kAlbumMarkerNext)) {
                if (c + 1 == indexPages || c + 1 == pages)
                    removed.push_back(item);
                else
                    AddPageJumpUnit(kActionMovePage, 1, *item);
            } else if (TitleStarts(*item, UiStrings::kAlbumMarkerPrev)) {
                if (c == 0 || c == indexPages)
                    removed.push_back(item);
                else
                    AddPageJumpUnit(kActionMovePage, -1, *item);
            } else if (TitleStarts(*item, UiStrings::kAlbumMarkerTop)) {
                if (c == 0)
                    removed.push_back(item);
                else
                    AddJumpToPage(root, 0, *item);
            } else if (TitleStarts(*item, UiStrings::kAlbumMarkerImage) && c < indexPages && link < photoCount) {
                // Counts on one photo for each photo page: with 3 index pages, the first thumbnail
                // goes to page 3 and the tenth to page 12.
                AddJumpToPage(root, indexPages + link, *item);
                ++link;
            }
        }
        RemoveItems(*page, removed);
    }
}

// The opened flag tells a file that would not open, which gets a message naming it, from one that
// opened but did not load, which ends in BuildAlbum's general failure message.
std::shared_ptr<CZoDocRoot> LoadTemplate(const wxString& path, bool& opened)
{
    opened = false;
    wxLogNull quiet;
    wxFileInputStream in(path);
    if (!in.IsOk())
        return nullptr;
    opened = true;
    // Read as a document is, then repaired for use.
    CZoFlashDocument document;
    if (!document.LoadFromStream(in))
        return nullptr;
    return document.GetDocRoot();
}

void TellUnreadable(const wxArrayString& unreadable)
{
    if (unreadable.empty())
        return;
    wxString names;
    for (size_t i = 0; i < unreadable.size() && i < kMaxNamesShown; ++i)
        names += zowx::ShownFileName(wxFileName(unreadable[i]).GetFullName()) + "\n";
    if (unreadable.size() > kMaxNamesShown)
        names += "...\n";
    GetViewDialogs().ShowMessage(zolib::FormatText(kUnreadableFormat, names), wxOK | wxICON_WARNING);
}
}  // namespace

// ---- CPhotoSource

wxImage CDigiCamAlbumCreator::CPhotoSource::NextFitted(const wxSize& box)
{
    while (m_next < m_paths.size()) {
        // The cursor moves before the file is read, so a bad file is passed once and not tried
        // again.
        const wxString& path = m_paths[m_next++];
        const wxImage photo = zowx::LoadPictureFile(path).image;
        if (!photo.IsOk() || photo.GetWidth() < 1 || photo.GetHeight() < 1) {
            AddUnreadable(path);
            continue;
        }
        g_peakPixels = std::max(g_peakPixels, static_cast<size_t>(photo.GetWidth()) * photo.GetHeight());
        m_read.Add(path);
        const wxSize fitted = FitIntoBox(photo.GetSize(), box);
        // The full picture goes as soon as its fitted copy is made.
        return photo.Scale(fitted.GetWidth(), fitted.GetHeight(), wxIMAGE_QUALITY_BILINEAR);
    }
    return wxImage();
}

void CDigiCamAlbumCreator::CPhotoSource::AddUnreadable(const wxString& path)
{
    // Names a file once, even if the list holds it twice or both passes report it.
    if (m_unreadable.Index(path) == wxNOT_FOUND)
        m_unreadable.Add(path);
}

size_t CDigiCamAlbumCreator::CPhotoSource::GetPeakPixels()
{
    return g_peakPixels;
}

void CDigiCamAlbumCreator::CPhotoSource::ResetPeakPixels()
{
    g_peakPixels = 0;
}

// ---- CDigiCamAlbumCreator

const wxString& CDigiCamAlbumCreator::KindAlbum()
{
    return UiStrings::kAlbumKindAlbum;
}

const wxString& CDigiCamAlbumCreator::KindSlideShow()
{
    return UiStrings::kAlbumKindSlideShow;
}

wxSize CDigiCamAlbumCreator::FitIntoBox(const wxSize& photo, const wxSize& box)
{
    // A side below 1 leaves no ratio to keep, so the box itself is used, raised to at least 1 x 1.
    if (photo.GetHeight() < 1 || photo.GetWidth() < 1 || box.GetWidth() < 1 || box.GetHeight() < 1)
        return wxSize(std::max(1, box.GetWidth()), std::max(1, box.GetHeight()));
    // 64-bit products: camera pictures times template boxes overflow int.
    long long w = static_cast<long long>(photo.GetWidth()) * box.GetHeight() / photo.GetHeight();
    long long h = box.GetHeight();
    // The height is fitted first, then the width if that came out too wide. 4000 x 3000 in 200 x
    // 200 gives w = 266, so h = 200 * 200 / 266 = 150 and the result is 200 x 150; 3000 x 4000
    // stays at 150 x 200.
    if (w > box.GetWidth()) {
        h = static_cast<long long>(box.GetHeight()) * box.GetWidth() / w;
        w = box.GetWidth();
    }
    // A very flat photo would round to nothing: 10000 x 10 in 100 x 100 gives h = 0, raised to 1.
    return wxSize(static_cast<int>(std::max(1LL, w)), static_cast<int>(std::max(1LL, h)));
}

std::shared_ptr<CZoDocRoot> CDigiCamAlbumCreator::Create(const wxString& templatePath, const wxArrayString& photos,
                                                         const wxString& kind)
{
    // Keeps a reference to photos, not a copy, so the list must outlive it.
    CPhotoSource source(photos);
    const std::shared_ptr<CZoDocRoot> root = BuildAlbum(kind, source, templatePath);
    TellUnreadable(source.GetUnreadable());
    return root;
}

std::shared_ptr<CZoDocRoot> CDigiCamAlbumCreator::BuildAlbum(const wxString& kind, CPhotoSource& photos,
                                                             const wxString& templatePath)
{
    wxBusyCursor busy;
    bool opened = false;
    const std::shared_ptr<CZoDocRoot> root = LoadTemplate(templatePath, opened);
    if (!opened) {
        // Which template, and why when the system tells.
        const wxString reason = zowx::CheckReadableFile(templatePath);
        GetViewDialogs().ShowMessage(zolib::FormatText(UiStrings::kMsgWithFileNameFormat,
                                                       reason.empty() ? UiStrings::kMsgLoadFileFailed
                                                                      : UiStrings::kMsgLoadFileFailed + "\n" + reason,
                                                       zowx::ShownFileName(templatePath)),
                                     wxOK | wxICON_WARNING);
        return nullptr;
    }
    // The shared pointers keep the pattern pages alive after they are removed from the root below.
    const auto first = root ? root->GetPage(0) : nullptr;
    const auto second = root ? root->GetPage(1) : nullptr;
    const bool slideShow = kind == KindSlideShow();
    bool built = first && (slideShow || second);
    if (built && slideShow) {
        root->RemovePage(0);
        built = BuildSlideshowPage(photos, 0, root, first) != 0;
        if (built)
            ExtendSlideshowItems(*root);
    } else if (built) {
        // Page 1 goes first, since removing page 0 would move it to index 0.
        root->RemovePage(1);
        root->RemovePage(0);
        const int indexPages = BuildAlbumPages(photos, 0, root, first);
        // The photo pages show the photos that read for the index.
        CPhotoSource again(photos.GetRead());
        built = indexPages != 0 && BuildAlbumPages(again, indexPages, root, second) != 0;
        // A file can read for the index and fail in the second pass; it is added here so that the
        // closing message names it.
        for (const wxString& path : again.GetUnreadable())
            photos.AddUnreadable(path);
        if (built)
            ApplyPageButtons(indexPages, static_cast<int>(again.GetRead().size()), *root);
    }
    // Nothing read is no album, and the closing message says why.
    if (photos.GetRead().empty() && !photos.GetUnreadable().empty())
        return nullptr;
    if (!built) {
        GetViewDialogs().ShowMessage(kFailedToCreate, wxOK | wxICON_WARNING);
        return nullptr;
    }
    root->LinkChildrenToRoot();
    return root;
}
