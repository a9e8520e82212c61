// The editor's page build through kept item builds: after each change of
// the document, the build gives the primitives a build of every item gives,
// and builds again only the items that changed (masks and kinds with state
// of their own every time); a change of what the whole build reads builds
// every item.
#include "EngineTestSupport.h"

#include "engine/ItemBuildCache.h"
#include "model/items/ZoColor.h"

#include <wx/string.h>

#include <functional>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

using namespace NImageBuilder;
using zowx::geom::CPointF;

namespace
{

// What a primitive shows: its kind, source, options, placement and the
// digest of its shape and fill.
std::string Describe(const CPrimitive::TList& list)
{
    // Each primitive becomes one line of text, so two lists compare equal only when they hold
    // matching primitives in the same order.
    std::ostringstream out;
    for (const CPrimitive::TPtr& primitive : list) {
        const CPrimitive& kind = *primitive;
        // The source is written as an address: both builds must point at the very same document
        // object, not just an equal one. The text can therefore be compared only within one run.
        out << typeid(kind).name() << ' ' << primitive->GetSource().get() << ' ' << primitive->IsShown()
            << primitive->GetOptionA() << primitive->GetOptionB() << primitive->GetFlag();
        // AsShape gives null for a primitive that is not a shape, and its line then goes without
        // placement numbers.
        if (const CBasicShape* shape = primitive->AsShape()) {
            for (int row = 0; row < 2; ++row)
                for (int col = 0; col < 3; ++col)
                    out << ' ' << shape->GetMatrix().Get(row, col);
        }
        if (const auto digest = primitive->GetShapeDigest())
            out << ' ' << digest->utf8_str().data();
        out << '\n';
    }
    return out.str();
}

// Each test gets its own fixture, so it starts from the same seven items and an empty cache.
// Within a test the cache lives on from build to build, which is what makes its counts meaningful.
class ItemBuildCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The mix serves the later edits: the star's gradient has stops to change in place, the
        // moving rectangle owns a move unit, and the mask and the text are the two items that are
        // never kept.
        rect = doc.Add<CZoRectItem>(40, 40, 50, 30);
        oval = doc.Add<CZoOvalItem>(60, 50, 40, 40);
        star = doc.Add<CZoStarPolygonItem>(90, 80, 40, 40);
        auto gradient = CZoColorGradL::Create();
        gradient->SetColors(int(0xFF2040C0u), int(0xFFC04020u), 30);
        star->SetColor(0, gradient);
        mask = doc.Add<CZoRectItem>(100, 100, 60, 60);
        mask->SetInt(NPropId::kMaskLayer, 1);
        masked = doc.Add<CZoOvalItem>(110, 110, 50, 30);
        moving = doc.Add<CZoRectItem>(150, 150, 20, 20);
        AddMove(moving, 1, 10, CPointF(170, 160));
        text = doc.Add<CZoTextItem>(30, 160, 40, 20);
    }
    // The build through the cache, checked against a build of every item.
    std::string BuildBoth(int frame = 0, double edge = 0.5)
    {
        // The second context never gets the cache, so after this call the cache's counts still
        // speak of the kept build alone.
        auto kept = Editor(frame, edge);
        kept->SetItemBuildCache(&cache);
        CPrimitive::TList keptList;
        kept->BuildPage(keptList);
        auto fresh = Editor(frame, edge);
        CPrimitive::TList freshList;
        fresh->BuildPage(freshList);
        const std::string described = Describe(keptList);
        EXPECT_EQ(described, Describe(freshList));
        return described;
    }
    // The items shown that are built every time: masks and kinds with
    // state of their own.
    size_t Always() const
    {
        size_t count = 0;
        for (int row = 0; row < doc.page->GetItemCount(); ++row) {
            const auto item = doc.page->GetItem(row);
            // The bool adds 0 or 1. The page is asked as it stands now, so the count follows the
            // edits: making the moving rectangle a mask raises it from 2 to 3, while a hidden item
            // adds nothing.
            count += item->GetBool(NPropId::kShowOnEditor) && !CItemBuildCache::CanKeep(*item);
        }
        return count;
    }
    std::unique_ptr<CInfoForUI> Editor(int frame, double edge)
    {
        // Both builds get their context here, with the same frame, edge width and selection, so a
        // difference between their lists can only come from the cache.
        auto editor = std::make_unique<CInfoForUI>(doc.page, doc.root, doc.root, frame, CInfo::kEditorFrameLimit);
        editor->SetSmallestEdgeWidth(edge);
        editor->SetSelection(selection);
        return editor;
    }

    STestDocument doc;
    CItemBuildCache cache;
    // Passed on at every Editor call, so an item inserted between two builds counts as selected in
    // the next one.
    std::set<CZoObjTypes::CZoObjPtr> selection;
    std::shared_ptr<CZoRectItem> rect, mask, moving;
    std::shared_ptr<CZoOvalItem> oval, masked;
    std::shared_ptr<CZoStarPolygonItem> star;
    std::shared_ptr<CZoTextItem> text;
};

TEST_F(ItemBuildCacheTest, AChangeBuildsOnlyTheChangedItemsAndTheListIsAFullBuilds)
{
    const size_t items = size_t(doc.page->GetItemCount());
    // The cache is still empty, so all seven items are built. The second call builds the mask and
    // the text again and takes the other five from the cache.
    BuildBoth();
    EXPECT_EQ(cache.GetBuiltCount(), items);
    // The mask and the text are built every time.
    EXPECT_EQ(Always(), 2u);
    BuildBoth();
    EXPECT_EQ(cache.GetBuiltCount(), Always()) << "nothing changed";
    EXPECT_EQ(cache.GetKeptCount(), items - Always());

    struct SChange
    {
        const char* what;
        std::function<void()> change;
        // Items built because of the change, without those Always() counts. Moving the mask is
        // therefore 0 here, though the mask is built.
        size_t built;
    };
    // The rows run in order on one document and their changes add up: a later row undoes the mask
    // and the hiding, and the oval is removed last because earlier rows still edit it.
    const SChange changes[] = {
        {"a solid colour", [&] { rect->SetSingleColor(int(0xFF00FF00u)); }, 1},
        {"a colour object replaced", [&] { oval->SetColor(0, CZoColorSolid::Create()); }, 1},
        {"a gradient's stop",
         [&] {
             // The stop is edited inside the colour object, without a call on the star itself, so
             // the cache has to notice a change below the item. A failed ASSERT_TRUE leaves just
             // this lambda, and the row's builds still run.
             auto gradient = std::dynamic_pointer_cast<CZoColorGrad>(star->GetColor(0));
             ASSERT_TRUE(gradient);
             gradient->GetStop(1)->SetInt(NPropId::kColor, int(0xFF00FFFFu));
         },
         1},
        {"a move", [&] { rect->SetCenter(CPointF(45, 48)); }, 1},
        {"a size", [&] { oval->SetSize(CPointF(30, 60)); }, 1},
        {"a masked item", [&] { masked->SetCenter(CPointF(105, 100)); }, 1},
        {"the mask", [&] { mask->SetCenter(CPointF(95, 95)); }, 0},
        {"a move unit's end", [&] { moving->IZoMoveUnitOwner::GetAt(0)->SetCenter(CPointF(10, 10)); }, 1},
        {"a move unit added", [&] { AddMove(star, 1, 5, CPointF(20, 20)); }, 1},
        {"a fade added", [&] { AddFade(rect, 0, 10, 0.2, true); }, 1},
        {"an edge width", [&] { oval->SetDouble(NPropId::kEdgeWidth, 4); }, 1},
        {"a point list", [&] { star->AppendListPoint(1, 2, true); }, 1},
        {"items reordered",
         [&] {
             // The fixture's own pointer keeps the oval alive while it is off the page. The same
             // object returns at another position, and its kept build must be found there.
             doc.page->RemoveItemObject(oval);
             doc.page->InsertItem(0, oval);
         },
         0},
        {"an item made a mask", [&] { moving->SetInt(NPropId::kMaskLayer, 2); }, 0},
        {"the mask made a shape again", [&] { moving->SetInt(NPropId::kMaskLayer, 0); }, 1},
        {"an item hidden", [&] { rect->SetBool(NPropId::kShowOnEditor, false); }, 0},
        {"the item shown again", [&] { rect->SetBool(NPropId::kShowOnEditor, true); }, 1},
        {"an item selected", [&] { selection.insert(star); }, 0},
        {"an item removed", [&] { doc.page->RemoveItemObject(oval); }, 0},
    };
    for (const SChange& change : changes) {
        change.change();
        BuildBoth();
        // Always() is asked after the change. When the moving rectangle stops being a mask it
        // falls from 3 to 2, and the rectangle itself is built once, so 3 builds are expected.
        EXPECT_EQ(cache.GetBuiltCount(), change.built + Always()) << change.what;
        // A second build without a change shows that the first one stored its new results.
        BuildBoth();
        EXPECT_EQ(cache.GetBuiltCount(), Always()) << change.what << ", built again unchanged";
    }
}

TEST_F(ItemBuildCacheTest, AChangeOfWhatTheWholeBuildReadsBuildsEveryItem)
{
    const struct
    {
        const char* what;
        std::function<std::string()> build;
    } rows[] = {
        {"another frame", [&] { return BuildBoth(5); }},
        {"another zoom", [&] { return BuildBoth(0, 0.25); }},
        {"the page's value",
         [&] {
             doc.page->SetInt(NPropId::kFrameCount, 300);
             return BuildBoth();
         }},
        {"the root's value",
         [&] {
             doc.root->SetPageSize(ZoPageSize(300, 200));
             return BuildBoth();
         }},
    };
    // A frame count of 20 reaches past frame 5, the highest frame built below.
    for (int row = 0; row < doc.page->GetItemCount(); ++row)
        doc.page->GetItem(row)->SetInt(NPropId::kFrameCount, 20);
    // Fills the cache first; otherwise the first row would build every item merely because nothing
    // was kept.
    BuildBoth();
    for (const auto& row : rows) {
        row.build();
        // Always() is not added here, since the full item count already includes the mask and the
        // text.
        EXPECT_EQ(cache.GetBuiltCount(), size_t(doc.page->GetItemCount())) << row.what;
    }
    // A copy of the context (the members of a tied item) builds without it.
    auto editor = Editor(0, 0.5);
    // The cache must be set before the clone is made, or the test could not show that a copy
    // leaves it behind.
    editor->SetItemBuildCache(&cache);
    const auto copy = editor->Clone();
    CPrimitive::TList list;
    // Had the copy used the cache, the mask and the text would have been built through it even
    // with nothing changed, so an equal total shows it stayed out.
    const size_t before = cache.GetBuiltTotal();
    copy->BuildPage(list);
    EXPECT_EQ(cache.GetBuiltTotal(), before);
}

}  // namespace
