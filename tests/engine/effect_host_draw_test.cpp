// Items drawn with the shipped effects through the off-screen page image:
// contact sheets of each effect at its first, middle and last frame for a
// person to look at, and the pixels a wipe lets through.
#include "EffectTestSupport.h"
#include "EngineTestSupport.h"

#include "platform/gl/GLContext.h"
#include "scene3d/Canvas.h"
#include "scene3d/RasterCanvas.h"

#include <wx/filename.h>

#include <dlfcn.h>

using namespace NImageBuilder;
using zowx::geom::CPointF;

namespace {

const int kPageWidth = 200;
const int kPageHeight = 120;
const int kUnitLength = 30;
// Packed 0x00BBGGRR: a strong blue body.
const int kBody = 0xC08000;
// First, a quarter in (where a vibration peaks), middle and last frame.
const int kFramesShown[] = {0, kUnitLength / 4, kUnitLength / 2, kUnitLength - 1};
const int kColumns = 4;

// A packed colour with a full alpha byte.
int Opaque(int rgb)
{
    return static_cast<int>(0xFF000000u | static_cast<unsigned>(rgb));
}

void Save(const wxImage& image, const wxString& name)
{
    const wxString folder = QZ_EFFECT_PNG_DIR;
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    image.SaveFile(folder + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

class CEffectDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(NZoGL::CHeadlessContext::Get()) << NZoGL::CHeadlessContext::GetError();
        wxInitAllImageHandlers();
        ClearShapeCache();
        if (!PrimitivesDraw())
            GTEST_SKIP() << "the engine's primitives do not draw on a canvas in this build";
    }
    void TearDown() override { ClearShapeCache(); }

    // A plain rectangle without effects shows its body colour.
    static bool PrimitivesDraw()
    {
        STestDocument doc;
        doc.root->SetPageSize(ZoPageSize(kPageWidth, kPageHeight));
        auto rect = doc.Add<CZoRectItem>(100, 60, 80, 50);
        rect->SetDouble(NPropId::kEdgeWidth, 0);
        rect->SetSingleColor(Opaque(kBody));
        const wxImage image = Render(doc, 0);
        return image.IsOk() && image.GetBlue(100, 60) > 150 && image.GetRed(100, 60) < 60;
    }

    // The page as published at the frame, effects applied (the editor's
    // page images leave them out), drawn as the page image draws.
    static wxImage Render(STestDocument& doc, int frame)
    {
        const int size[2] = {kPageWidth, kPageHeight};
        wxZO3DGLRasterCanvas canvas(size);
        canvas.SetBackgroundColour(CColour(255, 255, 255, 255).To3DColor());
        wxImage image;
        {
            CInfo context(doc.page, doc.root, doc.root, frame, 100, true);
            CPrimitive::TList primitives;
            context.BuildPage(primitives);
            float depth = 1.0f;
            for (const CPrimitive::TPtr& primitive : primitives) {
                primitive->BuildModel(&canvas, wxZO3DVector(0.0f, 0.0f, depth, 1.0f));
                depth += 1.0f;
            }
            canvas.UpdateScene();
            canvas.RenderToImage(image, 0, 0, kPageWidth, kPageHeight, size, false);
        }
        return image;
    }

    // A text of a few letters in the middle of the page (letters in the
    // text's own frame).
    static std::shared_ptr<CZoTextItem> AddText(STestDocument& doc)
    {
        auto text = doc.Add<CZoTextItem>(100, 60, 120, 30);
        text->SetOriginalSize(CPointF(120, 30));
        text->SetFrameCount(100);
        const wxString word = "Effect";
        for (size_t i = 0; i < word.length(); ++i) {
            auto letter = CZoLetter::Create();
            letter->SetInt(NPropId::kLetterCode, word[i].GetValue());
            letter->SetDouble(NPropId::kCenterX, -40 + 16.0 * i);
            letter->SetDouble(NPropId::kCenterY, 0);
            letter->SetInt(NPropId::kLetterSize, 24);
            letter->SetInt(NPropId::kLetterColor, 0xC00000);
            text->AppendLetter(letter);
        }
        return text;
    }

    // A blue rectangle with a red marked top-left corner, as one group (its
    // members in the group's own frame).
    static std::shared_ptr<CZoTiedItem> AddMarkedRectangle(STestDocument& doc)
    {
        auto group = CZoTiedItem::Create();
        group->SetCenter(CPointF(100, 60));
        group->SetSize(CPointF(80, 50));
        group->SetOriginalSize(CPointF(80, 50));
        group->SetFrameCount(100);
        const struct
        {
            CPointF centre;
            CPointF size;
            int colour;
        } parts[] = {{{-32, -18}, {16, 14}, 0x0000FF}, {{0, 0}, {80, 50}, kBody}};
        for (const auto& part : parts) {
            auto rect = CZoRectItem::Create();
            rect->SetCenter(part.centre);
            rect->SetSize(part.size);
            rect->SetDouble(NPropId::kEdgeWidth, 0);
            rect->SetFrameCount(100);
            rect->SetSingleColor(Opaque(part.colour));
            group->AppendItem(rect);
        }
        doc.page->AppendItem(group);
        return group;
    }

    // One row per effect of the library at the frames shown.
    template <class TAddItem>
    void DrawSheet(const wxString& name, unsigned first, unsigned count, TAddItem addItem)
    {
        CShippedEffects effects;
        std::vector<int> ids;
        ASSERT_TRUE(effects.Manager().GetEffectIds(ids));
        wxImage sheet(kColumns * kPageWidth, static_cast<int>(count) * kPageHeight);
        int drawn = 0;
        for (unsigned row = 0; row < count; ++row) {
            const wxZOEffect* effect = LibraryEffect(name, first + row);
            ASSERT_TRUE(effect);
            for (int column = 0; column < kColumns; ++column) {
                STestDocument doc;
                doc.root->SetPageSize(ZoPageSize(kPageWidth, kPageHeight));
                AddEffectUnit(addItem(doc), effect->GetId(), 0, kUnitLength, wxSize(kPageWidth, kPageHeight));
                const wxImage image = Render(doc, kFramesShown[column]);
                ASSERT_TRUE(image.IsOk());
                sheet.Paste(image, column * kPageWidth, static_cast<int>(row) * kPageHeight);
                ++drawn;
            }
        }
        Save(sheet, name);
        EXPECT_EQ(drawn, static_cast<int>(count) * kColumns);
    }

    static const wxZOEffect* LibraryEffect(const wxString& sheet, unsigned index)
    {
        void* library = dlopen((wxString(QZ_PROGRAM_DIR) + (sheet.StartsWith("text") ? "/Velquad.zoefc" : "/Drimsel.zoefc")).fn_str(),
                               RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
        const auto getEffect =
            library ? reinterpret_cast<TGetEffectFunc>(dlvsym(library, "GetEffect", NEffectInterface::kVersionNode)) : nullptr;
        return getEffect ? getEffect(index) : nullptr;
    }
};

TEST_F(CEffectDrawTest, TextEffectSheets)
{
    for (unsigned first = 0; first < 28; first += 7)
        DrawSheet(wxString::Format("text_effects_%02u", first), first, 7, [](STestDocument& doc) { return AddText(doc); });
}

TEST_F(CEffectDrawTest, MotionEffectSheets)
{
    for (unsigned first = 0; first < 32; first += 8)
        DrawSheet(wxString::Format("motion_effects_%02u", first), first, 8,
                  [](STestDocument& doc) { return AddMarkedRectangle(doc); });
}

// Pixels of the blue body in the left and right halves of the rectangle.
std::pair<int, int> BodyPixels(const wxImage& image)
{
    std::pair<int, int> count;
    for (int y = 36; y < 84; ++y) {
        for (int x = 61; x < 139; ++x) {
            const bool body = image.GetBlue(x, y) > 150 && image.GetRed(x, y) < 60;
            if (body)
                (x < 100 ? count.first : count.second) += 1;
        }
    }
    return count;
}

TEST_F(CEffectDrawTest, StripeWipeDrawsTheItemOnlyInsideItsStripes)
{
    CShippedEffects effects;
    const int shadeInFromTheRight = 0x46552F12;
    std::vector<std::pair<int, int>> shown;
    for (int frame : kFramesShown) {
        STestDocument doc;
        doc.root->SetPageSize(ZoPageSize(kPageWidth, kPageHeight));
        auto rect = doc.Add<CZoRectItem>(100, 60, 80, 50);
        rect->SetDouble(NPropId::kEdgeWidth, 0);
        rect->SetFrameCount(100);
        rect->SetSingleColor(Opaque(kBody));
        AddEffectUnit(rect, shadeInFromTheRight, 0, kUnitLength, wxSize(kPageWidth, kPageHeight));
        const wxImage image = Render(doc, frame);
        Save(image, wxString::Format("wipe_from_right_%02d", frame));
        shown.push_back(BodyPixels(image));
    }
    const int whole = 78 * 48;
    EXPECT_EQ(shown[0].first + shown[0].second, 0) << "hidden at the start";
    for (int middle : {1, 2}) {
        EXPECT_GT(shown[middle].second, shown[middle].first) << "the right side first";
        EXPECT_GT(shown[middle].first + shown[middle].second, 0);
        EXPECT_LT(shown[middle].first + shown[middle].second, whole) << "only inside the stripes";
    }
    EXPECT_GT(shown[3].first + shown[3].second, whole * 9 / 10) << "almost all at the last frame";
}

} // namespace
