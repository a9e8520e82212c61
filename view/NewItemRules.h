#pragma once
// The rules of new items and new containers made from the view: their life
// time on the timeline, their default place and size, the shape of each shape
// command, the length of a new sound, the kind of a background picture file,
// and the largest picture a document can keep.
#include "model/core/ZoObjTypes.h"

#include <wx/image.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

class CZoDocRoot;
class CZoItem;
class CZoPage;

// Frames of a new item with no length of its own: a drawing pad's or flip
// animation's frames per exposure; on an automatic page its length when it
// holds anything but sounds, else 60; otherwise the page's length.
int GetNewItemFrameCount(const CZoObjTypes::CZoObjPtr& pageOwner, const CZoPage& page);
// Start frame 0 and the frame count above.
void InitNewItemLifeTime(const CZoObjTypes::CZoObjPtr& pageOwner, const CZoPage& page, CZoItem& item);

// Centred at a fifth of the page, at its natural size when it has one, else
// a fifth of the page (at least 10 pixels a side).
void ApplyDefaultPlacement(const std::pair<int, int>& pageSize, CZoItem& item);

// The shape of a shape command (rectangle, circle, polygon, star, line);
// empty for any other id.
std::shared_ptr<CZoItem> CreateShapeItemOfCommand(int commandId);

// Frames of a sound of the length in seconds at the document's rate; the
// rate counts in whole frames.
int GetSoundFrameCount(double frameRate, double seconds);

// The background kinds of picture files: the name without folder and
// extension ends in ".t" (tiled) or ".f" (fitted), else a plain picture.
namespace NBackgroundKind
{
constexpr int kFitted = 1;
constexpr int kPlain = 2;
constexpr int kTiled = 3;
}  // namespace NBackgroundKind
int GetBackgroundKindOfFile(const wxString& path);

// A picture larger than a document can save (each side and the pixel count
// are limited): the message to show; nothing for a picture that fits.
std::optional<wxString> CheckPictureFitsDocument(int width, int height);
std::optional<wxString> CheckPictureFitsDocument(const wxImage& image);
// A sound or video file of more bytes than a document can save: the message
// to show, with the limit; nothing for one that fits.
std::optional<wxString> CheckMediaFitsDocument(std::uint64_t bytes);
// Adding `added` pages to a list of `pages` when the list could no longer be
// saved: the message to show, with the limit; nothing when they fit.
std::optional<wxString> CheckPagesFitDocument(std::size_t pages, std::size_t added);

// The document's target player: 90, 80, 70, 21, 20 or 11. A stored 0 to 5 is
// a position in that list; anything else reads as 80.
int GetTargetPlayerCode(const CZoDocRoot& root);
