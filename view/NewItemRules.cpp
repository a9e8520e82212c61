/*
 * Decides the values a new item starts with and whether new content can still be saved. The
 * life-time and placement functions write into the item passed in; the others only compute an
 * answer from their arguments, and no state is kept between calls. The checks take their limits
 * from CZoArchive, so content can be turned away when it is added, and they answer an empty
 * optional for what fits.
 */
#include "view/NewItemRules.h"

#include "foundation/base/Format.h"
#include "foundation/base/PictureFiles.h"
#include "foundation/base/CommandIds.h"
#include "model/archive/Archive.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoPageOwner.h"
#include "model/items/ZoItemClasses.h"

#include <wx/filename.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{

constexpr int kFramesOfItemOnEmptyPage = 60;
constexpr double kPlacementFraction = 0.2;
constexpr double kSmallestSide = 10.0;

// The archive refuses pictures beyond these, and so every later save would fail.
const wchar_t* const kPictureTooLargeFormat =
    L"The picture is too large: a side may have at most %1% pixels and the whole picture at most %2% pixels.";
// The archive stores a sound's or video's bytes as one block and a page list
// of at most so many pages; beyond these every later save would fail.
const wchar_t* const kMediaTooLargeFormat =
    L"The file is too large: a sound or video in a document may have at most %1% bytes (%2% MB).";
const wchar_t* const kTooManyPagesFormat = L"No more pages can be added here: a page list holds at most %1% pages.";

}  // namespace

int GetNewItemFrameCount(const CZoObjTypes::CZoObjPtr& pageOwner, const CZoPage& page)
{
    // The order matters: a drawing pad's exposure length wins over anything the page says. A null
    // owner fails the cast and falls through to the page.
    if (dynamic_cast<const CZoDrawingPad*>(pageOwner.get()))
        return pageOwner->GetInt(NPropId::kFramesPerExposure);
    if (page.IsFrameCountAutomatic() && page.CountNonSoundItems() == 0)
        return kFramesOfItemOnEmptyPage;
    return page.GetFrameCount();
}

void InitNewItemLifeTime(const CZoObjTypes::CZoObjPtr& pageOwner, const CZoPage& page, CZoItem& item)
{
    item.SetStartFrame(0);
    item.SetFrameCount(GetNewItemFrameCount(pageOwner, page));
}

void ApplyDefaultPlacement(const std::pair<int, int>& pageSize, CZoItem& item)
{
    auto* geometry = dynamic_cast<IZoGeometry*>(&item);
    if (!geometry)
        return;
    const double w = pageSize.first;
    const double h = pageSize.second;
    // A page of 550 by 400 puts the centre at (110, 80) and makes an item without an original size
    // 110 by 80. On a page 40 wide the fifth is only 8, so that side is raised to 10.
    geometry->SetCenter(IZoGeometry::TPoint(kPlacementFraction * w, kPlacementFraction * h));
    if (geometry->HasOriginalSize())
        geometry->SetSize(geometry->GetOriginalSize());
    else
        geometry->SetSize(IZoGeometry::TPoint(std::max(kSmallestSide, kPlacementFraction * w),
                                              std::max(kSmallestSide, kPlacementFraction * h)));
}

std::shared_ptr<CZoItem> CreateShapeItemOfCommand(int commandId)
{
    switch (commandId) {
    case ID_ADD_RECTANGLE:
        return CZoRectItem::Create();
    case ID_ADD_CIRCLE:
        return CZoOvalItem::Create();
    case ID_ADD_POLYGON:
        return CZoRegPolygonItem::Create();
    case ID_ADD_STAR:
        return CZoStarPolygonItem::Create();
    case ID_ADD_LINE:
        return CZoStraightItem::Create();
    default:
        return nullptr;
    }
}

int GetSoundFrameCount(double frameRate, double seconds)
{
    // The rate is cut to whole frames first: 12.5 frames a second for 2.5 seconds give 12 * 2.5 =
    // 30 frames, not 31. A sound shorter than one frame gives 0.
    return static_cast<int>(std::trunc(std::trunc(frameRate) * seconds));
}

int GetBackgroundKindOfFile(const wxString& path)
{
    // GetName drops only the last extension, so Sky.T.png leaves Sky.T, which in lower case ends
    // in .t and is tiled.
    const wxString name = wxFileName(path).GetName().Lower();
    if (name.EndsWith(".t"))
        return NBackgroundKind::kTiled;
    if (name.EndsWith(".f"))
        return NBackgroundKind::kFitted;
    return NBackgroundKind::kPlain;
}

// The picture loader refuses, before decoding, what the document could not store.
static_assert(zowx::kMaxPictureSide == CZoArchive::kMaxImageSide &&
                  zowx::kMaxPicturePixels == CZoArchive::kMaxImagePixels,
              "the picture loader's limits are the document's");

std::optional<wxString> CheckPictureFitsDocument(int width, int height)
{
    // Negative sizes count as 0 and so pass. The sides are tested before the product, and 64 bits
    // keep w * h from overflowing for two int sides.
    const std::uint64_t w = width > 0 ? static_cast<std::uint64_t>(width) : 0;
    const std::uint64_t h = height > 0 ? static_cast<std::uint64_t>(height) : 0;
    if (w <= CZoArchive::kMaxImageSide && h <= CZoArchive::kMaxImageSide && w * h <= CZoArchive::kMaxImagePixels)
        return std::nullopt;
    return zolib::FormatText(kPictureTooLargeFormat, static_cast<int>(CZoArchive::kMaxImageSide),
                             static_cast<long long>(CZoArchive::kMaxImagePixels));
}

std::optional<wxString> CheckPictureFitsDocument(const wxImage& image)
{
    // An image that is not OK also gives no message, so an empty answer does not prove that the
    // picture loaded.
    return image.IsOk() ? CheckPictureFitsDocument(image.GetWidth(), image.GetHeight()) : std::nullopt;
}

std::optional<wxString> CheckMediaFitsDocument(std::uint64_t bytes)
{
    // A size equal to the limit still fits. The shift by 20 turns bytes into whole megabytes of
    // 1048576 bytes for the message.
    if (bytes <= CZoArchive::kMaxContainerCount)
        return std::nullopt;
    return zolib::FormatText(kMediaTooLargeFormat, static_cast<long long>(CZoArchive::kMaxContainerCount),
                             static_cast<long long>(CZoArchive::kMaxContainerCount >> 20));
}

std::optional<wxString> CheckPagesFitDocument(std::size_t pages, std::size_t added)
{
    if (pages + added <= CZoArchive::kMaxObjectListCount)
        return std::nullopt;
    return zolib::FormatText(kTooManyPagesFormat, static_cast<long long>(CZoArchive::kMaxObjectListCount));
}

int GetTargetPlayerCode(const CZoDocRoot& root)
{
    static const int kCodes[] = {90, 80, 70, 21, 20, 11};
    constexpr int kDefaultCode = 80;
    const int stored = root.GetInt(NPropId::kFlashVersion);
    // Positions are tried before codes; the two cannot clash, because the smallest code, 11, lies
    // above the last position, 5. So 3 gives 21, 70 gives 70 and 9 gives 80.
    if (stored >= 0 && stored < static_cast<int>(std::size(kCodes)))
        return kCodes[stored];
    for (int code : kCodes)
        if (stored == code)
            return code;
    return kDefaultCode;
}
