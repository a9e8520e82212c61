// A canvas showing frame after frame through the frame scene: every frame
// looks as a fresh build of it does, unchanged shapes hand their models on,
// changed ones are built anew, a mask's model is never handed on, and no
// model is left behind.
#include "EngineTestSupport.h"

#include "engine/Calculator.h"
#include "engine/EndStateCache.h"
#include "engine/FrameScene.h"
#include "engine/PageImage.h"
#include "engine/PrimitiveKinds.h"
#include "platform/gl/GLContext.h"
#include "scene3d/Camera.h"
#include "scene3d/Model.h"
#include "scene3d/RasterCanvas.h"
#include "scene3d/ScrolledCanvas.h"

#include <wx/filename.h>

#include <climits>
#include <string>

using namespace NImageBuilder;
using zowx::geom::CPointF;

namespace {

const int kRed = static_cast<int>(0xFF0000FFu);
const int kGreen = static_cast<int>(0xFF00FF00u);
const int kBlue = static_cast<int>(0xFFFF0000u);
const int kBlack = static_cast<int>(0xFF000000u);
const int kGrey = static_cast<int>(0xFFC8C8C8u);
const int kFrames = 8;

template <class TItem>
std::shared_ptr<TItem> Coloured(STestDocument& doc, double x, double y, double w, double h, int colour)
{
    auto item = doc.Add<TItem>(x, y, w, h);
    item->SetSingleColor(colour);
    item->SetFrameCount(kFrames);
    return item;
}

void SavePicture(const wxImage& image, const std::string& name)
{
    const wxString folder = QZ_ENGINE_PNG_DIR;
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxInitAllImageHandlers();
    image.SaveFile(folder + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

// Moving and still items of several kinds, a moving mask over a picture, a
// stroke and a letter, on a grey background.
void FillPage(STestDocument& doc)
{
    auto mask = Coloured<CZoRectItem>(doc, 50, 50, 50, 50, kBlack);
    mask->SetInt(NPropId::kMaskLayer, 2);
    // Without an edge it has the same shape and colour as a mask and as a
    // plain rectangle.
    mask->SetDouble(NPropId::kEdgeWidth, 0);
    AddMove(mask, 1, kFrames - 1, CPointF(70, 60));
    auto picture = doc.Add<CZoImageItem>(50, 50);
    wxImage red(80, 80);
    red.SetRGB(wxRect(0, 0, 80, 80), 255, 0, 0);
    picture->SetImage(red);
    picture->SetFrameCount(kFrames);
    auto oval = Coloured<CZoOvalItem>(doc, 140, 50, 60, 40, kGreen);
    oval->SetDouble(NPropId::kEdgeWidth, 6);
    AddMove(oval, 1, kFrames - 1, CPointF(150, 80));
    auto rect = Coloured<CZoRectItem>(doc, 50, 150, 40, 30, kBlue);
    AddMove(rect, 0, kFrames, CPointF(90, 170));
    rect->IZoMoveUnitOwner::GetAt(0)->SetRotation(1.0);
    Coloured<CZoOvalItem>(doc, 150, 150, 30, 30, kRed);
    auto pencil = Coloured<CZoPencilItem>(doc, 150, 110, 60, 10, kBlack);
    pencil->SetDouble(NPropId::kLineWidth, 4);
    pencil->AppendListPoint(-30, 0, true);
    pencil->AppendListPoint(30, 0, true);
    auto background = CZoRectItem::Create();
    background->SetSingleColor(kGrey);
    background->SetDouble(NPropId::kEdgeWidth, 0);
    doc.page->SetBackgroundItem(background);
}

class FrameSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(NZoGL::CHeadlessContext::Get()) << NZoGL::CHeadlessContext::GetError();
        ClearShapeCache();
        FillPage(doc);
    }
    void TearDown() override { ClearShapeCache(); }

    CPrimitive::TList Build(int frame, CEndStateCache* endStates = nullptr) const
    {
        CInfoForUI context(doc.page, doc.root, doc.root, frame, CInfo::kEditorFrameLimit);
        context.SetEndStateCache(endStates);
        CPrimitive::TList primitives;
        context.BuildPage(primitives);
        return primitives;
    }

    // What each primitive of the list would draw and answer for, in order.
    static std::vector<std::string> Contents(const CPrimitive::TList& primitives)
    {
        std::vector<std::string> contents;
        for (const CPrimitive::TPtr& primitive : primitives) {
            const std::shared_ptr<wxString> digest = primitive->GetShapeDigest();
            const CPrimitive& kind = *primitive;
            std::string entry = typeid(kind).name();
            entry += digest ? " " + digest->ToStdString() : "";
            entry += primitive->GetSource() ? " source" : "";
            entry += primitive->GetOptionA() ? " A" : "";
            entry += primitive->GetOptionB() ? " B" : "";
            entry += primitive->IsShown() ? " shown" : "";
            contents.push_back(entry);
        }
        return contents;
    }

    wxImage Fresh(int frame) const
    {
        wxImage image;
        RenderPageToImage(image, doc.root, CPointF(kSize[0], kSize[1]), false, 0, 0, doc.root, doc.page, frame);
        return image;
    }

    static wxImage Shown(wxZO3DGLRasterCanvas& canvas)
    {
        wxImage image;
        canvas.RenderToImage(image, 0, 0, kSize[0], kSize[1], kSize, false);
        return image;
    }

    void SetBackground(wxZO3DCanvas& canvas) const
    {
        canvas.SetBackgroundColour(
            CColour::FromPackedOpaque(static_cast<std::uint32_t>(doc.root->GetInt(NPropId::kBackgroundColor)))
                .To3DColor());
    }

    static size_t ModelsOn(wxZO3DCanvas& canvas) { return canvas.GetRootModel()->GetChildren().size(); }

    // The first pixel where the pictures differ, or "" when they are equal.
    static std::string FirstDifference(const wxImage& a, const wxImage& b)
    {
        if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
            return "sizes differ";
        for (int y = 0; y < a.GetHeight(); ++y)
            for (int x = 0; x < a.GetWidth(); ++x)
                if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                    a.GetBlue(x, y) != b.GetBlue(x, y))
                    return std::to_string(x) + "," + std::to_string(y);
        return "";
    }

    static constexpr int kSize[2] = {200, 200};
    STestDocument doc;
};

constexpr int FrameSceneTest::kSize[2];

} // namespace

TEST_F(FrameSceneTest, EveryFrameLooksAsItsFreshBuild)
{
    wxZO3DGLRasterCanvas canvas(kSize);
    SetBackground(canvas);
    CFrameScene scene(canvas);
    for (int pass = 0; pass < 2; ++pass) {
        // Forwards, then backwards from the end.
        for (int step = 0; step < kFrames; ++step) {
            const int frame = pass == 0 ? step : kFrames - 1 - step;
            CPrimitive::TList primitives = Build(frame);
            const size_t count = primitives.size();
            scene.ShowFrame(std::move(primitives));
            const wxImage shown = Shown(canvas);
            EXPECT_EQ(FirstDifference(shown, Fresh(frame)), "") << "frame " << frame << ", pass " << pass;
            if (pass == 0 && (frame == 0 || frame == kFrames - 1))
                SavePicture(shown, "frame_scene_" + std::to_string(frame));
            if (pass == 0 && frame == 0) {
                // Not two empty pictures: the still items show where they are.
                EXPECT_EQ(shown.GetRed(150, 150), 255) << "the red oval";
                EXPECT_EQ(shown.GetGreen(150, 150), 0);
                EXPECT_EQ(shown.GetRed(50, 50), 255) << "the picture inside its mask";
                EXPECT_EQ(shown.GetBlue(50, 150), 255) << "the blue rectangle";
            }
            EXPECT_EQ(scene.GetShown().size(), count);
            if (pass == 1 || step > 0) {
                EXPECT_GT(scene.GetReusedCount(), count / 2) << "frame " << frame << ": most shapes stay the same";
            }
            wxZO3DGLRasterCanvas fresh(kSize);
            float depth = 1.0f;
            CPrimitive::TList built = Build(frame);
            for (const CPrimitive::TPtr& primitive : built) {
                primitive->BuildModel(&fresh, wxZO3DVector(0.0f, 0.0f, depth, 1.0f));
                depth += 1.0f;
            }
            EXPECT_EQ(ModelsOn(canvas), ModelsOn(fresh)) << "frame " << frame << ": no model left behind";
        }
    }
    scene.ShowFrame(CPrimitive::TList());
    EXPECT_EQ(ModelsOn(canvas), 0u) << "an empty frame leaves an empty canvas";
}

TEST_F(FrameSceneTest, ChangedShapesAndColoursAreBuiltAnew)
{
    wxZO3DGLRasterCanvas canvas(kSize);
    SetBackground(canvas);
    CFrameScene scene(canvas);
    scene.ShowFrame(Build(0));
    const size_t all = scene.GetShown().size();
    scene.ShowFrame(Build(0));
    const size_t same = scene.GetReusedCount();
    EXPECT_GT(same, all / 2);

    // A new item in front of all others moves every primitive along the
    // list: the shapes still find their models.
    auto first = CZoRectItem::Create();
    first->SetCenter(CPointF(100, 100));
    first->SetSize(CPointF(10, 10));
    first->SetFrameCount(kFrames);
    doc.page->InsertItem(0, first);
    scene.ShowFrame(Build(0));
    EXPECT_GE(scene.GetReusedCount(), same) << "shifted along the list";
    EXPECT_EQ(FirstDifference(Shown(canvas), Fresh(0)), "");
    doc.page->RemoveItem(0);
    scene.ShowFrame(Build(0));
    EXPECT_EQ(scene.GetReusedCount(), same);

    // The still red oval turns blue, then grows.
    auto oval = std::dynamic_pointer_cast<CZoOvalItem>(doc.page->GetItem(4));
    ASSERT_NE(oval, nullptr);
    oval->SetSingleColor(kBlue);
    scene.ShowFrame(Build(0));
    EXPECT_LT(scene.GetReusedCount(), same) << "a new colour";
    const wxImage blue = Shown(canvas);
    EXPECT_EQ(FirstDifference(blue, Fresh(0)), "");
    EXPECT_EQ(blue.GetBlue(150, 150), 255);
    EXPECT_EQ(blue.GetRed(150, 150), 0);

    oval->SetSize(CPointF(60, 60));
    scene.ShowFrame(Build(0));
    EXPECT_LT(scene.GetReusedCount(), same) << "a new size";
    const wxImage grown = Shown(canvas);
    EXPECT_EQ(FirstDifference(grown, Fresh(0)), "");
    EXPECT_EQ(grown.GetBlue(150, 176), 255) << "inside the grown oval only";
    EXPECT_EQ(grown.GetRed(150, 176), 0);

    // The mask stops being one: its model's stencil state must not stay.
    doc.page->GetItem(0)->SetInt(NPropId::kMaskLayer, 0);
    scene.ShowFrame(Build(0));
    EXPECT_EQ(FirstDifference(Shown(canvas), Fresh(0)), "") << "a mask no more";
}

// The end states of the moves, kept between frames, make the same frames as
// end states built anew; what a frame does to its copies stays out of the
// next one, and a cleared cache shows an edit.
TEST_F(FrameSceneTest, KeptEndStatesMakeTheFramesOfFreshOnes)
{
    wxZO3DGLRasterCanvas canvas(kSize);
    SetBackground(canvas);
    CFrameScene scene(canvas);
    CEndStateCache endStates;
    const int moves = 3;
    for (int pass = 0; pass < 2; ++pass) {
        for (int step = 0; step < kFrames; ++step) {
            const int frame = pass == 0 ? step : kFrames - 1 - step;
            CPrimitive::TList primitives = Build(frame, &endStates);
            EXPECT_EQ(Contents(primitives), Contents(Build(frame))) << "frame " << frame;
            EXPECT_EQ(endStates.GetCount(), size_t(moves)) << "one entry per move";
            scene.ShowFrame(std::move(primitives));
            EXPECT_EQ(FirstDifference(Shown(canvas), Fresh(frame)), "") << "frame " << frame << ", pass " << pass;
        }
    }

    // A second scene shown from the same cache leaves the first one's models
    // where they are: the first shows frame 0 still.
    {
        wxZO3DGLRasterCanvas other(kSize);
        SetBackground(other);
        CFrameScene second(other);
        second.ShowFrame(Build(0, &endStates));
        EXPECT_EQ(FirstDifference(Shown(other), Fresh(0)), "") << "the second scene";
        EXPECT_EQ(FirstDifference(Shown(canvas), Fresh(0)), "") << "the first scene beside it";
    }
    EXPECT_EQ(FirstDifference(Shown(canvas), Fresh(0)), "") << "the first scene after the second";

    // The page's own build gets the kept end states themselves, but for the
    // mask's, which its group changes as it closes. Those, and what the build
    // of a copy of the context gets (as the members of tied items do), are
    // copies: what a frame does to its copies stays out of the next one.
    const CPrimitive::TList first = Build(0, &endStates);
    const CPrimitive::TList second = Build(0, &endStates);
    ASSERT_EQ(first.size(), second.size());
    const auto mask = std::dynamic_pointer_cast<CZoRectItem>(doc.page->GetItem(0));
    ASSERT_TRUE(mask && mask->IsMask());
    const CZoObjTypes::CZoObjPtr maskMove = mask->IZoMoveUnitOwner::GetAt(0);
    size_t handedOut = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        if (first[i] == second[i])
            ++handedOut;
        if (first[i]->GetSource() == maskMove) {
            EXPECT_NE(first[i], second[i]) << "the mask's end state, primitive " << i;
        }
    }
    EXPECT_EQ(handedOut, 6u) << "the end states of the oval and the rectangle, with their numbers";
    CInfoForUI context(doc.page, doc.root, doc.root, 0, CInfo::kEditorFrameLimit);
    context.SetEndStateCache(&endStates);
    CPrimitive::TList ofCopy;
    context.Clone()->BuildPage(ofCopy);
    ASSERT_EQ(ofCopy.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_NE(ofCopy[i], first[i]) << "primitive " << i;
        ofCopy[i]->SetOptionA(!ofCopy[i]->GetOptionA());
        ofCopy[i]->SetShown(!ofCopy[i]->IsShown());
        if (CBasicShape* shape = ofCopy[i]->AsShape(); shape && shape->GetFillStyle())
            *shape->GetFillStyle() *= 0.25;
        if (first[i] != second[i]) {
            first[i]->SetOptionA(!first[i]->GetOptionA());
            first[i]->SetShown(!first[i]->IsShown());
        }
    }
    EXPECT_EQ(Contents(Build(0, &endStates)), Contents(Build(0)));

    // A kept end state that a frame no longer lists leaves the canvas,
    // though the cache still keeps it: here its item is gone from the page.
    auto rect = doc.page->GetItem(3);
    ASSERT_NE(std::dynamic_pointer_cast<CZoRectItem>(rect), nullptr);
    doc.page->RemoveItem(3);
    scene.ShowFrame(Build(3, &endStates));
    EXPECT_EQ(FirstDifference(Shown(canvas), Fresh(3)), "") << "without the rectangle";
    {
        wxZO3DGLRasterCanvas freshCanvas(kSize);
        CFrameScene fresh(freshCanvas);
        fresh.ShowFrame(Build(3));
        EXPECT_EQ(ModelsOn(canvas), ModelsOn(freshCanvas));
    }
    doc.page->InsertItem(3, rect);

    // An edit shows once the cache is cleared, as a view clears it on every
    // change of its document.
    auto oval = std::dynamic_pointer_cast<CZoOvalItem>(doc.page->GetItem(2));
    ASSERT_NE(oval, nullptr);
    oval->SetSingleColor(kRed);
    oval->IZoMoveUnitOwner::GetAt(0)->SetCenter(CPointF(120, 160));
    endStates.Clear();
    EXPECT_EQ(endStates.GetCount(), 0u);
    scene.ShowFrame(Build(3, &endStates));
    EXPECT_EQ(Contents(scene.GetShown()), Contents(Build(3)));
    EXPECT_EQ(FirstDifference(Shown(canvas), Fresh(3)), "") << "the edited end state";
}

// A unit that is gone leaves nothing behind for the unit that takes its
// place, even at its address; a unit seen from another context is kept apart.
TEST(EndStateCacheTest, EntriesAnswerOnlyForTheirUnitAndContext)
{
    STestDocument doc;
    auto rect = doc.Add<CZoRectItem>(50, 50, 40, 30);
    rect->SetFrameCount(kFrames);
    auto unit = AddMove(rect, 1, kFrames - 1, CPointF(80, 60));
    CEndStateCache cache;
    CEndStateCache::SKey key;
    key.owner = rect.get();
    key.lastFrame = unit->GetLastFrame();
    CPrimitive::TList built;
    built.push_back(CreateNullPrimitive());
    cache.Keep(unit, key, built);

    CPrimitive::TList copies;
    EXPECT_TRUE(cache.AppendCopies(unit, key, copies));
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(copies[0], built[0]) << "a copy";

    CEndStateCache::SKey other = key;
    other.ordinal = 2;
    EXPECT_FALSE(cache.AppendCopies(unit, other, copies)) << "another number";
    other = key;
    other.itemOwner = doc.page.get();
    EXPECT_FALSE(cache.AppendCopies(unit, other, copies)) << "another context";
    EXPECT_FALSE(cache.AppendCopies(nullptr, key, copies));

    // The entry names the unit itself, not only its address.
    const CZoMoveUnit* address = unit.get();
    std::weak_ptr<CZoMoveUnit> gone = unit;
    rect->IZoMoveUnitOwner::RemoveAt(0);
    unit.reset();
    ASSERT_TRUE(gone.expired());
    auto next = CZoMoveUnit::Create();
    if (next.get() == address) {
        EXPECT_FALSE(cache.AppendCopies(next, key, copies)) << "a new unit at the old address";
    }
    EXPECT_EQ(copies.size(), 1u);
}

// A primitive listed twice in a frame is shown twice, the second time through
// a copy of its own, in this frame and when the next lists it twice again.
TEST_F(FrameSceneTest, APrimitiveListedTwiceIsShownTwice)
{
    wxZO3DGLRasterCanvas canvas(kSize);
    CFrameScene scene(canvas);
    CEndStateCache endStates;
    for (int pass = 0; pass < 2; ++pass) {
        CPrimitive::TList primitives = Build(3, &endStates);
        const size_t count = primitives.size();
        size_t twice = count;
        for (size_t i = 0; i < count && twice == count; ++i)
            if (primitives[i]->GetSceneKey() != 0)
                twice = i;
        ASSERT_LT(twice, count);
        primitives.push_back(primitives[twice]);
        scene.ShowFrame(std::move(primitives));
        const CPrimitive::TList& shown = scene.GetShown();
        ASSERT_EQ(shown.size(), count + 1);
        EXPECT_NE(shown[twice], shown.back()) << "pass " << pass;
        ASSERT_NE(shown[twice]->GetFirstModel(), nullptr);
        ASSERT_NE(shown.back()->GetFirstModel(), nullptr);
        EXPECT_NE(shown[twice]->GetFirstModel(), shown.back()->GetFirstModel()) << "pass " << pass;
    }
}

// Fixed-size shapes on a zoomed document view keep their size on screen:
// a model taken over from the frame before is scaled again after its move,
// as a newly built one is.
TEST_F(FrameSceneTest, FixedSizeModelsTakenOverKeepTheirZoomScaling)
{
    const auto zoomedView = [] {
        auto view = std::make_unique<wxZO3DScrolledWindowCanvas>(new wxZO3DGLRasterOperator(kSize), nullptr);
        view->InitGL();
        view->SetViewportSize(kSize);
        view->SetZoom(2.0f, false);
        return view;
    };
    const auto fixedSize = [](CPrimitive::TList primitives) {
        for (const auto& primitive : primitives)
            if (auto* shape = dynamic_cast<CBasicShape*>(primitive.get()))
                shape->SetFixedSize(true);
        return primitives;
    };
    const auto view = zoomedView();
    CFrameScene scene(*view);
    scene.ShowFrame(fixedSize(Build(0)));
    scene.ShowFrame(fixedSize(Build(4)));
    ASSERT_GT(scene.GetReusedCount(), 0u);

    const auto freshView = zoomedView();
    CFrameScene fresh(*freshView);
    fresh.ShowFrame(fixedSize(Build(4)));
    ASSERT_EQ(scene.GetShown().size(), fresh.GetShown().size());
    for (size_t i = 0; i < fresh.GetShown().size(); ++i) {
        wxZO3DModel* shown = scene.GetShown()[i]->GetFirstModel();
        wxZO3DModel* built = fresh.GetShown()[i]->GetFirstModel();
        ASSERT_EQ(shown == nullptr, built == nullptr) << i;
        if (!built)
            continue;
        for (int e = 0; e < 16; ++e)
            EXPECT_FLOAT_EQ(shown->GetMatrix().GetData()[e], built->GetMatrix().GetData()[e]) << i << " " << e;
    }
}

// A model handed on to a shape placed as the one before it was is left
// alone; every other placement moves it. After each step, every model stands
// as the same frame built afresh places it.
TEST_F(FrameSceneTest, TakenOverModelsStandWhereFreshOnesWould)
{
    wxZO3DGLRasterCanvas canvas(kSize);
    CFrameScene scene(canvas);
    CEndStateCache endStates;
    auto first = CZoRectItem::Create();
    first->SetCenter(CPointF(100, 100));
    first->SetSize(CPointF(10, 10));
    first->SetFrameCount(kFrames);
    const struct
    {
        const char* step;
        int frame;
        bool itemInFront;
    } steps[] = {
        {"first frame", 2, false},
        {"the same frame again: everything stands still", 2, false},
        {"an item in front: every other shape one deeper", 2, true},
        {"the same again, one deeper", 2, true},
        {"the item gone: back up", 2, false},
        {"the next frame: the moves go on, the end states stay", 3, false},
        {"a frame before the moves start", 0, false},
        {"back to the last frame", kFrames - 1, false},
    };
    for (const auto& step : steps) {
        if (step.itemInFront && doc.page->GetItem(0) != first)
            doc.page->InsertItem(0, first);
        if (!step.itemInFront && doc.page->GetItem(0) == first)
            doc.page->RemoveItem(0);
        scene.ShowFrame(Build(step.frame, &endStates));
        wxZO3DGLRasterCanvas freshCanvas(kSize);
        CFrameScene fresh(freshCanvas);
        fresh.ShowFrame(Build(step.frame, &endStates));
        ASSERT_EQ(scene.GetShown().size(), fresh.GetShown().size()) << step.step;
        for (size_t i = 0; i < fresh.GetShown().size(); ++i) {
            wxZO3DModel* shown = scene.GetShown()[i]->GetFirstModel();
            wxZO3DModel* built = fresh.GetShown()[i]->GetFirstModel();
            ASSERT_EQ(shown == nullptr, built == nullptr) << step.step << ", primitive " << i;
            if (!built)
                continue;
            const float* a = shown->GetWorldMatrix().GetData();
            const float* b = built->GetWorldMatrix().GetData();
            for (int e = 0; e < 16; ++e)
                EXPECT_EQ(a[e], b[e]) << step.step << ", primitive " << i << ", element " << e;
        }
    }
}

TEST(FrameSceneKeyTest, ShapesMatchOnlyWhenTheyWouldBuildTheSameModel)
{
    const auto oval = [](double rx, double ry, const std::shared_ptr<CFillStyle>& fill) {
        auto shape = std::make_shared<COval>(nullptr, nullptr);
        shape->SetRadii(CPointF(rx, ry));
        shape->SetFillStyle(fill);
        return shape;
    };
    const auto red = MakeSolidFill(CColour(255, 0, 0, 255));
    const auto a = oval(20, 10, red);
    auto moved = oval(20, 10, MakeSolidFill(CColour(255, 0, 0, 255)));
    moved->GetMatrix().Translate(30, 40);
    EXPECT_NE(a->GetSceneKey(), 0u);
    EXPECT_EQ(a->GetSceneKey(), moved->GetSceneKey()) << "moving keeps the key";
    EXPECT_TRUE(a->HasSameModelAs(*moved));
    EXPECT_FALSE(a->HasSameModelAs(*oval(20, 11, red)));
    // Models hold floats: a size off in its last bits builds the same model,
    // but a gradient is placed from the exact size.
    const auto nearly = oval(20 + 1e-12, 10, red);
    EXPECT_TRUE(a->HasSameModelAs(*nearly));
    EXPECT_EQ(a->GetSceneKey(), nearly->GetSceneKey());
    const auto gradient = MakeLinearGradient(CColour(255, 0, 0, 255), CColour(0, 0, 255, 255), 0.0);
    EXPECT_FALSE(oval(20, 10, gradient)->HasSameModelAs(*oval(20 + 1e-12, 10, gradient)));
    EXPECT_TRUE(oval(20, 10, gradient)->HasSameModelAs(*oval(20, 10, gradient)));
    EXPECT_FALSE(a->HasSameModelAs(*oval(20, 10, MakeSolidFill(CColour(255, 0, 0, 128)))));

    const auto strip = [](int kindOfSecond) {
        auto shape = std::make_shared<CQStrip>(nullptr, nullptr);
        shape->AddPoint(CPointF(0, 0), kPointVertex);
        shape->AddPoint(CPointF(10, 0), kindOfSecond);
        shape->AddPoint(CPointF(10, 10), kPointVertex);
        shape->SetFillStyle(MakeSolidFill(CColour(0, 0, 255, 255)));
        return shape;
    };
    EXPECT_TRUE(strip(kPointVertex)->HasSameModelAs(*strip(kPointVertex)));
    EXPECT_FALSE(strip(kPointVertex)->HasSameModelAs(*strip(kPointMarked))) << "a marked point starts a contour";
    auto polygon = std::make_shared<CConvexPolygon>(nullptr, nullptr);
    const auto source = strip(kPointVertex);
    for (const SShapePoint& point : source->GetPoints())
        polygon->AddPoint(point.anchor, point.kind);
    polygon->SetFillStyle(MakeSolidFill(CColour(0, 0, 255, 255)));
    EXPECT_NE(polygon->GetSceneKey(), strip(kPointVertex)->GetSceneKey()) << "another kind";

    auto line = std::make_shared<CPolyLine>(nullptr, nullptr);
    line->AddPoint(CPointF(0, 0), kPointVertex);
    line->AddPoint(CPointF(5, 5), kPointVertex);
    auto other = std::dynamic_pointer_cast<CPolyLine>(line->Clone());
    EXPECT_TRUE(line->HasSameModelAs(*other));
    other->SetOptionD(false);
    EXPECT_FALSE(line->HasSameModelAs(*other)) << "outline options";

    EXPECT_EQ(CPrimitive::TPtr(CreateNullPrimitive())->GetSceneKey(), 0u) << "kinds without a model never match";
}

TEST(FrameSceneKeyTest, FillsCompareByKindWidthColoursAndAngle)
{
    const CColour red(255, 0, 0, 255), blue(0, 0, 255, 255);
    struct SCase
    {
        std::shared_ptr<CFillStyle> a, b;
        bool same;
        const char* what;
    };
    const SCase cases[] = {
        {nullptr, nullptr, true, "no fills"},
        {MakeSolidFill(red), nullptr, false, "one fill"},
        {MakeSolidFill(red), MakeSolidFill(red), true, "same colour"},
        {MakeSolidFill(red), MakeSolidFill(blue), false, "other colour"},
        {MakeSolidFill(red, 2.0), MakeSolidFill(red, 3.0), false, "other stroke width"},
        {MakeLinearGradient(red, blue, 0.5), MakeLinearGradient(red, blue, 0.5), true, "same gradient"},
        {MakeLinearGradient(red, blue, 0.5), MakeLinearGradient(red, blue, 0.25), false, "other angle"},
        {MakeLinearGradient(red, blue, 0.0), MakeLinearGradient(blue, red, 0.0), false, "other stops"},
        {MakeLinearGradient(red, blue, 0.0), MakeCircularGradient(red, blue), false, "other kind"},
        {MakeCircularGradient(red, blue), MakeCircularGradient(red, blue), true, "same radial"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(IsSameFill(c.a.get(), c.b.get()), c.same) << c.what;
}

TEST(FrameSceneMoveTest, ModelsMovedWithinTheirDepthKeepTheOrderWithoutASort)
{
    ASSERT_TRUE(NZoGL::CHeadlessContext::Get()) << NZoGL::CHeadlessContext::GetError();
    const int size[2] = {40, 40};
    wxZO3DGLRasterCanvas canvas(size);
    const auto quad = [&](float z) {
        wxZO3DModel* model = canvas.CreateQuad(wxZO3DVector(0, 0, 0), wxZO3DVector(4, 0, 0), wxZO3DVector(4, 4, 0),
                                               wxZO3DVector(0, 4, 0));
        canvas.SetModelTranslation(model, wxZO3DVector(0, 0, z));
        return model;
    };
    wxZO3DModel* upper = quad(2);
    wxZO3DModel* lower = quad(1);
    canvas.UpdateScene();
    const auto& children = canvas.GetRootModel()->GetChildren();
    ASSERT_EQ(children.size(), 2u);
    const wxZO3DModel* drawnFirst = children[0].get();

    // Turned and moved across the page at its depth: placed at once, nothing queued.
    wxZO3DMatrix turn, place;
    turn.SetRotation(0.5f, wxZO3DVector(0, 0, 1, 0));
    place.SetTranslation(wxZO3DVector(5, 6, 2));
    const wxZO3DMatrix moved = place.Multiply(turn);
    canvas.SetModelMatrixInPlane(upper, moved);
    EXPECT_TRUE(canvas.GetPendingMatrixUpdates().empty());
    const wxZO3DVector corner(4, 4, 0);
    EXPECT_TRUE(upper->GetWorldMatrix().Transform(corner).IsNear(
        canvas.GetRootModel()->GetWorldMatrix().Multiply(moved).Transform(corner), 1e-5f));

    // To the other side of the lower one: queued, and the sort turns the order.
    wxZO3DMatrix back;
    back.SetTranslation(wxZO3DVector(0, 0, 0.5f));
    canvas.SetModelMatrixInPlane(upper, back);
    EXPECT_EQ(canvas.GetPendingMatrixUpdates().count(upper), 1u);
    EXPECT_EQ(children[0].get(), drawnFirst) << "not sorted before the scene is updated";
    canvas.UpdateScene();
    EXPECT_NE(children[0].get(), drawnFirst);

    // A model with children, and any move while the camera looks askew, go
    // the queued way.
    auto child = std::make_shared<wxZO3DModel>(canvas.GetWorld().get(), lower);
    lower->GetChildren().push_back(child);
    wxZO3DMatrix side;
    side.SetTranslation(wxZO3DVector(3, 0, 1));
    canvas.SetModelMatrixInPlane(lower, side);
    EXPECT_EQ(canvas.GetPendingMatrixUpdates().count(lower), 1u);
    canvas.UpdateScene();
    wxZO3DMatrix tilt;
    tilt.SetRotation(0.2f, wxZO3DVector(1, 0, 0, 0));
    canvas.GetCamera()->GetMatrix().Assign(canvas.GetCamera()->GetMatrix().Multiply(tilt));
    canvas.SetModelMatrixInPlane(upper, back);
    EXPECT_EQ(canvas.GetPendingMatrixUpdates().count(upper), 1u);
}

TEST(FrameSceneKeyTest, OvalPointsDoNotDependOnTheOrderTheyAreAskedIn)
{
    STestDocument doc;
    auto wide = doc.Add<CZoOvalItem>(50, 50, 120, 40);
    auto round = doc.Add<CZoOvalItem>(50, 50, 40, 40);
    const CInfo context = doc.Context(0);
    COvalCalculator ring, single;
    ring.Setup(context, round, 3.0);
    ring.Setup(context, wide, 3.0); // set up again: nothing of the first stays
    for (int i = COvalCalculator::kPointCount + 1; i >= -1; --i) {
        single.Setup(context, wide, 3.0);
        for (const bool side : {true, false}) {
            const CPointF expected = single.GetPoint(i, side);
            const CPointF p = ring.GetPoint(i, side);
            EXPECT_EQ(p.x, expected.x) << i << " " << side;
            EXPECT_EQ(p.y, expected.y) << i << " " << side;
        }
    }
}

TEST(FrameSceneKeyTest, MoveLabelsWriteTheirNumberAsPrintfDoes)
{
    for (const int number : {0, 1, 7, 10, 123456, -5, INT_MAX, INT_MIN}) {
        const auto label = std::dynamic_pointer_cast<CLetter>(CreateUnitNumberLabel(number, CPointF(0, 0)));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetText(), wxString::Format("%d", number)) << number;
    }
}
