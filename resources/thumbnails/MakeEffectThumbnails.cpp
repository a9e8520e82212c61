// Writes the animated previews of the animation catalog into the folder
// given on the command line: for every entry and choice, a sample item on a
// small page is given the animation through the real modifiers (as Add
// Animation would), and frames across the new unit are rendered with the
// engine and saved as an animated GIF. "%04x_%02x.gif" is the preview of one
// choice, "%04x.gif" the entry's cell (its default choice, smaller) and
// "0.gif" the sample before anything is chosen.
#include "view/document/AtomicFileWrite.h"
#include "view/MainView.h"
#include "view/NewItemRules.h"
#include "commands/ZoFlashDocument.h"
#include "dialogs/AnimationCatalog.h"
#include "dialogs/AnimationFlow.h"
#include "engine/PageImage.h"
#include "engine/effects/EffectHost.h"
#include "foundation/base/CommandIds.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"
#include "resources/DrawingToolStart.h"

#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/anidecod.h>
#include <wx/image.h>
#include <wx/imaggif.h>
#include <wx/log.h>
#include <wx/quantize.h>

#include <algorithm>
#include <cstdio>

namespace
{

// The preview panel's picture; the cells show it at half size.
constexpr int kPreviewWidth = 120;
constexpr int kPreviewHeight = 90;
constexpr int kCellWidth = 80;
constexpr int kCellHeight = 60;
// Frames across the unit, and how long each shows.
constexpr int kFrameCount = 12;
constexpr int kFrameDelayMs = 90;
constexpr int kSampleFrames = 24;
// Packed 0xAABBGGRR: an opaque orange sample with a darker edge.
constexpr int kSampleFill = static_cast<int>(0xFF2288EEu);
constexpr int kSampleEdge = static_cast<int>(0xFF10508Au);

// A document of one small page with one rectangle, and a view on it with
// the rectangle selected in the timeline.
struct SSample
{
    SSample()
    {
        auto root = CZoDocRoot::Create();
        root->InitAsNew();
        root->SetInt(NPropId::kPageWidth, kPreviewWidth);
        root->SetInt(NPropId::kPageHeight, kPreviewHeight);
        auto item = std::dynamic_pointer_cast<CZoGeometryItem>(CreateShapeItemOfCommand(ID_ADD_RECTANGLE));
        item->SetCenter(IZoGeometry::TPoint(kPreviewWidth / 2.0, kPreviewHeight / 2.0));
        item->SetSize(IZoGeometry::TPoint(kPreviewWidth * 0.4, kPreviewHeight * 0.4));
        if (auto* colours = dynamic_cast<CZoColorOwner*>(item.get()))
            colours->SetTwoColors(kSampleFill, kSampleEdge);
        const auto page = root->GetPage(0);
        InitNewItemLifeTime(root, *page, *item);
        item->SetInt(NPropId::kFrameCount, kSampleFrames);
        page->AppendItem(item);
        root->LinkChildrenToRoot();
        document.SetDocRoot(root);
        view.SetDocument(&document);
        view.OnCreate(&document, 0);
        view.SetSelection({{0}, {0}});
        view.GetSelectionModel().SetLevel(NSelectionLevel::kRows);
        view.GetSelectedItemPaths()->insert({0});
    }

    std::shared_ptr<CZoDocRoot> Root() const { return document.GetDocRoot(); }
    std::shared_ptr<CZoPage> Page() const { return Root()->GetPage(0); }

    CZoFlashDocument document;
    CMainView view;
};

wxImage RenderFrame(const SSample& sample, int frame)
{
    wxImage image;
    NImageBuilder::RenderPageToImage(image, sample.Root(), zowx::geom::CPointF(kPreviewWidth, kPreviewHeight), false, 0,
                                     0, sample.Root(), sample.Page(), frame, true);
    return image;
}

// The frames the first unit of the sample's item spans, or the item's own.
std::pair<int, int> AnimatedSpan(const SSample& sample)
{
    const auto item = std::dynamic_pointer_cast<CZoGeometryItem>(sample.Page()->GetItem(0));
    const auto units = item ? item->GetUnits(false) : nullptr;
    const auto* timed = units && !units->empty() ? dynamic_cast<const IZoLifeTimeKeeper*>((*units)[0].get()) : nullptr;
    if (timed && timed->GetEndFrame() > timed->GetStartFrame())
        return {timed->GetStartFrame(), timed->GetEndFrame()};
    return {0, kSampleFrames};
}

wxImageArray RenderFrames(const SSample& sample)
{
    const auto span = AnimatedSpan(sample);
    const int length = std::max(1, span.second - span.first);
    wxImageArray frames;
    for (int i = 0; i < kFrameCount; ++i) {
        const int frame = span.first + (length - 1) * i / (kFrameCount - 1);
        frames.Add(RenderFrame(sample, frame));
    }
    return frames;
}

// Each frame reduced to a palette of its own, as the GIF format needs.
wxImageArray Quantized(const wxImageArray& frames, int width, int height)
{
    wxImageArray out;
    for (std::size_t i = 0; i < frames.GetCount(); ++i) {
        const wxImage& frame = frames[i];
        wxImage scaled = frame.GetWidth() == width ? frame : frame.Scale(width, height, wxIMAGE_QUALITY_HIGH);
        if (scaled.HasAlpha())
            scaled.ClearAlpha();
        wxImage reduced;
        wxPalette* palette = nullptr;
        if (!wxQuantize::Quantize(scaled, reduced, &palette, 256, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE))
            reduced = scaled;
        if (palette) {
            reduced.SetPalette(*palette);
            delete palette;
        }
        out.Add(reduced);
    }
    return out;
}

bool WriteGif(const wxString& path, const wxImageArray& frames, int width, int height)
{
    const wxImageArray reduced = Quantized(frames, width, height);
    wxGIFHandler handler;
    const EFileWriteResult result = WriteFileAtomically(
        path, [&](wxOutputStream& out) { return handler.SaveAnimation(reduced, &out, false, kFrameDelayMs); });
    if (result != EFileWriteResult::kWritten)
        std::fprintf(stderr, "cannot write %s\n", path.utf8_str().data());
    return result == EFileWriteResult::kWritten;
}

bool WriteEntry(const SAnimationSettingInfo& entry, const wxString& folder)
{
    const int choices = std::max<int>(1, static_cast<int>(GetAnimationOptionChoices(entry.optionSet).size()));
    bool ok = true;
    for (int choice = 0; choice < choices; ++choice) {
        SSample sample;
        ApplyAnimation(sample.view, entry.id, choice, NReplaceMode::kAdd, entry.group);
        const wxImageArray frames = RenderFrames(sample);
        ok = WriteGif(folder + "/" + GetAnimationVariantPreviewFileName(entry, choice), frames, kPreviewWidth,
                      kPreviewHeight) &&
             ok;
        if (choice == entry.defaultOption)
            ok = WriteGif(folder + "/" + GetAnimationPreviewFileName(entry), frames, kCellWidth, kCellHeight) && ok;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    const CDrawingToolStart start(argc, argv, "make_effect_thumbnails");
    if (!start.IsOk())
        return start.ExitCode();
    const wxString& folder = start.Folder();
    if (!wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    RegisterEffectHost();
    wxDocManager manager;
    bool ok = true;
    {
        SSample still;
        wxImageArray frames;
        frames.Add(RenderFrame(still, 0));
        ok = WriteGif(folder + "/" + kAnimationNoChoicePreview, frames, kPreviewWidth, kPreviewHeight);
    }
    for (int index = 0; const SAnimationSettingInfo* entry = BuildAnimationCatalog(index); ++index)
        ok = WriteEntry(*entry, folder) && ok;
    return ok ? 0 : 1;
}
