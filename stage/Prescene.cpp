/*
 * Builds a faded picture of the pages before the current one in a drawing pad and hands it to the
 * view. PadOf decides whether there is anything to show, Composite renders the earlier pages from
 * the nearest backwards, and ComposeOnionSkin blends them onto white in that order. Both canvas
 * entry points take this path; only the refresh looks at the page's own switch for the picture.
 */
#include "stage/Prescene.h"

#include "view/MainView.h"
#include "engine/PageImage.h"
#include "foundation/base/CommandIds.h"
#include "foundation/widgets/Controls.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoPageOwner.h"
#include "model/props/PropSchema.h"
#include "stage/MainCanvas.h"

#include <cmath>

namespace
{
constexpr int kExclamationStyle = 0x100;

// One rendering blended over the picture with its own alpha, in plain code:
// drawn pixels carry the layer's alpha, pure black keeps the rendering's.
void BlendOver(wxImage& target, const wxImage& layer, int alpha)
{
    if (!layer.IsOk())
        return;
    // Only the area that both pictures share is blended; the rows still step by each picture's own
    // width, since the two may differ.
    const int w = std::min(target.GetWidth(), layer.GetWidth());
    const int h = std::min(target.GetHeight(), layer.GetHeight());
    const unsigned char* src = layer.GetData();
    const unsigned char* srcAlpha = layer.HasAlpha() ? layer.GetAlpha() : nullptr;
    unsigned char* dst = target.GetData();
    const int tw = target.GetWidth();
    const int lw = layer.GetWidth();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* s = src + 3 * (y * lw + x);
            const bool black = s[0] == 0 && s[1] == 0 && s[2] == 0;
            const int a = black ? (srcAlpha ? srcAlpha[y * lw + x] : 255) : alpha;
            unsigned char* d = dst + 3 * (y * tw + x);
            // Integer mix of source and target, where the 127 rounds to the nearest value: source
            // 200 over 255 at alpha 127 gives 58167 / 255, which is 228.
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<unsigned char>((s[c] * a + d[c] * (255 - a) + 127) / 255);
        }
}

// The rendering of page k - i of the pad, over a transparent background.
wxImage RenderPrevious(CMainView& view, const std::shared_ptr<IZoPageOwner>& owner, int index, int w, int h)
{
    wxImage image;
    const auto page = owner->GetPage(index);
    if (!page)
        return image;
    return NImageBuilder::RenderPageToImage(image, view.GetDocRoot(), zowx::geom::CPointF(w, h), true, 0, 0, owner,
                                            page, 0);
}

wxImage Composite(CMainView& view, const std::shared_ptr<IZoPageOwner>& owner, const CZoDrawingPad& pad, int k)
{
    const ZoPageSize size = owner->GetPageSize();
    const int n = pad.GetInt(NPropId::kPreviousExposureCount);
    std::vector<wxImage> renders;
    // Stops at the first page even when more exposures are asked for: with k = 2 and n = 5 only
    // pages 1 and 0 are rendered.
    for (int i = 1; i <= n && i <= k; ++i)
        renders.push_back(RenderPrevious(view, owner, k - i, size.first, size.second));
    return ComposeOnionSkin(size.first, size.second, renders);
}

void HandOver(CMainView& view, const std::shared_ptr<CZoPage>& page, const wxImage& image)
{
    const auto message = view.SetPresceneImage(page, image, ID_CMD_PRESCENE_SNAPSHOT);
    if (message && !message->empty())
        zowx::ShowMessage(*message, kExclamationStyle);
}

// The pad being edited past its first page, with the current index; null
// when no snapshot is to be made.
const CZoDrawingPad* PadOf(const CMainView& view, const std::shared_ptr<IZoPageOwner>& owner, int& k)
{
    const auto* pad = dynamic_cast<const CZoDrawingPad*>(owner.get());
    if (!pad || owner->GetPageCount() <= 1)
        return nullptr;
    k = view.GetCurrentPageIndex();
    // The first page has no page before it, so it gets no snapshot.
    return k > 0 ? pad : nullptr;
}
}  // namespace

int OnionSkinAlpha(int i)
{
    return i >= 31 ? 0 : int(255.0 * std::pow(0.5, i));
}

wxImage ComposeOnionSkin(int width, int height, const std::vector<wxImage>& renders)
{
    if (width < 1 || height < 1)
        return wxImage();
    wxImage out(width, height);
    out.SetRGB(wxRect(0, 0, width, height), 255, 255, 255);
    // The index is shifted by one because renders[0] is already one page back and gets alpha 127,
    // renders[1] gets 63. A rendering that failed is skipped but still uses up its step, so the
    // older pages keep their strength.
    for (size_t i = 0; i < renders.size(); ++i)
        BlendOver(out, renders[i], OnionSkinAlpha(int(i) + 1));
    return out;
}

void CMainCanvas::SubmitPresceneSnapshot(const std::shared_ptr<IZoPageOwner>& owner)
{
    CMainView* view = GetMainView();
    int k = 0;
    const CZoDrawingPad* pad = view ? PadOf(*view, owner, k) : nullptr;
    if (!pad)
        return;
    HandOver(*view, owner->GetPage(k), Composite(*view, owner, *pad, k));
}

void CMainCanvas::RefreshPresceneSnapshot(CMainView& view, const std::shared_ptr<IZoPageOwner>& owner)
{
    int k = 0;
    const CZoDrawingPad* pad = PadOf(view, owner, k);
    if (!pad)
        return;
    const auto page = view.GetCurrentPage();
    if (!page)
        return;
    // With the switch off, an invalid image is handed over in place of a composite, so the view
    // still gets a call for this page.
    const wxImage image = page->GetBool(NPropId::kShowPreviousExposure) ? Composite(view, owner, *pad, k) : wxImage();
    HandOver(view, page, image);
}
