// The paint bucket: the area of similar colour around the click, found on a
// picture of the page, becomes a new image item in the bucket colour.
#include "view/DrawToolSizer.h"
#include "view/MainView.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/Controls.h"
#include "model/core/ZoInterfaces.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoPageOwner.h"
#include "stage/DragObjects.h"
#include "scene3d/Camera.h"
#include "stage/MainCanvas.h"

#include <wx/utils.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
using Opt = SDrawToolSizerConstants;
using zowx::geom::CPointF;

// A fill picture is never larger than this, whatever the page or the zoom.
constexpr long long kMaxFillPixels = 64LL * 1024 * 1024;
constexpr int kMaxFillSide = 16384;
// Kept out of the UI text table, whose entries and their order are fixed.
const wchar_t* const kMsgFillAreaTooLarge = L"The area to fill is too large.";

struct SRun
{
    std::int32_t row, left, right;
};

// The pixels within the tolerance band of the seed's colour, filled row by
// row from a stack of seeds; the result is the painted runs.
class CScanlineFill
{
public:
    CScanlineFill(const wxImage& picture, const wxRect& bounds, const unsigned char lower[3],
                  const unsigned char upper[3])
        : m_picture(picture), m_bounds(bounds), m_done(size_t(picture.GetWidth()) * picture.GetHeight(), false)
    {
        std::copy(lower, lower + 3, m_lower);
        std::copy(upper, upper + 3, m_upper);
    }

    std::vector<SRun> Fill(int x, int y)
    {
        std::vector<SRun> runs;
        std::vector<std::pair<int, int>> seeds{{x, y}};
        while (!seeds.empty()) {
            const auto [sx, sy] = seeds.back();
            seeds.pop_back();
            if (!Fillable(sx, sy))
                continue;
            int left = sx;
            while (Fillable(left - 1, sy))
                --left;
            int right = sx;
            while (Fillable(right + 1, sy))
                ++right;
            for (int c = left; c <= right; ++c)
                m_done[Index(c, sy)] = true;
            runs.push_back({sy, left, right});
            for (int row : {sy - 1, sy + 1})
                for (int c = left; c <= right; ++c)
                    if (Fillable(c, row) && !Fillable(c + 1, row))
                        seeds.emplace_back(c, row);
            // The last pixel of each row span is pushed only when the span
            // ends inside the run; one that goes on past it still needs a seed.
            for (int row : {sy - 1, sy + 1})
                if (Fillable(right, row))
                    seeds.emplace_back(right, row);
        }
        return runs;
    }

private:
    size_t Index(int x, int y) const { return size_t(y) * m_picture.GetWidth() + x; }
    bool Fillable(int x, int y) const
    {
        if (!m_bounds.Contains(x, y) || m_done[Index(x, y)])
            return false;
        const unsigned char* p = m_picture.GetData() + 3 * Index(x, y);
        for (int c = 0; c < 3; ++c)
            if (p[c] < m_lower[c] || p[c] > m_upper[c])
                return false;
        return true;
    }

    const wxImage& m_picture;
    wxRect m_bounds;
    std::vector<bool> m_done;
    unsigned char m_lower[3];
    unsigned char m_upper[3];
};
}  // namespace

wxString CMainCanvas::PaintBucket(CMainView& view, const CPointF& p)
{
    SetDragTracking(false);
    IDrawTool* tools = GetStageDrawTool(&view);
    const auto page = view.GetCurrentPage();
    const auto owner = view.GetCurrentPageOwner();
    if (!tools || !page || !owner)
        return wxString();
    const ZoPageSize pageSize = owner->GetPageSize();
    // Inside the page only the page is rendered, one pixel around it so that
    // its edge stops the fill; elsewhere what the stage shows.
    const bool onPage = p.x > 0 && p.y > 0 && p.x < pageSize.first && p.y < pageSize.second;
    CPointF origin(-1, -1);
    CPointF size(pageSize.first + 2, pageSize.second + 2);
    if (!onPage) {
        const auto camera = GetCamera();
        const float zoom = GetZoom();
        if (!camera || !(zoom > 0))
            return wxString();
        double corner[2];
        ClientToLogical(corner, 0, 0);
        origin = CPointF(corner[0], corner[1]);
        size = CPointF(std::ceil(camera->GetViewportWidth() / zoom), std::ceil(camera->GetViewportHeight() / zoom));
    }
    if (size.x < 1 || size.y < 1 || size.x > kMaxFillSide || size.y > kMaxFillSide ||
        (long long)(size.x) * (long long)(size.y) > kMaxFillPixels) {
        return kMsgFillAreaTooLarge;
    }
    const wxImage picture = view.RenderOwnerFrame(page, size, 0, origin.x, origin.y);
    if (!picture.IsOk()) {
        return kMsgFillAreaTooLarge;
    }
    const int sx = int(p.x - origin.x);
    const int sy = int(p.y - origin.y);
    const wxRect bounds =
        onPage ? wxRect(1, 1, pageSize.first, pageSize.second) : wxRect(0, 0, picture.GetWidth(), picture.GetHeight());
    if (!bounds.Contains(sx, sy))
        return wxString();
    const wxColour paint = tools->GetColour(Opt::ID_OPT_BUCKET_COLOR).colour1;
    const unsigned char* seed = picture.GetData() + 3 * (size_t(sy) * picture.GetWidth() + sx);
    // The clicked area already has the bucket colour: nothing to fill.
    if (seed[0] == paint.Red() && seed[1] == paint.Green() && seed[2] == paint.Blue())
        return wxString();
    const int t = std::clamp(int(tools->GetNumber(Opt::ID_OPT_FILL_RANGE)), 0, 255);
    unsigned char lower[3], upper[3];
    for (int c = 0; c < 3; ++c) {
        lower[c] = static_cast<unsigned char>(std::max(seed[c] - t, 0));
        upper[c] = static_cast<unsigned char>(std::min(seed[c] + t, 255));
    }
    wxBusyCursor busy;
    const std::vector<SRun> runs = CScanlineFill(picture, bounds, lower, upper).Fill(sx, sy);
    if (runs.empty())
        return wxString();
    // Off the page, a fill that reaches a side of the picture would go on
    // beyond what the stage shows: it is abandoned.
    const bool reachesSide = std::any_of(runs.begin(), runs.end(), [&](const SRun& run) {
        return run.left <= 0 || run.right >= picture.GetWidth() - 1;
    });
    if (!onPage && reachesSide)
        return wxString();
    int minX = sx, maxX = sx, minY = sy, maxY = sy;
    for (const SRun& run : runs) {
        minY = std::min(minY, int(run.row));
        maxY = std::max(maxY, int(run.row));
        minX = std::min(minX, int(run.left));
        maxX = std::max(maxX, int(run.right));
    }
    const int w = maxX - minX + 1;
    const int h = maxY - minY + 1;
    // The background is the mask colour; a black paint gets a white one.
    const bool blackPaint = paint.Red() == 0 && paint.Green() == 0 && paint.Blue() == 0;
    const unsigned char background = blackPaint ? 255 : 0;
    wxImage result(w, h, false);
    if (!result.IsOk()) {
        return kMsgFillAreaTooLarge;
    }
    result.SetRGB(wxRect(0, 0, w, h), background, background, background);
    for (const SRun& run : runs)
        for (int x = run.left; x <= run.right; ++x)
            result.SetRGB(x - minX, run.row - minY, paint.Red(), paint.Green(), paint.Blue());
    result.SetMaskColour(background, background, background);
    // The picture's centre on the page, at one unit a pixel.
    const wxPoint centre(int(origin.x + minX + w / 2.0), int(origin.y + minY + h / 2.0));
    const auto message = view.AddImageItem(page, centre, result, ID_CMD_PASTE_ITEM);
    return message ? *message : wxString();
}
