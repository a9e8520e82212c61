// Pictures stand on the real stage window where the page puts them: a picture
// of one-pixel cells placed at whole page points, at its own size and at
// twice it, at 100 % and 200 %, shows each of its pixels on the screen pixels
// that the page point covers, not one pixel beside them or blurred between
// two; enlarged, its edge pixels blend with the page beyond it. A black square with whole-point edges shows where the page lies.
#include "stage/MainCanvas.h"

#include "StageTestSupport.h"
#include "commands/ZoFlashDocument.h"
#include "foundation/base/CommandIds.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "model/props/PropSchema.h"
#include "scene3d/Camera.h"
#include "tests/support/require_tool.h"

#include <wx/glcanvas.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

using namespace stage_test;
using zowx::geom::CPointF;

namespace
{

const int kTolerance = 16;

// Red and blue one-pixel checks with a green first column and a yellow first
// row, so that a shift in either direction shows.
wxImage Cells(int width, int height)
{
    wxImage picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (y == 0)
                picture.SetRGB(x, y, 240, 240, 0);
            else if (x == 0)
                picture.SetRGB(x, y, 0, 200, 0);
            else if ((x + y) % 2)
                picture.SetRGB(x, y, 230, 20, 20);
            else
                picture.SetRGB(x, y, 20, 20, 230);
        }
    return picture;
}

class StagePictureTest : public CEnlargedStageTest
{
protected:
    std::shared_ptr<CZoPage> Page() { return dynamic_cast<CZoFlashDocument*>(m_doc)->GetDocRoot()->GetPage(0); }
    void AddBlackSquare(double left, double top, double side)
    {
        auto rect = CZoRectItem::Create();
        rect->SetCenter(CPointF(left + side / 2, top + side / 2));
        rect->SetSize(CPointF(side, side));
        rect->SetDouble(NPropId::kEdgeWidth, 0);
        rect->SetSingleColor(static_cast<int>(0xFF000000u));
        Page()->AppendItem(rect);
    }
    void AddPicture(const wxImage& picture, double left, double top, int scale)
    {
        auto item = CZoImageItem::Create();
        item->SetImage(picture);
        const CPointF size(picture.GetWidth() * scale, picture.GetHeight() * scale);
        item->SetSize(size);
        item->SetCenter(CPointF(left + size.x / 2, top + size.y / 2));
        Page()->AppendItem(item);
    }
    // The stage's window as the screen shows it.
    wxImage Screen() { return StageOnScreen(wxString::Format("stage_picture_%d.png", int(Stage()->GetZoom() * 100))); }
};

bool Dark(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) < 40 && image.GetGreen(x, y) < 40 && image.GetBlue(x, y) < 40;
}

// The screen pixel of the black square's top left corner: the first dark
// pixel of the row through its middle, and of the column through its middle.
wxPoint CornerOfSquare(const wxImage& screen, wxPoint inside)
{
    int x = inside.x, y = inside.y;
    while (x > 0 && Dark(screen, x - 1, inside.y))
        --x;
    while (y > 0 && Dark(screen, inside.x, y - 1))
        --y;
    return wxPoint(x, y);
}

// The picture's colour channel seen at a screen pixel centre: at its own size
// the pixel beneath; enlarged, blended between the four nearest pixel centres
// as a smoothed bitmap is (the player's clipped bitmaps are smoothed too),
// the edge pixels blending with the white page beyond the picture, as the
// player's do.
double Sampled(const wxImage& picture, int channel, int pixelsPerCell, int sx, int sy)
{
    const double page = 255;
    const auto at = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= picture.GetWidth() || y >= picture.GetHeight())
            return page;
        return double(picture.GetData()[3 * (y * picture.GetWidth() + x) + channel]);
    };
    const double u = (sx + 0.5) / pixelsPerCell - 0.5, v = (sy + 0.5) / pixelsPerCell - 0.5;
    const int x0 = int(std::floor(u)), y0 = int(std::floor(v));
    const double fx = u - x0, fy = v - y0;
    return (1 - fy) * ((1 - fx) * at(x0, y0) + fx * at(x0 + 1, y0)) +
           fy * ((1 - fx) * at(x0, y0 + 1) + fx * at(x0 + 1, y0 + 1));
}

// How many of the picture's screen pixels differ from what the picture shows
// there by more than the tolerance, were it drawn shifted by (dx, dy).
int Misses(const wxImage& screen, const wxImage& picture, wxPoint origin, int pixelsPerCell, int dx, int dy,
           std::string* first = nullptr)
{
    int misses = 0;
    const int w = picture.GetWidth() * pixelsPerCell, h = picture.GetHeight() * pixelsPerCell;
    for (int sy = 0; sy < h; ++sy)
        for (int sx = 0; sx < w; ++sx) {
            const int x = origin.x + sx + dx, y = origin.y + sy + dy;
            const unsigned char* shown = screen.GetData() + 3 * (y * screen.GetWidth() + x);
            double expected[3];
            bool near = true;
            for (int c = 0; c < 3; ++c) {
                expected[c] = Sampled(picture, c, pixelsPerCell, sx, sy);
                near = near && std::abs(shown[c] - expected[c]) <= kTolerance;
            }
            if (!near && first && first->empty()) {
                std::ostringstream s;
                s << "screen (" << x << ", " << y << ") " << int(shown[0]) << " " << int(shown[1]) << " "
                  << int(shown[2]) << ", picture (" << sx << ", " << sy << ") of its screen pixels " << int(expected[0])
                  << " " << int(expected[1]) << " " << int(expected[2]);
                *first = s.str();
            }
            misses += !near;
        }
    return misses;
}

TEST_F(StagePictureTest, PicturesCoverThePixelsOfTheirPagePointsAtOneAndTwoTimes)
{
    QZ_REQUIRE_TOOL("import");
    // Of even and odd widths: an odd side puts the centre on a half point.
    const wxImage even = Cells(12, 9), odd = Cells(13, 7);
    const struct
    {
        const wxImage* picture;
        int left, scale;
    } pictures[] = {{&even, 270, 1}, {&even, 290, 2}, {&odd, 320, 1}, {&odd, 340, 2}};
    AddBlackSquare(240, 220, 20);
    for (const auto& p : pictures)
        AddPicture(*p.picture, p.left, 220, p.scale);
    m_view->RefreshEditingView(false);
    Pump(20);

    const struct
    {
        int command, zoom;
    } zooms[] = {{ID_ZOOM_NO_SCALE, 1}, {ID_ZOOM_2X, 2}};
    for (const auto& z : zooms) {
        Command(z.command);
        m_view->RefreshEditingView(false);
        Pump(20);
        ASSERT_DOUBLE_EQ(Stage()->GetZoom(), z.zoom);
        const wxImage screen = Screen();
        ASSERT_TRUE(screen.IsOk());
        // The page's point (240, 220) on the screen, from the square's edges.
        const auto centre = Stage()->CentreOffsetToPage(0, 0);
        const auto camera = Stage()->GetCamera();
        const wxPoint inside = Stage()->GetGLArea()->ClientToScreen(
            wxPoint(int(camera->GetViewportWidth() / 2.0 + (250 - centre.first) * z.zoom),
                    int(camera->GetViewportHeight() / 2.0 + (230 - centre.second) * z.zoom)));
        ASSERT_TRUE(Dark(screen, inside.x, inside.y)) << "the square is where the page puts it";
        const wxPoint corner = CornerOfSquare(screen, inside);
        EXPECT_FALSE(Dark(screen, corner.x + 20 * z.zoom, inside.y)) << "the square is 20 points wide";
        EXPECT_TRUE(Dark(screen, corner.x + 20 * z.zoom - 1, inside.y));

        for (const auto& p : pictures) {
            const wxPoint origin(corner.x + (p.left - 240) * z.zoom, corner.y);
            const int cell = p.scale * z.zoom;
            std::string first;
            const int misses = Misses(screen, *p.picture, origin, cell, 0, 0, &first);
            // Where the picture lies instead, for the message.
            std::ostringstream shifts;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if ((dx || dy) && Misses(screen, *p.picture, origin, cell, dx, dy) < misses)
                        shifts << " (" << dx << ", " << dy << ")";
            EXPECT_EQ(misses, 0) << "zoom " << z.zoom << ", picture " << p.picture->GetWidth() << " wide at " << p.scale
                                 << "x, the first " << first << "; fewer misses when shifted by" << shifts.str();
        }
    }
}

}  // namespace
