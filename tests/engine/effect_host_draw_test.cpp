// Items drawn with the shipped effects through the off-screen page image:
// contact sheets of each effect at its first, middle and last frame for a
// person to look at, the pixels a wipe lets through, and for the fades,
// spins, sways, slides, blurs and slices the size, opacity, blur and
// coverage their recipes give the item at two frames each.
#include "EffectTestSupport.h"
#include "EngineTestSupport.h"

#include "platform/gl/GLContext.h"
#include "scene3d/Canvas.h"
#include "scene3d/RasterCanvas.h"

#include <wx/filename.h>

#include <algorithm>
#include <cmath>
#include <vector>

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
    static std::shared_ptr<CZoTextItem> AddText(STestDocument& doc, int onlyLetter = -1)
    {
        auto text = doc.Add<CZoTextItem>(100, 60, 120, 30);
        text->SetOriginalSize(CPointF(120, 30));
        text->SetFrameCount(100);
        const wxString word = "Effect";
        for (size_t i = 0; i < word.length(); ++i) {
            if (onlyLetter >= 0 && static_cast<int>(i) != onlyLetter)
                continue;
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

namespace {

// What a picture of one item on white shows: the box of its non-white
// pixels, how many there are, and the opacity its centre was drawn with.
struct SShown
{
    int count = 0;
    int left = 0, top = 0, right = -1, bottom = -1;
    double Width() const { return right - left + 1; }
    double Height() const { return bottom - top + 1; }
};

SShown ShownOf(const wxImage& image)
{
    SShown shown;
    shown.left = image.GetWidth();
    shown.top = image.GetHeight();
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (image.GetRed(x, y) >= 245 && image.GetGreen(x, y) >= 245 && image.GetBlue(x, y) >= 245)
                continue;
            ++shown.count;
            shown.left = std::min(shown.left, x);
            shown.right = std::max(shown.right, x);
            shown.top = std::min(shown.top, y);
            shown.bottom = std::max(shown.bottom, y);
        }
    return shown;
}

// The easing curves and the level factor the motion effects compute with.
double Ease(int code, double p)
{
    const double k = 1 / std::sqrt(2.0);
    switch (code) {
    case 0: return (1 - std::cos(M_PI * p)) / 2;
    case 1: return p * p;
    case 2: return 1 - std::pow(1 - p * p, k);
    case 16: return p * (2 - p);
    default: return p;
    }
}

// The level factor at the default level 2 with k = 8.
double LevelFactor()
{
    return std::pow(8.0, (std::pow(2.0, 1.5) + 1) / 9);
}

// Fully opaque up to amount 0.5, then clear at 1.
double Fade(double a)
{
    return a <= 0.5 ? 1.0 : a >= 1 ? 0.0 : 1 - (a - 0.5) / 0.5;
}

// The scale of a growing or shrinking fade at the amount.
double FadeScale(int sign, double a)
{
    return 1 / ((1 / LevelFactor() - 1) * sign * a + 1);
}

// The width of the 80 x 50 body leaned by the angle.
double LeanedWidth(double angle)
{
    return 80 + 50 * std::fabs(std::tan(angle));
}

// The lean of a slide with the default energy 3 in its swing phase at the amount.
double SwingLean(double a)
{
    const double e = 30.0 * M_PI / 180, p1 = 3.0 / 7, p2 = 12.0 / 21;
    const double u = (a - p1) / (p2 - p1);
    return -e + 2 * e * Ease(2, u);
}

const double kProgressOf15 = 15.0 / kUnitLength;
const double kProgressOf29 = 29.0 / kUnitLength;

struct SMotionCheck
{
    const char* name;
    int id;
    int frame;
    // Nothing shown, or the box of what is and the opacity at its centre.
    bool shown;
    double width, height, alpha;
};

// The whole-item motion effects on the plain 80 x 50 body, at two frames
// each, against what their recipes compute (amounts through their easing,
// scales, leans, spins and fades).
const std::vector<SMotionCheck>& MotionChecks()
{
    const double inFade = 1 - Ease(16, kProgressOf15);  // 0.25
    const double out15 = Ease(1, kProgressOf15);        // 0.25
    const double out29 = Ease(1, kProgressOf29);
    const double spinOut15 = std::fabs(std::cos(2 * M_PI * 0.75 * out15));
    const double spinOut29 = std::fabs(std::cos(2 * M_PI * 0.75 * out29));
    const double swing = LeanedWidth(SwingLean(0.5));
    const double sway = LeanedWidth(std::sin(2 * M_PI * 7 / kUnitLength) * 15 * M_PI / 180);
    static const std::vector<SMotionCheck> checks = {
        {"Fade in front", 0x46517133, 0, false, 0, 0, 0},
        {"Fade in front", 0x46517133, 15, true, 80 * FadeScale(1, inFade), 50 * FadeScale(1, inFade), 1},
        {"Fade in back", 0x46517132, 0, false, 0, 0, 0},
        {"Fade in back", 0x46517132, 15, true, 80 * FadeScale(-1, inFade), 50 * FadeScale(-1, inFade), 1},
        {"Fade out front", 0x46517135, 15, true, 80 * FadeScale(-1, out15), 50 * FadeScale(-1, out15), 1},
        {"Fade out front", 0x46517135, 29, true, 80 * FadeScale(-1, out29), 50 * FadeScale(-1, out29), Fade(out29)},
        {"Fade out back", 0x46517134, 15, true, 80 * FadeScale(1, out15), 50 * FadeScale(1, out15), 1},
        {"Fade out back", 0x46517134, 29, true, 80 * FadeScale(1, out29), 50 * FadeScale(1, out29), Fade(out29)},
        {"Fade out spinning", 0x4653A801, 15, true, 80 * spinOut15, 50, 1},
        {"Fade out spinning", 0x4653A801, 29, true, 80 * spinOut29, 50, Fade(out29)},
        {"Spin", 0x46623CD0, 7, true, 80 * std::fabs(std::cos(2 * M_PI * 7 / kUnitLength)), 50, 1},
        {"Spin", 0x46623CD0, 10, true, 80 * std::fabs(std::cos(2 * M_PI * 10 / kUnitLength)), 50, 1},
        {"Sway", 0x464D5CE8, 0, true, 80, 50, 1},
        {"Sway", 0x464D5CE8, 7, true, sway, 50, 1},
        {"Slide-fade in right", 0x465420A6, 0, false, 0, 0, 0},
        {"Slide-fade in right", 0x465420A6, 15, true, swing, 50, 1},
        {"Slide-fade in left", 0x465420A8, 0, false, 0, 0, 0},
        {"Slide-fade in left", 0x465420A8, 15, true, swing, 50, 1},
        {"Slide-fade out right", 0x465420A7, 0, true, 80, 50, 1},
        {"Slide-fade out right", 0x465420A7, 15, true, swing, 50, 1},
        {"Slide-fade out left", 0x465420A9, 0, true, 80, 50, 1},
        {"Slide-fade out left", 0x465420A9, 15, true, swing, 50, 1},
        {"Blur-slide in", 0x465420B6, 0, false, 0, 0, 0},
    };
    return checks;
}

TEST_F(CEffectDrawTest, MotionEffectsDrawWhatTheirRecipesCompute)
{
    CShippedEffects effects;
    const auto body = [](STestDocument& doc) {
        doc.root->SetPageSize(ZoPageSize(kPageWidth, kPageHeight));
        auto rect = doc.Add<CZoRectItem>(100, 60, 80, 50);
        rect->SetDouble(NPropId::kEdgeWidth, 0);
        rect->SetFrameCount(100);
        rect->SetSingleColor(Opaque(kBody));
        return rect;
    };
    const auto draw = [&](int id, int frame) {
        STestDocument doc;
        AddEffectUnit(body(doc), id, 0, kUnitLength, wxSize(kPageWidth, kPageHeight));
        return Render(doc, frame);
    };
    for (const SMotionCheck& c : MotionChecks()) {
        SCOPED_TRACE(wxString::Format("%s at frame %d", c.name, c.frame).utf8_string());
        const wxImage image = draw(c.id, c.frame);
        ASSERT_TRUE(image.IsOk());
        const SShown shown = ShownOf(image);
        if (!c.shown) {
            EXPECT_EQ(shown.count, 0);
            continue;
        }
        ASSERT_GT(shown.count, 0);
        EXPECT_NEAR(shown.Width(), c.width, 2.5);
        EXPECT_NEAR(shown.Height(), c.height, 2.5);
        // The body has no red: what red the centre shows is white let through.
        const int cx = (shown.left + shown.right) / 2, cy = (shown.top + shown.bottom) / 2;
        EXPECT_NEAR(1 - image.GetRed(cx, cy) / 255.0, c.alpha, 0.05);
    }

    // The engine's canvas draws no blur (the movie does, as a filter): the
    // blur the recipes give the item is read from its primitive. Mode 0
    // blurs across only, by the item's horizontal scale times (s - 1).
    const auto blurAt = [&](int id, int frame) {
        STestDocument doc;
        AddEffectUnit(body(doc), id, 0, kUnitLength, wxSize(kPageWidth, kPageHeight));
        CInfo context(doc.page, doc.root, doc.root, frame, 100, true);
        CPrimitive::TList primitives;
        context.BuildPage(primitives);
        SBlur blur;
        for (const CPrimitive::TPtr& primitive : primitives)
            if (const CBasicShape* shape = primitive->AsShape(); shape && shape->GetBlur().enabled)
                blur = shape->GetBlur();
        return blur;
    };
    const struct { const char* name; int id; int first, second; double a1, a2; } blurs[] = {
        {"Blur in", 0x46517136, 0, 15, 1.0, 1 - Ease(16, kProgressOf15)},
        {"Blur out", 0x46517137, 29, 15, Ease(1, kProgressOf29), Ease(1, kProgressOf15)},
        {"Blur-slide in", 0x465420B6, 5, 15, 1 - 5.0 / kUnitLength, 0.5},
    };
    for (const auto& b : blurs) {
        SCOPED_TRACE(b.name);
        const SBlur first = blurAt(b.id, b.first), second = blurAt(b.id, b.second);
        ASSERT_TRUE(first.enabled);
        ASSERT_TRUE(second.enabled);
        EXPECT_EQ(first.y, 0.0);
        EXPECT_EQ(first.passes, 2);
        ASSERT_GT(second.x, 0.0);
        EXPECT_NEAR(first.x / second.x, (FadeScale(1, b.a1) - 1) / (FadeScale(1, b.a2) - 1), 0.02);
    }
    {
        // Amount 0.5: half-way (slow-slow easing gives 0.5) from its place to
        // the centre of W + w/2 past the page's right edge.
        const SShown shown = ShownOf(draw(0x465420B6, 15));
        const double centre = 0.5 * 100 + 0.5 * (100 - 100 + kPageWidth + 40);
        EXPECT_NEAR(shown.left, centre - 40, 3.5);
        EXPECT_EQ(shown.right, kPageWidth - 1);
    }
    // The slices show the body (in full colour; the editor's ghost of the
    // masked part does not count) nowhere at amount 1 and almost everywhere
    // near amount 0, and half-way they reveal it from both sides at once.
    const auto inColour = [&](int id, int frame) {
        const std::pair<int, int> halves = BodyPixels(draw(id, frame));
        return halves.first + halves.second;
    };
    const int whole = 78 * 48;
    EXPECT_EQ(inColour(0x46552F10, 0), 0) << "Slice in, at its start";
    EXPECT_GT(inColour(0x46552F10, 29), whole * 9 / 10) << "Slice in, at its end";
    EXPECT_GT(inColour(0x46552F15, 0), whole * 9 / 10) << "Slice out, at its start";
    EXPECT_LT(inColour(0x46552F15, 29), whole / 10) << "Slice out, at its end";
    const std::pair<int, int> half = BodyPixels(draw(0x46552F10, 15));
    EXPECT_GT(half.first, 0);
    EXPECT_GT(half.second, 0);
    EXPECT_LT(half.first + half.second, whole);
}

} // namespace

namespace {

// The ready-made text effects whose letters keep the text's order, in pairs
// of an entrance and an exit, with the interval their levels give (the
// wizard writes interval level 3, 2 or 1). Over the six letters of the test
// text a letter's window is [I f k, I f k + f] with f = 1 / (5 I + 1).
struct STextCheck
{
    const char* name;
    int id;
    bool in;
    double interval;
    // Whether its letters fade as they go; the slide keeps them opaque, so
    // the last letter, still on its way, may cross a place already left.
    bool fadesAway = true;
};
const STextCheck kTextChecks[] = {
    {"Fade in by character", 0x46569390, true, 0.6},  {"Disappear by character", 0x465693A0, false, 0.6},
    {"Drop in", 0x46569391, true, 0.6},               {"Launch-fade out", 0x465693A1, false, 0.6},
    {"Slide-in by character", 0x46569393, true, 0.6, false}, {"Slide-out by character", 0x465693A3, false, 0.6, false},
    {"Twist in", 0x46569394, true, 0.6},              {"Twist out", 0x465693A4, false, 0.6},
    {"Drop down", 0x465E7B30, true, 0.1},             {"Fade out upward", 0x465E7B32, false, 0.1},
    {"Rise up", 0x465E7B31, true, 0.1},               {"Fade out downward", 0x465E7B33, false, 0.1},
    {"Train-fade in", 0x46569398, true, 0.05},        {"Train-fade out", 0x465693A8, false, 0.05},
    {"Zoom in by character", 0x46569397, true, 0.05}, {"Zoom out by character", 0x465693A7, false, 0.05},
};
const int kLetters = 6;

// A letter's progress in its window at the unit progress t.
double LetterProgress(double interval, int k, double t)
{
    const double f = 1 / ((kLetters - 1) * interval + 1);
    const double start = std::clamp(interval * f * k, 0.0, 1.0);
    const double end = std::clamp(start + f, 0.0, 1.0);
    return (t - start) / (end - start);
}

bool Dark(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) < 128 || image.GetGreen(x, y) < 128 || image.GetBlue(x, y) < 128;
}

} // namespace

// A letter whose amount is 0 is drawn where the plain text has it: an exit's
// letters before their windows open (all of them at the first frame), an
// entrance's letters once their windows have closed (at the last frame of
// the unit all but the last). An entrance's letters whose windows have not
// opened (all but the first at the first frame) and an exit's whose windows
// have closed are not drawn.
TEST_F(CEffectDrawTest, TextEffectLettersRestOutsideTheirWindows)
{
    CShippedEffects effects;
    std::vector<wxImage> plainLetters;
    for (int k = 0; k < kLetters; ++k) {
        STestDocument doc;
        doc.root->SetPageSize(ZoPageSize(kPageWidth, kPageHeight));
        AddText(doc, k);
        plainLetters.push_back(Render(doc, 0));
    }
    STestDocument plainDoc;
    plainDoc.root->SetPageSize(ZoPageSize(kPageWidth, kPageHeight));
    AddText(plainDoc);
    const wxImage plain = Render(plainDoc, 0);
    for (const STextCheck& c : kTextChecks) {
        SCOPED_TRACE(c.name);
        const auto draw = [&](int frame) {
            STestDocument doc;
            doc.root->SetPageSize(ZoPageSize(kPageWidth, kPageHeight));
            AddEffectUnit(AddText(doc), c.id, 0, kUnitLength, wxSize(kPageWidth, kPageHeight));
            return Render(doc, frame);
        };
        const int frames[] = {0, kUnitLength - 1};
        for (int frame : frames) {
            SCOPED_TRACE(frame);
            const double t = double(frame) / kUnitLength;
            const wxImage image = draw(frame);
            ASSERT_TRUE(image.IsOk());
            if (!c.in && frame == 0) {
                // Every amount is 0: the plain text, pixel for pixel.
                int differ = 0;
                for (int i = 0; i < kPageWidth * kPageHeight * 3; ++i)
                    differ += std::abs(image.GetData()[i] - plain.GetData()[i]) > 2;
                EXPECT_EQ(differ, 0);
                continue;
            }
            for (int k = 0; k < kLetters; ++k) {
                const double p = LetterProgress(c.interval, k, t);
                const bool resting = c.in ? p >= 1 : p <= 0;
                // Before an entrance's window, after an exit's: not drawn.
                const bool gone = (c.in ? p < 0 : p > 1) && c.fadesAway;
                if (!resting && !gone)
                    continue;
                int ink = 0, kept = 0;
                for (int y = 0; y < kPageHeight; ++y)
                    for (int x = 0; x < kPageWidth; ++x)
                        if (Dark(plainLetters[k], x, y)) {
                            ++ink;
                            kept += Dark(image, x, y);
                        }
                ASSERT_GT(ink, 0);
                if (resting)
                    EXPECT_EQ(kept, ink) << "letter " << k << " at rest";
                else
                    EXPECT_LT(kept, ink / 4) << "letter " << k << " gone";
            }
        }
    }
}
