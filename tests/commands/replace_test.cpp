// The replace, paste-effect, property, colour, variables, background and
// pre-scene commands: their bench rows, and the edge cases of parsing,
// comparing, selecting and exact undo.
#include "round_trip_bench.h"

#include "commands/ItemChangeCommands.h"
#include "commands/PageValueCommands.h"
#include "commands/PropertyCommands.h"
#include "commands/ReplaceCommands.h"
#include "foundation/base/CommandIds.h"
#include "model/items/ZoColor.h"
#include "model/units/ZoUnits.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

using namespace command_test;
using namespace NZoCommand;

namespace {

// Moves what it is given 10 to the right: items by their centre, move units
// by theirs. With changes off it answers true and changes nothing.
class CShiftModifier : public IItemModifier
{
public:
    explicit CShiftModifier(bool changes = true) : m_changes(changes) {}
    bool Modify(CZoObj* object) override
    {
        ++calls;
        if (m_changes)
            object->SetDouble(NPropId::kCenterX, object->GetDouble(NPropId::kCenterX) + 10);
        // True even when nothing was changed, so the command still swaps in copies; that is how
        // the faithful-copies row gets its replacements.
        return true;
    }
    int calls = 0;

private:
    bool m_changes;
};

// Renames the pages titled "Page1".
class CRenameFirstPage : public IPageModifier
{
public:
    bool Modify(CZoPage* page) override
    {
        if (page->GetString(NPropId::kTitle) != "Page1")
            return false;
        page->SetString(NPropId::kTitle, "Renamed");
        return true;
    }
};

class CNoPageChange : public IPageModifier
{
public:
    bool Modify(CZoPage*) override { return false; }
};

std::shared_ptr<CZoPage> Page(CZoFlashDocument& d, int index)
{
    return d.GetDocRoot()->GetPage(index);
}

// Finds the first item in list order whose dynamic type is T or derived from it. The result is
// null if there is none, so the bench page must hold one item of each type the tests ask for.
template <class T>
std::shared_ptr<T> First(CZoFlashDocument& d, int page = 0)
{
    for (const auto& item : *Page(d, page)->GetItems())
        if (auto found = std::dynamic_pointer_cast<T>(item))
            return found;
    return nullptr;
}

ObjSet EveryItem(CZoFlashDocument& d)
{
    return ObjSet(Page(d, 0)->GetItems()->begin(), Page(d, 0)->GetItems()->end());
}

std::shared_ptr<CChangeProperties::Targets> Targets(std::initializer_list<CZoObjTypes::CZoObjPtr> objects)
{
    return std::make_shared<CChangeProperties::Targets>(objects);
}

// Units of the bench's rectangle, as an effect clipboard.
std::vector<CZoObjTypes::CZoObjPtr> UnitsOf(const CZoGeometryItemWithAlpha& item, bool moves, bool fades,
                                            bool effects)
{
    // Copies the first unit of each kind asked for, so the item must have one. GetAt is qualified
    // because the item inherits it from several owner interfaces.
    std::vector<CZoObjTypes::CZoObjPtr> units;
    if (moves)
        units.push_back(CreateCopyOf(item.IZoMoveUnitOwner::GetAt(0)));
    if (fades)
        units.push_back(CreateCopyOf(item.IZoAlphaUnitOwner::GetAt(0)));
    if (effects)
        units.push_back(CreateCopyOf(item.IZoSfxUnitOwner::GetAt(0)));
    // The start frame is changed on the copies, not on the item's own units, and sets the
    // clipboard apart from what it was copied from.
    for (const auto& unit : units)
        unit->SetInt(NPropId::kStartFrame, 3);
    return units;
}

// A straight line of the given length and width.
std::shared_ptr<CZoStraightItem> Line(double length, double width)
{
    auto line = CZoStraightItem::Create();
    line->SetDouble(NPropId::kLineLength, length);
    line->SetDouble(NPropId::kWidth, width);
    line->SetDouble(NPropId::kHeight, 10);
    return line;
}

const unsigned kReplaceHints = kStage | kSelectFlag;
const unsigned kPropertyHints = kPane0 | kPane1 | kStage;

} // namespace

TEST(ReplaceRoundTrip, ReplaceCommands)
{
    // Each builder runs on the document it is handed, so it looks its items up there instead of
    // capturing them. The two falses at the end go with the rows whose command leaves the content
    // as it was.
    const SRoundTripRow rows[] = {
        {"every item moved by a modifier",
         [](CZoFlashDocument& d) {
             // The modifier is a local that ends with the builder, so the command has to finish
             // with it in its constructor. Do, undo and redo work with the copies prepared there.
             CShiftModifier shift;
             return new CReplaceItemsOnPageGen(&d, ID_CMD_CHANGE_SIZE_AND_ANGLE, Page(d, 0), EveryItem(d), shift);
         },
         kReplaceHints, kReplaceHints},
        {"every item through a modifier that changes nothing: faithful copies",
         [](CZoFlashDocument& d) {
             // Each item is still replaced, by a copy that was not edited. A saved field that the
             // copying dropped would show as a difference.
             CShiftModifier same(false);
             return new CReplaceItemsOnPageGen(&d, ID_CMD_FINE_ADJUST_ITEM, Page(d, 0), EveryItem(d), same);
         },
         kReplaceHints, kReplaceHints, false, false},
        {"a selected move unit",
         [](CZoFlashDocument& d) {
             // The set holds a unit, not an item: the command has to find the item that owns it
             // and replace that item as a whole.
             CShiftModifier shift;
             auto rect = First<CZoRectItem>(d);
             return new CReplaceItemsOnPageGen(&d, ID_CMD_FINE_ADJUST_ITEM, Page(d, 0),
                                               {rect->IZoMoveUnitOwner::GetAt(0)}, shift);
         },
         kReplaceHints, kReplaceHints},
        {"one item for a prepared one",
         [](CZoFlashDocument& d) {
             // The caller prepares the replacement: it copies the image, edits the copy and leaves
             // the original alone. The new item is passed before the old one.
             auto image = First<CZoImageItem>(d);
             auto copy = CreateCopyOfItem(image);
             copy->SetString(NPropId::kTitle, "edited");
             copy->DetachResources();
             return new CReplaceItemOnPage(ID_EDIT_TEXT, &d, Page(d, 0), copy, image);
         },
         kReplaceHints, kReplaceHints},
        {"one of two pages changed",
         [](CZoFlashDocument& d) {
             CRenameFirstPage rename;
             return new CReplacePagesGen(&d, d.GetDocRoot(), {Page(d, 0), Page(d, 1)}, rename);
         },
         kPane0 | kPagesAndItems | kSelectFlag, kPane0 | kPagesAndItems | kSelectFlag},
        {"no page changed is still a step",
         [](CZoFlashDocument& d) {
             // The modifier refuses both pages and the command still counts as a step, whereas
             // CReplaceItemsOnPageGen is turned away when its modifier accepts no item, as
             // SwapsTheSameObjectsEveryTime checks.
             CNoPageChange none;
             return new CReplacePagesGen(&d, d.GetDocRoot(), {Page(d, 0), Page(d, 1)}, none);
         },
         kPane0 | kPagesAndItems | kSelectFlag, kPane0 | kPagesAndItems | kSelectFlag, false, false},
    };
    for (const SRoundTripRow& row : rows)
        RunRoundTrip(row);
}

TEST(ReplaceRoundTrip, PasteEffectAndColours)
{
    // The outer call fixes which kinds of unit are pasted; the inner function builds the command
    // once there is a document. The flags are captured by value because the outer call has
    // returned by then.
    auto pasteOnEvery = [](bool moves, bool fades, bool effects) {
        return [=](CZoFlashDocument& d) {
            auto page = Page(d, 0);
            return new CPasteEffect(&d, page, {page->GetItems()->begin(), page->GetItems()->end()},
                                    UnitsOf(*First<CZoRectItem>(d), moves, fades, effects));
        };
    };
    auto colour = [](int index, bool gradient) {
        return [=](CZoFlashDocument& d) {
            std::shared_ptr<CZoColorBase> color;
            if (gradient) {
                auto grad = CZoColorGradL::Create();
                grad->SetColors(0x10203040, 0x50607080, 45);
                color = grad;
            } else {
                auto solid = CZoColorSolid::Create();
                solid->SetInt(NPropId::kColor, 0xFF00FF00);
                color = solid;
            }
            return new CChangeColor(&d, Page(d, 0), EveryItem(d), color, index);
        };
    };
    const unsigned pasteHints = kItems | kStage | kSelectFlag;
    const SRoundTripRow rows[] = {
        {"paste a move unit", pasteOnEvery(true, false, false), pasteHints, pasteHints},
        {"paste a fade unit", pasteOnEvery(false, true, false), pasteHints, pasteHints},
        {"paste an effect unit", pasteOnEvery(false, false, true), pasteHints, pasteHints},
        {"paste units that apply to nothing",
         [](CZoFlashDocument& d) {
             // A rectangle is neither a move, a fade nor an effect unit, so nothing is pasted. The
             // targets themselves qualify, which makes this a step; without a qualifying target
             // the command is refused, see ColoursAndPastedUnits.
             auto page = Page(d, 0);
             return new CPasteEffect(&d, page, {page->GetItems()->begin(), page->GetItems()->end()},
                                     {CZoRectItem::Create()});
         },
         pasteHints, pasteHints, false, false},
        {"solid colour at 0", colour(0, false), kReplaceHints, kReplaceHints},
        {"solid colour at 1", colour(1, false), kReplaceHints, kReplaceHints},
        {"gradient at 0", colour(0, true), kReplaceHints, kReplaceHints},
        {"gradient at 1", colour(1, true), kReplaceHints, kReplaceHints},
        {"a colour index past every list", colour(40, false), kReplaceHints, kReplaceHints, false, false},
    };
    for (const SRoundTripRow& row : rows)
        RunRoundTrip(row);
}

TEST(ReplaceRoundTrip, PropertiesVariablesAndBackground)
{
    // One command writes one text to four items of different types. How the text is read depends
    // on the tag: "1" becomes a flag, "7" an int, "33.25" a double.
    auto change = [](int tagId, const char* value) {
        return [=](CZoFlashDocument& d) {
            auto targets = Targets({First<CZoRectItem>(d), First<CZoOvalItem>(d), First<CZoTextItem>(d),
                                    First<CZoStraightItem>(d)});
            return new CChangeProperties(targets, &d, Page(d, 0), tagId, value);
        };
    };
    const SRoundTripRow rows[] = {
        {"a flag on several items", change(NPropId::kProhibitChange.GetId(), "1"), kPropertyHints, kPropertyHints},
        {"an int on several items", change(NPropId::kStartFrame.GetId(), "7"), kPropertyHints, kPropertyHints},
        {"a double on several items", change(NPropId::kCenterY.GetId(), "33.25"), kPropertyHints, kPropertyHints},
        {"a text on several items", change(NPropId::kTitle.GetId(), "same"), kPropertyHints, kPropertyHints},
        {"a line's length", change(NPropId::kLineLength.GetId(), "150"), kPropertyHints, kPropertyHints},
        {"the automatic length of a page",
         [](CZoFlashDocument& d) {
             // The page is both the target and the fallback selection. This tag adds kProperties
             // to the hints, which the item tags above do not.
             return new CChangeProperties(Targets({Page(d, 0)}), &d, Page(d, 0),
                                          NPropId::kPageAutoFrameCount.GetId(), "0");
         },
         kPropertyHints | kProperties, kPropertyHints | kProperties},
        {"page size and frame rate",
         [](CZoFlashDocument& d) {
             return new CChangeProperties2(ID_MOVIE_SIZE, &d, d.GetDocRoot(),
                                           {{NPropId::kPageWidth.GetId(), "800"},
                                            {NPropId::kPageHeight.GetId(), "600"},
                                            {NPropId::kFrameRate.GetId(), "29.97"}});
         },
         kProperties | kStage, kProperties | kStage},
        {"variables",
         [](CZoFlashDocument& d) {
             auto variable = CZoVariable::Create();
             variable->SetString(NPropId::kTitle, "score");
             return new CReplaceVariables(&d, d.GetDocRoot(), {variable});
         },
         0, 0},
        {"background from a new item",
         [](CZoFlashDocument& d) {
             // This image is in no item list, so making it the background leaves the list alone
             // and no hint is expected.
             auto image = CZoImageItem::Create();
             image->SetImage(model_fixtures::Picture(3, 3, 5));
             image->DetachResources();
             return new CBackgroundItem(Page(d, 0), ID_ADD_IMAGE, &d, image);
         },
         0, 0},
        {"background from an item of the list",
         [](CZoFlashDocument& d) {
             // An item already on the page leaves the list when it becomes the background, which
             // is why kItems is expected here and not in the row above.
             return new CBackgroundItem(Page(d, 0), ID_ADD_IMAGE, &d, First<CZoImageItem>(d));
         },
         kItems, kItems},
        {"background removed",
         [](CZoFlashDocument& d) { return new CBackgroundItem(Page(d, 1), ID_REMOVE_BACKGROUND, &d, nullptr); }, 0,
         0},
    };
    for (const SRoundTripRow& row : rows)
        RunRoundTrip(row);
}

TEST(ReplaceCommands, SwapsTheSameObjectsEveryTime)
{
    CZoFlashDocument d;
    LoadBenchDocument(d);
    auto page = Page(d, 0);
    CShiftModifier shift;
    auto rect = First<CZoRectItem>(d);
    const int at = page->IndexOfItem(rect);
    // The item and one of its moves, and two units of one item: one
    // replacement each; an effect unit alone reaches no modifier.
    auto oval = First<CZoOvalItem>(d);
    // Five objects are passed. The rectangle and its move give two calls but one replacement, the
    // oval's move gives one of each, and the two effect units give none. That makes 3 calls and 2
    // replacements, one for each list item touched.
    auto* command = new CReplaceItemsOnPageGen(
        &d, ID_CMD_CHANGE_SIZE_AND_ANGLE, page,
        {rect, rect->IZoMoveUnitOwner::GetAt(0), oval->IZoMoveUnitOwner::GetAt(0), oval->IZoSfxUnitOwner::GetAt(0),
         First<CZoStarPolygonItem>(d)->IZoSfxUnitOwner::GetAt(0)},
        shift);
    EXPECT_EQ(shift.calls, 3) << "the rectangle, its move, the oval's move";
    ASSERT_EQ(command->GetReplacements().size(), 2u);
    // Kept to compare pointers: do and redo must both put in this very copy, not a new one.
    auto copy = command->GetReplacements().at(at).second;
    ASSERT_TRUE(d.SubmitCommand(command));
    EXPECT_EQ(page->GetItem(at), copy);
    EXPECT_DOUBLE_EQ(copy->GetDouble(NPropId::kCenterX), rect->GetDouble(NPropId::kCenterX) + 10);
    ASSERT_TRUE(d.GetCommandProcessor()->Undo());
    // Undo must bring back the same object, not an equal one: other steps in the history may hold
    // a pointer to it and would otherwise change an item that is no longer on the page.
    EXPECT_EQ(page->GetItem(at), rect);
    ASSERT_TRUE(d.GetCommandProcessor()->Redo());
    EXPECT_EQ(page->GetItem(at), copy);

    // A drag that changed nothing is not submitted.
    class CNothing : public IItemModifier
    {
    public:
        bool Modify(CZoObj*) override { return false; }
    } nothing;
    auto* unchanged = new CReplaceItemsOnPageGen(&d, ID_CMD_FINE_ADJUST_ITEM, page, EveryItem(d), nothing);
    EXPECT_FALSE(unchanged->IsWorthSubmitting());
    EXPECT_FALSE(d.SubmitCommand(unchanged));
}

TEST(PropertyCommands, TextsAreReadInTheCLocale)
{
    // With a null locale setlocale changes nothing and returns the current name. The string
    // belongs to the library and a later call may overwrite it, so it is copied before the switch.
    const char* saved = std::setlocale(LC_ALL, nullptr);
    const std::string before = saved ? saved : "C";
    // German writes a decimal comma, so a parser that follows the locale would stop "1.5" after
    // the 1. A failed setlocale leaves the locale as it was, so the skip has nothing to put back.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale here";
    struct SCase
    {
        const char* text;
        bool flag;
        int whole;
        double number;
    };
    // The same text gives different results by type. "0x10" is 16 as an int or double, but as a
    // flag the reading stops at the 0 before the x and gives false. "1.5" is cut to 1 as an int,
    // and text without a number counts as 0.
    const SCase cases[] = {
        {"2", true, 2, 2.0}, {"abc", false, 0, 0.0}, {"0x10", false, 16, 16.0}, {"1.5", true, 1, 1.5},
    };
    CZoFlashDocument d;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        auto rect = CZoRectItem::Create();
        // 99 is none of the expected results, so the 0 for "abc" proves that the command wrote it.
        rect->SetDouble(NPropId::kCenterX, 99);
        rect->SetInt(NPropId::kStartFrame, 99);
        auto targets = Targets({rect});
        ASSERT_TRUE(d.SubmitCommand(new CChangeProperties(targets, &d, rect, NPropId::kProhibitChange.GetId(), c.text)));
        ASSERT_TRUE(d.SubmitCommand(new CChangeProperties(targets, &d, rect, NPropId::kStartFrame.GetId(), c.text)));
        ASSERT_TRUE(d.SubmitCommand(new CChangeProperties(targets, &d, rect, NPropId::kCenterX.GetId(), c.text)));
        EXPECT_EQ(rect->GetBool(NPropId::kProhibitChange), c.flag);
        EXPECT_EQ(rect->GetInt(NPropId::kStartFrame), c.whole);
        EXPECT_DOUBLE_EQ(rect->GetDouble(NPropId::kCenterX), c.number);
    }
    // Infinity changes nothing.
    auto rect = CZoRectItem::Create();
    rect->SetDouble(NPropId::kCenterX, 5);
    CChangeProperties infinite(Targets({rect}), &d, rect, NPropId::kCenterX.GetId(), "inf");
    EXPECT_FALSE(infinite.WouldChangeAnything());
    // The whole number map is compared, so a change to another number of the item would be noticed
    // too. DoIt still reports success.
    const auto stored = rect->GetNumberMap();
    EXPECT_TRUE(infinite.DoIt());
    EXPECT_EQ(rect->GetNumberMap(), stored);
    std::setlocale(LC_ALL, before.c_str());
}

TEST(PropertyCommands, ComparisonSelectionAndHints)
{
    CZoFlashDocument d;
    auto a = CZoRectItem::Create();
    auto b = CZoRectItem::Create();
    a->SetDouble(NPropId::kCenterX, 12);
    // A difference of 0.000001 on 12 counts as equal and one of 0.001 does not, so the tolerance
    // lies between them.
    auto* near = new CChangeProperties(Targets({a}), &d, a, NPropId::kCenterX.GetId(), "12.000001");
    EXPECT_FALSE(near->WouldChangeAnything());
    delete near; // what the property pane does with it
    // Two zeros are the edge case of a tolerance that scales with the values: it shrinks to 0
    // there, and they must still count as equal.
    EXPECT_TRUE(CChangeProperties::SameDouble(0, 0));
    EXPECT_FALSE(CChangeProperties::SameDouble(12, 12.001));

    // One target: nothing right after the first do, then the target; two:
    // the fallback selection.
    auto page = d.GetDocRoot()->GetPage(0);
    for (bool two : {false, true}) {
        SCOPED_TRACE(two ? "two targets" : "one target");
        // The second round writes 4 because the first left 3 in a; with 3 again, one of the two
        // targets would already match.
        auto* command = new CChangeProperties(two ? Targets({a, b}) : Targets({a}), &d, page,
                                              NPropId::kCenterY.GetId(), two ? "4" : "3");
        ASSERT_TRUE(command->WouldChangeAnything());
        ASSERT_TRUE(d.SubmitCommand(command));
        // The order of these calls matters. The first question after the do gets no object, and
        // that answer is given once: the same question asked again below returns the target or the
        // page, though nothing was undone in between.
        EXPECT_FALSE(command->GetObjectToSelect(true));
        const CZoObjTypes::CZoObjPtr later = two ? CZoObjTypes::CZoObjPtr(page) : CZoObjTypes::CZoObjPtr(a);
        EXPECT_EQ(command->GetObjectToSelect(false), later);
        EXPECT_EQ(command->GetObjectToSelect(true), later);
        EXPECT_FALSE(command->ChangesProperties(true));
    }
    // The answer depends on the tag: true for the page's automatic length, false for the centre
    // above.
    CChangeProperties pageLength(Targets({page}), &d, page, NPropId::kPageAutoFrameCount.GetId(), "0");
    EXPECT_TRUE(pageLength.ChangesProperties(true));
    // An id without a tag runs nothing and leaves no step.
    const auto steps = d.GetCommandProcessor()->GetCommands().GetCount();
    EXPECT_FALSE(d.SubmitCommand(new CChangeProperties(Targets({a}), &d, a, 0x7FFF, "1")));
    EXPECT_EQ(d.GetCommandProcessor()->GetCommands().GetCount(), steps);
}

TEST(PropertyCommands, LineLengthsComeBackExactly)
{
    struct SCase
    {
        const char* what;
        double length, width;
        const char* newLength;
        double widthAfter;
    };
    // The width scales with the length: 80 * 150 / 100 = 120. The second row would give 2000 *
    // 2000 / 1000 = 4000 and stops at 2880. Lengths of 0 and below are still accepted as a step
    // but leave the width at 80.
    const SCase cases[] = {
        {"100 to 150", 100, 80, "150", 120},
        {"a 2000-pixel line to twice its length clamps", 1000, 2000, "2000", 2880},
        {"a length of 0 changes nothing", 100, 80, "0", 80},
        {"a negative length changes nothing", 100, 80, "-5", 80},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CZoFlashDocument d;
        auto line = Line(c.length, c.width);
        auto page = d.GetDocRoot()->GetPage(0);
        page->AppendItem(line);
        const Bytes before = SavedBytes(d);
        ASSERT_TRUE(
            d.SubmitCommand(new CChangeProperties(Targets({line}), &d, line, NPropId::kLineLength.GetId(), c.newLength)));
        const Bytes after = SavedBytes(d);
        EXPECT_DOUBLE_EQ(line->GetDouble(NPropId::kWidth), c.widthAfter);
        ASSERT_TRUE(d.GetCommandProcessor()->Undo());
        EXPECT_EQ(SavedBytes(d), before);
        // The old width has to be stored, not worked out: scaling 2880 back by 1000 / 2000 would
        // give 1440, not 2000.
        EXPECT_DOUBLE_EQ(line->GetDouble(NPropId::kWidth), c.width);
        ASSERT_TRUE(d.GetCommandProcessor()->Redo());
        EXPECT_EQ(SavedBytes(d), after);
        // The second undo checks that redo left the remembered old values intact.
        ASSERT_TRUE(d.GetCommandProcessor()->Undo());
        EXPECT_EQ(SavedBytes(d), before);
    }
}

TEST(PageValueCommands, VariablesBackgroundAndPrescene)
{
    CZoFlashDocument d;
    CRecordingView view(d);
    auto root = d.GetDocRoot();
    auto old = CZoVariable::Create();
    old->SetString(NPropId::kTitle, "lives");
    root->IZoVariableOwner::InsertAt(0, old);
    auto edited = CZoVariable::Create();
    edited->SetString(NPropId::kTitle, "score");
    auto* variables = new CReplaceVariables(&d, root, {edited});
    ASSERT_TRUE(d.SubmitCommand(variables));
    auto newOne = root->IZoVariableOwner::GetAt(0);
    // Because the document holds a copy, editing the given variable afterwards does not change it.
    EXPECT_NE(newOne, edited) << "a copy of what the dialog gave";
    ASSERT_TRUE(d.GetCommandProcessor()->Undo());
    EXPECT_EQ(root->IZoVariableOwner::GetAt(0), old) << "the old variable object itself";
    ASSERT_TRUE(d.GetCommandProcessor()->Redo());
    // Redo uses the copy made the first time; copying again would give a different object.
    EXPECT_EQ(root->IZoVariableOwner::GetAt(0), newOne);

    // An item of the list becomes the background and comes back in place.
    auto page = root->GetPage(0);
    auto back = CZoRectItem::Create();
    page->AppendItem(CZoOvalItem::Create());
    page->AppendItem(back);
    auto* background = new CBackgroundItem(page, ID_ADD_IMAGE, &d, back);
    ASSERT_TRUE(d.SubmitCommand(background));
    EXPECT_EQ(page->GetBackgroundItem(), back);
    // Two items became one: the background is held beside the list, not in it.
    EXPECT_EQ(page->GetItemCount(), 1);
    EXPECT_TRUE(background->ChangesItems(true));
    ASSERT_TRUE(d.GetCommandProcessor()->Undo());
    EXPECT_EQ(page->GetItem(1), back);
    EXPECT_FALSE(page->GetBackgroundItem());
    // After undo the item is in the list again and can be selected; when done it is the
    // background, and the page is selected instead.
    EXPECT_EQ(background->GetObjectToSelect(false), back);
    EXPECT_EQ(background->GetObjectToSelect(true), page);

    // The pre-scene picture: views told, no step, the modified state kept.
    d.Modify(false);
    const auto steps = d.GetCommandProcessor()->GetCommands().GetCount();
    view.hints.clear();
    auto picture = CZoImageItem::Create();
    // False does not mean failure here: the picture is set at once, and the result says that no
    // step was kept for undo.
    EXPECT_FALSE(d.SubmitCommand(new CPresceneItem(page, ID_CMD_PRESCENE_SNAPSHOT, &d, picture)));
    EXPECT_EQ(page->GetPresceneItem(), picture);
    ASSERT_EQ(view.hints.size(), 1u);
    EXPECT_TRUE(view.hints[0].done);
    EXPECT_EQ(d.GetCommandProcessor()->GetCommands().GetCount(), steps);
    EXPECT_FALSE(d.IsModified());
}

TEST(ItemChangeCommands, ColoursAndPastedUnits)
{
    CZoFlashDocument d;
    auto page = d.GetDocRoot()->GetPage(0);
    auto text = CZoTextItem::Create();
    auto a = CZoRectItem::Create();
    auto b = CZoOvalItem::Create();
    for (const std::shared_ptr<CZoItem>& item : std::vector<std::shared_ptr<CZoItem>>{text, a, b})
        page->AppendItem(item);
    auto solid = CZoColorSolid::Create();
    solid->SetInt(NPropId::kColor, 0xFF112233);
    auto* colour = new CChangeColor(&d, page, {text, a, b}, solid, 0);
    EXPECT_EQ(colour->GetReplacements().size(), 2u) << "the text item has no fill colours";
    ASSERT_TRUE(d.SubmitCommand(colour));
    // Read from the page, not from a and b: the command swapped in copies, and a and b are the old
    // objects.
    auto colourA = std::dynamic_pointer_cast<CZoColorOwner>(page->GetItem(1))->GetColor(0);
    auto colourB = std::dynamic_pointer_cast<CZoColorOwner>(page->GetItem(2))->GetColor(0);
    // A shared colour object would make a later edit of one shape recolour the other, and a change
    // to solid would recolour both.
    EXPECT_NE(colourA, colourB) << "each shape its own colour object";
    EXPECT_NE(colourA, solid);
    EXPECT_EQ(colourA->GetInt(NPropId::kColor), 0xFF112233);
    EXPECT_EQ(page->GetItem(0), text);
    EXPECT_FALSE(d.SubmitCommand(new CChangeColor(&d, page, {text}, solid, 0))) << "nothing to colour";

    // Two moves pasted onto an item with three: exactly the two, in order;
    // its fades stay.
    auto target = CZoRectItem::Create();
    // Three moves against the two pasted, so a paste that appended (5) or overwrote the first two
    // (3) would give the wrong count.
    for (int i = 0; i < 3; ++i)
        target->IZoMoveUnitOwner::CreateUnitAt(4);
    target->AddFadeUnit(2, true);
    page->AppendItem(target);
    auto first = CZoMoveUnit::Create();
    first->SetInt(NPropId::kFrameCount, 11);
    auto second = CZoMoveUnit::Create();
    second->SetInt(NPropId::kFrameCount, 12);
    auto outside = CZoRectItem::Create();
    auto* paste = new CPasteEffect(&d, page, {target, outside, CZoSoundItem::Create()}, {first, second});
    EXPECT_EQ(paste->GetReplacements().size(), 1u) << "not in the list, or no geometry: no replacement";
    ASSERT_TRUE(d.SubmitCommand(paste));
    auto pasted = std::dynamic_pointer_cast<CZoRectItem>(page->GetItem(page->GetItemCount() - 1));
    ASSERT_EQ(pasted->IZoMoveUnitOwner::GetCount(), 2);
    EXPECT_EQ(pasted->IZoMoveUnitOwner::GetAt(0)->GetInt(NPropId::kFrameCount), 11);
    EXPECT_EQ(pasted->IZoMoveUnitOwner::GetAt(1)->GetInt(NPropId::kFrameCount), 12);
    EXPECT_NE(pasted->IZoMoveUnitOwner::GetAt(0), first);
    // The pasted copy must belong to the item now on the page, not to target, which undo brings
    // back.
    EXPECT_EQ(pasted->IZoMoveUnitOwner::GetAt(0)->GetOwner(), pasted);
    EXPECT_EQ(pasted->IZoAlphaUnitOwner::GetCount(), 1);
    ASSERT_TRUE(d.GetCommandProcessor()->Undo());
    EXPECT_EQ(page->GetItem(page->GetItemCount() - 1), target);
    // The old item was not edited, so swapping it back is enough to have its three moves again.
    EXPECT_EQ(target->IZoMoveUnitOwner::GetCount(), 3);
    EXPECT_FALSE(d.SubmitCommand(new CPasteEffect(&d, page, {outside}, {first}))) << "no target qualifies";

    // A prepared replacement whose old item has left the list does nothing.
    auto gone = CZoRectItem::Create();
    const auto steps = d.GetCommandProcessor()->GetCommands().GetCount();
    // Both items are new and gone was not added to the page, so there is no place to put the
    // replacement.
    EXPECT_FALSE(d.SubmitCommand(new CReplaceItemOnPage(ID_EDIT_TEXT, &d, page, CZoRectItem::Create(), gone)));
    EXPECT_EQ(d.GetCommandProcessor()->GetCommands().GetCount(), steps);
}
