/*
 * Turns a tool id into a cursor in two steps: MakeToolCursorImage picks a picture and stores its
 * hot spot as image options, and MakeToolCursor builds the cursor from it and keeps it in a map.
 * The first step needs no GUI, the second does.
 */
#include "view/ToolCursors.h"

#include "view/ViewOptions.h"
#include "foundation/base/EmbeddedImages.h"

#include <wx/app.h>

#include <map>

namespace
{

// Pictures of GetCanvasCursorImages.
constexpr int kCrossPicture = 0;
constexpr int kPenPicture = 1;
constexpr int kPencilPicture = 5;
constexpr int kBucketPicture = 6;
constexpr int kEyedropperPicture = 7;
constexpr int kCentre = -1;

struct SToolCursor
{
    int tool;
    int picture;
    int hotX;  // kCentre: the middle of the picture
    int hotY;
};

constexpr SToolCursor kToolCursors[] = {
    {NViewTool::kPencil, kPencilPicture, 1, 13},
    {NViewTool::kPen, kPenPicture, 6, 0},
    {NViewTool::kPaintBucket, kBucketPicture, 1, 9},
    {NViewTool::kEyedropper, kEyedropperPicture, 2, 12},
};

bool KeepsDefaultCursor(int toolId)
{
    return toolId == NViewTool::kSelect || toolId == NViewTool::kText || toolId == NViewTool::kDirectSelect ||
           toolId == NViewTool::kConvertAnchorPoint;
}

}  // namespace

wxImage MakeToolCursorImage(int toolId)
{
    if (KeepsDefaultCursor(toolId))
        return wxImage();
    // A tool without a table entry keeps this start value, the cross with its hot spot in the
    // middle.
    SToolCursor cursor{toolId, kCrossPicture, kCentre, kCentre};
    for (const SToolCursor& entry : kToolCursors)
        if (entry.tool == toolId)
            cursor = entry;
    wxImage image = GetCanvasCursorImages(static_cast<unsigned>(cursor.picture));
    if (!image.IsOk())
        return image;
    // A picture 32 pixels wide gets a centred hot spot at 16.
    const int x = cursor.hotX == kCentre ? image.GetWidth() / 2 : cursor.hotX;
    const int y = cursor.hotY == kCentre ? image.GetHeight() / 2 : cursor.hotY;
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, x);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, y);
    return image;
}

const wxCursor& MakeToolCursor(int toolId)
{
    // A cursor belongs to a display; without the GUI every tool keeps the
    // default one.
    if (!wxTheApp || !wxTheApp->IsGUI())
        return wxNullCursor;
    // References into a std::map survive later insertions, so cursors handed out earlier stay
    // valid.
    static std::map<int, wxCursor> made;
    const auto found = made.find(toolId);
    if (found != made.end())
        return found->second;
    const wxImage image = MakeToolCursorImage(toolId);
    // The null cursor is stored as well, so a tool without a picture is looked up just once.
    return made.emplace(toolId, image.IsOk() ? wxCursor(image) : wxNullCursor).first->second;
}
