// The document root, page owners and pages: their records, numbering, titles,
// lengths and holder searches.
#include "model/document/ZoDataObjects.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPageOwner.h"
#include "model/items/ZoItemClasses.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoScriptObjects.h"
#include "tests/model/archive_support.h"

#include <gtest/gtest.h>

#include <climits>

using namespace NPropId;
using namespace archive_test;

namespace {

// Serialize is called on the object itself, so the bytes start with its own maps and carry no
// reference or class id for it. LoadTop reads this form; LoadObject, used further down, expects
// the reference and class id first.
Bytes Save(const std::shared_ptr<CZoObj>& top)
{
    return Store([&](CZoArchive& ar) { top->Serialize(ar); });
}

// Reads bytes written by Save into a fresh T. The object comes back even when loading fails, so a
// caller that cares must check code, where -1 means success. Both out pointers may be null;
// consumed is handed on to Load and lets a test show that the reader stopped exactly at the end of
// the data.
template <class T>
std::shared_ptr<T> LoadTop(const Bytes& bytes, int* code = nullptr, std::size_t* consumed = nullptr)
{
    auto top = T::Create();
    const int c = Load(bytes, [&](CZoArchive& ar) { top->Serialize(ar); }, consumed);
    if (code)
        *code = c;
    return top;
}

// Pins the byte layout of the smallest document, then loads it and saves it again. A new field
// written without a version bump, or a changed default, shows up here as a difference in the hex
// text.
TEST(ZoDocument, NewDocumentHasItsExactBytesAndRoundTrips)
{
    auto root = CZoDocRoot::Create();
    root->InitAsNew();
    ASSERT_EQ(root->GetPageCount(), 1);
    EXPECT_EQ(root->GetPage(0)->GetString(kTitle), "Page1");
    EXPECT_EQ(root->GetPage(0)->GetInt(kPageId), 1);
    // InitAsNew gives its page id 1 and moves the counter on, so the root stores 2. That is the
    // single number in the root's map in the bytes below.
    EXPECT_EQ(root->GetInt(kNextPageId), 2);

    const Bytes bytes = Save(root);
    ByteWriter w = Stream();
    w.I32(0).I32(1).I32(0x4101).I32(2).I32(0).I32(0)                      // root: next page id 2
        .I32(1).I32(4096).I32(60911)                                        // one page, first reference
        .I32(1).I32(0x2000).I32(9).Raw({'P', 'a', 'g', 'e', '1', 0, 0, 0, 0}) // its title
        .I32(2).I32(0x2012).I32(1).I32(0x3001).I32(100)                    // page id 1, 100 frames
        .I32(0).I32(0)                                                      // no points
        .I32(0).I32(0).I32(0)                                               // items, script units, background
        .I32(0).I32(0);                                                     // library, variables
    EXPECT_EQ(Hex(bytes), Hex(w.bytes));

    int code = 0;
    auto back = LoadTop<CZoDocRoot>(bytes, &code);
    ASSERT_EQ(code, -1);
    EXPECT_TRUE(back->IsLoadedFromArchive());
    ASSERT_EQ(back->GetPageCount(), 1);
    EXPECT_EQ(back->GetPage(0)->GetString(kTitle), "Page1");
    EXPECT_EQ(back->GetPage(0)->GetFrameCount(), 1); // automatic and empty
    // The stored number stays at 100 although GetFrameCount gives 1: in automatic mode the length
    // is worked out from the items and the stored value is left alone. Were it overwritten, the
    // second save would differ.
    EXPECT_EQ(back->GetPage(0)->GetInt(kFrameCount), 100);
    // Saving the loaded root gives the same bytes, so neither the loaded-from-archive mark nor a
    // value filled in while loading reaches the file.
    EXPECT_EQ(Save(back), bytes);
}

TEST(ZoDocument, OlderFilesLoadWithoutTheirMissingFields)
{
    // 406271: no point lists, no script-unit lists, no background, the library
    // as a list of movie clips, no variables.
    ByteWriter old = Stream(406271);
    // At this version an object starts with two map counts, where the current format has further
    // zeros for the point lists. References are numbered from 4096 upwards in the order in which
    // objects first appear: the page, then the two clips.
    old.I32(0).I32(0)
        .I32(1).I32(4096).I32(60911).I32(0).I32(0).I32(0) // page: maps, no items
        .I32(2).I32(4097).I32(57238).I32(0).I32(0).I32(0) // two clips without pages
        .I32(4098).I32(57238).I32(0).I32(0).I32(0);
    int code = 0;
    std::size_t consumed = 0;
    auto root = LoadTop<CZoDocRoot>(old.bytes, &code, &consumed);
    ASSERT_EQ(code, -1);
    // Comparing consumed with the size catches what the return code can't: a reader that skipped a
    // field would still give -1 but leave bytes over.
    EXPECT_EQ(consumed, old.bytes.size());
    EXPECT_EQ(root->GetPageCount(), 1);
    ASSERT_EQ(root->GetEntryCount(), 2);
    EXPECT_TRUE(std::dynamic_pointer_cast<CZoMovieClip>(root->GetEntry(0)));
    EXPECT_NE(root->GetEntry(0), root->GetEntry(1));

    // An old library list must hold movie clips.
    ByteWriter wrong = Stream(406271);
    // The root has empty maps and no pages, then a library list of one object whose class id,
    // 34516, is not the clips' 57238. The class check has to stop the load with its own error code
    // instead of putting the object into the library.
    wrong.I32(0).I32(0).I32(0).I32(1).I32(4096).I32(34516).I32(0).I32(0);
    LoadTop<CZoDocRoot>(wrong.bytes, &code);
    EXPECT_EQ(code, CZoArchive::kErrUnexpectedClass);

    // 414336: script units, variables and the background list are there; a
    // background list of two keeps the first.
    ByteWriter mid = Stream(414336);
    // The second background item is dropped but must still be read in full. Its eight zeros stand
    // before the library and variable counts, so skipping the record would shift everything after
    // it.
    mid.I32(0).I32(0)
        .I32(1).I32(4096).I32(60911).I32(0).I32(0).I32(0).I32(0) // page: maps, no items, no script units
        // background: a rectangle and an oval, dropped; each item record is
        // its maps, its script, deform, move, effect and (one) fade list, and
        // its colours, all empty
        .I32(2).I32(4097).I32(63322).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0)
        .I32(4098).I32(2768).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0).I32(0)
        .I32(0)                                                  // library
        .I32(0);                                                 // variables
    root = LoadTop<CZoDocRoot>(mid.bytes, &code, &consumed);
    ASSERT_EQ(code, -1);
    EXPECT_EQ(consumed, mid.bytes.size());
    EXPECT_TRUE(std::dynamic_pointer_cast<CZoRectItem>(root->GetPage(0)->GetBackgroundItem()));
}

// Tests both sides of three version limits: the last version without a list and the first one with
// it. A limit that is off by one makes the reader either leave the list unread or look for a count
// that isn't there, and the code, consumed or GetCount checks then fail.
TEST(ZoDocument, VariableAndDeformListsStartAtTheirVersions)
{
    // Each file ends with the list in question when its version has it, and
    // before it otherwise; the list read holds one entry.
    const Bytes variable = ByteWriter().I32(1).I32(5000).I32(14368).I32(0).I32(0).bytes;
    const Bytes deform = ByteWriter().I32(1).I32(5000).I32(27635).I32(0).I32(0).bytes;
    auto rootFile = [&](std::int32_t version) {
        // maps, no pages, an empty old-style library, then the variables
        ByteWriter w = Stream(version);
        w.I32(0).I32(0).I32(0).I32(0);
        return version >= kVersionRootVariables ? w.Raw(variable).bytes : w.bytes;
    };
    auto clipFile = [&](std::int32_t version, int classId) {
        ByteWriter w = Stream(version);
        // These files are read with LoadObject, so they begin with a reference and a class id,
        // unlike rootFile. The three zeros are the two maps and the page count.
        w.I32(4096).I32(classId).I32(0).I32(0).I32(0);
        return version >= kVersionClipVariables ? w.Raw(variable).bytes : w.bytes;
    };
    auto rectFile = [&](std::int32_t version) {
        // maps, script units, (deform units), moves, effects, fades, colours
        ByteWriter w = Stream(version);
        w.I32(4096).I32(63322).I32(0).I32(0).I32(0);
        // The deform list sits in the middle of the record, not at its end. If it were read one
        // version too early, the count of moves would be taken for it and the reader would come up
        // one count short at the end.
        if (version >= kVersionDeformUnits)
            w.Raw(deform);
        return w.I32(0).I32(0).I32(0).I32(0).bytes;
    };
    for (const std::int32_t version : {kVersionRootVariables - 1, kVersionRootVariables}) {
        int code = 0;
        std::size_t consumed = 0;
        const Bytes bytes = rootFile(version);
        auto root = LoadTop<CZoDocRoot>(bytes, &code, &consumed);
        ASSERT_EQ(code, -1) << version;
        EXPECT_EQ(consumed, bytes.size()) << version;
        EXPECT_EQ(root->IZoVariableOwner::GetCount(), version >= kVersionRootVariables ? 1 : 0) << version;
    }
    for (const int classId : {57238, 14682}) {
        for (const std::int32_t version : {kVersionClipVariables - 1, kVersionClipVariables}) {
            int code = 0;
            std::size_t consumed = 0;
            const Bytes bytes = clipFile(version, classId);
            // LoadObject picks the class from the id in the file. Casting to the owner interface
            // lets one loop body check both class ids.
            auto owner = std::dynamic_pointer_cast<IZoVariableOwner>(LoadObject(bytes, &code, &consumed));
            ASSERT_EQ(code, -1) << classId << " at " << version;
            ASSERT_TRUE(owner);
            EXPECT_EQ(consumed, bytes.size()) << classId << " at " << version;
            EXPECT_EQ(owner->GetCount(), version >= kVersionClipVariables ? 1 : 0) << classId << " at " << version;
        }
    }
    for (const std::int32_t version : {kVersionDeformUnits - 1, kVersionDeformUnits}) {
        int code = 0;
        std::size_t consumed = 0;
        const Bytes bytes = rectFile(version);
        auto rect = std::dynamic_pointer_cast<CZoRectItem>(LoadObject(bytes, &code, &consumed));
        ASSERT_EQ(code, -1) << version;
        ASSERT_TRUE(rect);
        EXPECT_EQ(consumed, bytes.size()) << version;
        EXPECT_EQ(rect->IZoDeformUnitOwner::GetCount(), version >= kVersionDeformUnits ? 1 : 0) << version;
    }
}

// Sends the two kind markers through a save and load and then through CreateCopy on the loaded
// pad, so a marker lost at either step is noticed.
TEST(ZoDocument, PadKindAndPageKindSurviveSavingAndCopying)
{
    auto root = CZoDocRoot::Create();
    root->InitAsNew();
    auto pad = CZoDrawingPad::Create();
    pad->SetDrawingPad(true);
    auto page = CZoPage::Create();
    page->SetPageKind(CZoPage::kPageKindDrawingPad);
    pad->AppendPage(page);
    root->AppendEntry(pad);

    auto back = LoadTop<CZoDocRoot>(Save(root));
    auto loadedPad = std::dynamic_pointer_cast<CZoDrawingPad>(back->GetEntry(0));
    ASSERT_TRUE(loadedPad);
    EXPECT_EQ(loadedPad->GetKindName(), "Drawing Pad");
    EXPECT_EQ(loadedPad->GetPage(0)->GetKindName(), "Exposure");

    // The copy is made from the loaded pad, not from the one built above. Its page must be a new
    // object, since a shared page would let an edit of the copy change the source.
    auto copy = std::dynamic_pointer_cast<CZoDrawingPad>(loadedPad->CreateCopy());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->IsDrawingPad());
    ASSERT_EQ(copy->GetPageCount(), 1);
    EXPECT_NE(copy->GetPage(0), loadedPad->GetPage(0));
    EXPECT_EQ(copy->GetPage(0)->GetPageKind(), CZoPage::kPageKindDrawingPad);
    // Neither is offered for editing.
    CZoObjTypes::TagIdSet ids;
    copy->GetEditableTags(ids);
    EXPECT_FALSE(ids.count(kDrawingPadFlag.GetId()));
    copy->GetPage(0)->GetEditableTags(ids);
    EXPECT_FALSE(ids.count(kPageKind.GetId()));
}

// NewPageId hands out the stored counter and then raises it. FixUpAfterLoad repairs that counter
// from the ids in use, so that a new page doesn't get an id that is already taken.
TEST(ZoDocument, PageIdsCountUpAndSaturate)
{
    auto root = CZoDocRoot::Create();
    auto a = CZoPage::Create(), b = CZoPage::Create();
    root->NewPageId(a);
    root->NewPageId(b);
    EXPECT_EQ(a->GetInt(kPageId), 1);
    EXPECT_EQ(b->GetInt(kPageId), 2);
    // At INT_MAX the page still gets the counter's value, but the counter stays put, because
    // adding 1 would overflow a signed int. From there on, further pages would get the same id.
    root->SetInt(kNextPageId, INT_MAX);
    root->NewPageId(a);
    EXPECT_EQ(a->GetInt(kPageId), INT_MAX);
    EXPECT_EQ(root->GetInt(kNextPageId), INT_MAX);

    // The expected counter is the larger of the stored value and the highest page id plus 1. Ids 1
    // and 5 with 3 stored give 6; a clip page with id 10 makes it 11. With no pages, 7 stays 7, so
    // the counter is not lowered. INT_MAX is not raised further, and id -1 with 0 stored leaves 0.
    struct { std::vector<int> rootIds; std::vector<int> clipIds; int stored; int expected; } cases[] = {
        {{1, 5}, {}, 3, 6}, {{1, 5}, {10}, 3, 11}, {{}, {}, 1, 1}, {{}, {}, 7, 7}, {{INT_MAX}, {}, 1, INT_MAX},
        {{-1}, {}, 0, 0},
    };
    for (const auto& c : cases) {
        auto doc = CZoDocRoot::Create();
        doc->SetInt(kNextPageId, c.stored);
        for (int id : c.rootIds) {
            auto p = CZoPage::Create();
            p->SetInt(kPageId, id);
            doc->AppendPage(p);
        }
        // The folder has no pages and comes before the clip, so a scan that ended at the first
        // entry without pages would miss the clip's ids and fail the case that expects 11.
        doc->AppendEntry(CZoFolder::Create()); // skipped
        auto clip = CZoMovieClip::Create();
        for (int id : c.clipIds) {
            auto p = CZoPage::Create();
            p->SetInt(kPageId, id);
            clip->AppendPage(p);
        }
        doc->AppendEntry(clip);
        doc->FixUpAfterLoad();
        EXPECT_EQ(doc->GetInt(kNextPageId), c.expected) << c.stored;
    }
}

TEST(ZoDocument, DefaultTitlesAndNames)
{
    // The new number is one above the highest in use, and gaps aren't filled: Page1 and Page7 give
    // Page8. The prefix is case-sensitive and the rest must be a number, so page9 and Pagex don't
    // count. Exposure titles form a series of their own. Numbers too big for an int are held at
    // INT_MAX, where the title can repeat an existing one.
    struct { std::vector<const char*> titles; bool exposure; const char* expected; } cases[] = {
        {{}, false, "Page1"},
        {{"Page3", "Pagex"}, false, "Page4"},
        {{"Page1", "Page7"}, false, "Page8"},
        {{"page9", "Intro"}, false, "Page1"},
        {{"Page2", "Exposure4"}, true, "Exposure5"},
        {{"Page2147483647"}, false, "Page2147483647"},
        {{"Page99999999999"}, false, "Page2147483647"},
    };
    for (const auto& c : cases) {
        auto clip = CZoMovieClip::Create();
        for (const char* t : c.titles) {
            auto p = CZoPage::Create();
            p->SetString(kTitle, t);
            clip->AppendPage(p);
        }
        EXPECT_EQ(clip->MakePageTitle(c.exposure), c.expected);
    }

    auto root = CZoDocRoot::Create();
    EXPECT_EQ(root->MakeUniqueName(), "Movie Clip1");
    auto clip = CZoMovieClip::Create();
    clip->SetString(kTitle, "Movie Clip2");
    auto pad = CZoDrawingPad::Create();
    pad->SetString(kTitle, "Drawing Pad5");
    // The flip animation is of the same class as the pad above, so the two series are told apart
    // by their title prefix, not by type. That is why the highest numbers 2, 5 and 3 lead to 3, 6
    // and 4 independently.
    auto flip = CZoDrawingPad::Create();
    flip->SetString(kTitle, "Flip Animation3");
    root->AppendEntry(clip);
    root->AppendEntry(pad);
    root->AppendEntry(flip);
    EXPECT_EQ(root->MakeUniqueName(), "Movie Clip3");
    EXPECT_EQ(root->MakeUniqueDrawingPadName(), "Drawing Pad6");
    EXPECT_EQ(root->MakeUniqueFlipAnimationName(), "Flip Animation4");
}

// The automatic length is the largest start frame plus frame count among the items that count, at
// least 1 and at most 16000. The steps add one item at a time to show which ones take part.
TEST(ZoDocument, PageLengths)
{
    auto page = CZoPage::Create();
    EXPECT_EQ(page->GetFrameCount(), 1);
    auto rect = CZoRectItem::Create();
    rect->SetStartFrame(10);
    rect->SetFrameCount(20);
    page->AppendItem(rect);
    EXPECT_EQ(page->GetFrameCount(), 30);
    auto sound = CZoSoundItem::Create();
    // Neither this sound of 500 frames nor the follower of 900 below lengthens the page. It stays
    // at 30, from the rectangle's 10 + 20. An item with an automatic frame count can't help to set
    // the page's length.
    sound->SetFrameCount(500);
    page->AppendItem(sound);
    auto follower = CZoOvalItem::Create();
    follower->SetBool(kAutoFrameCount, true);
    follower->SetFrameCount(900);
    page->AppendItem(follower);
    EXPECT_EQ(page->GetFrameCount(), 30);
    auto longItem = CZoOvalItem::Create();
    // 16000 + 4000 would be 20000, so this item reaches the upper limit.
    longItem->SetStartFrame(16000);
    longItem->SetFrameCount(4000);
    page->AppendItem(longItem);
    EXPECT_EQ(page->GetFrameCount(), 16000);
    // With the automatic mode off, the stored 42 is returned and the items, which reach far beyond
    // it, are no longer looked at.
    page->SetBool(kPageAutoFrameCount, false);
    page->SetFrameCount(42);
    EXPECT_EQ(page->GetFrameCount(), 42);
}

// Makes a new placement item at each call, so one clip can be placed in several spots, as a is
// below: on pageB and inside the group.
std::shared_ptr<CZoMovieClipItem> Place(const std::shared_ptr<CZoMovieClip>& clip)
{
    auto item = CZoMovieClipItem::Create();
    item->SetMovieClip(clip);
    return item;
}

// The placements form a loop, a to b and back to a, that is reached from the root page through a
// group. A search without a memory of where it has been would not end here.
TEST(ZoDocument, HolderSearchesStopOnCyclicPlacements)
{
    auto a = CZoMovieClip::Create(), b = CZoMovieClip::Create(), unused = CZoMovieClip::Create();
    auto pageA = CZoPage::Create(), pageB = CZoPage::Create();
    a->AppendPage(pageA);
    b->AppendPage(pageB);
    pageA->AppendItem(Place(b));
    pageB->AppendItem(Place(a)); // a places b, which places a again

    auto root = CZoDocRoot::Create();
    auto page = CZoPage::Create();
    auto group = CZoTiedItem::Create();
    group->AppendItem(Place(a)); // placed inside a group
    page->AppendItem(group);
    root->AppendPage(page);
    root->AppendEntry(a);
    root->AppendEntry(b);
    root->AppendEntry(unused);

    // Remembers the holders already searched, which is what breaks the loop. It has to be cleared
    // before each new question: entries left over from the last one would make the next search
    // skip those holders and could turn a true answer into false.
    ZoHolderVisitSet visited;
    EXPECT_TRUE(a->UsesMovieClip(a, visited));
    visited.clear();
    EXPECT_TRUE(a->UsesMovieClip(b, visited));
    visited.clear();
    // A false answer is the hard case, because the search can't stop at a find and has to go all
    // the way round the loop before it gives up.
    EXPECT_FALSE(a->UsesMovieClip(unused, visited));
    visited.clear();
    EXPECT_FALSE(pageA->UsesMovieClip(unused, visited));

    // The root searches its pages and then the library.
    visited.clear();
    // The root is asked through both of its owner interfaces. Clip b is found by way of page,
    // group, a and pageA. The clip called unused is placed nowhere, so the library list alone can
    // yield it.
    EXPECT_TRUE(static_cast<IZoPageOwner&>(*root).UsesMovieClip(b, visited));
    visited.clear();
    EXPECT_TRUE(static_cast<IZoLibraryOwner&>(*root).UsesMovieClip(unused, visited)); // listed in the library
    ZoMovieClipSet clips;
    visited.clear();
    root->CollectMovieClips(clips, visited);
    // Collecting differs from asking: being listed in the library doesn't put a clip in the set,
    // so unused is absent. Clips a and b are each there once although they are reached repeatedly.
    EXPECT_EQ(clips, (ZoMovieClipSet{a, b}));

    // Without the library, only what the pages place.
    auto doc = CZoDocRoot::Create();
    doc->AppendPage(page);
    visited.clear();
    EXPECT_FALSE(doc->UsesMovieClip(unused, visited));

    // Pads work the same way, and a pad uses itself.
    auto pad = CZoDrawingPad::Create();
    auto padItem = CZoDrawingPadItem::Create();
    padItem->SetDrawingPad(pad);
    pageB->AppendItem(padItem);
    ZoDrawingPadSet pads;
    visited.clear();
    // The pad lies on pageB, so starting from a it is found through pageA and clip b.
    a->CollectDrawingPads(pads, visited);
    EXPECT_EQ(pads, (ZoDrawingPadSet{pad}));
    visited.clear();
    EXPECT_TRUE(pad->UsesDrawingPad(pad, visited));

    // The cyclic placement holds itself alive; break it so a leak checker
    // sees nothing left.
    pageA->RemoveAllItems();
    pageB->RemoveAllItems();
}

// Covers the list operations shared by the owner classes, shown on the variables of a clip, and
// then the version from which a page stores its script units.
TEST(ZoDocument, ObjectListsCopyAndStore)
{
    auto from = CZoMovieClip::Create(), to = CZoMovieClip::Create();
    auto a = CZoVariable::Create(), b = CZoVariable::Create(), c = CZoVariable::Create();
    a->SetString(kVariableName, "a");
    b->SetString(kVariableName, "b");
    // An index equal to the count appends; a larger one is ignored. That leaves c out of this
    // list, free to serve as the entry that is already in the target.
    from->InsertAt(0, a);
    from->InsertAt(1, b);
    from->InsertAt(3, c); // beyond the end: nothing
    to->InsertAt(0, c);
    // Copies are added behind what the target already holds: c stays first as the same object,
    // followed by new objects for a and b. Reading at index 3, past the end, gives null.
    from->CopyListTo(to);
    ASSERT_EQ(to->GetCount(), 3);
    EXPECT_EQ(to->GetAt(0), c);
    EXPECT_NE(to->GetAt(1), a);
    EXPECT_EQ(to->GetAt(1)->GetString(kVariableName), "a");
    EXPECT_EQ(to->GetAt(2)->GetString(kVariableName), "b");
    EXPECT_FALSE(to->GetAt(3));

    from->CopyListTo(from); // onto itself: as it was
    EXPECT_EQ(from->GetCount(), 2);
    from->CopyListTo(CZoFolder::Create()); // no such list: nothing
    from->RemoveAt(2);
    EXPECT_EQ(from->GetCount(), 2);
    from->RemoveAt(0);
    EXPECT_EQ(from->GetAt(0), b);

    // Script units of a page are stored from 406272 on.
    const Bytes before = Stream(406271).I32(0).I32(0).I32(0).bytes;
    int code = 0;
    std::size_t consumed = 0;
    auto page = LoadTop<CZoPage>(before, &code, &consumed);
    EXPECT_EQ(code, -1);
    EXPECT_EQ(consumed, before.size());
    const Bytes after = Stream(406272).I32(0).I32(0).I32(0).I32(1).I32(4096).I32(18016).I32(0).I32(0).bytes;
    page = LoadTop<CZoPage>(after, &code, &consumed);
    EXPECT_EQ(code, -1);
    EXPECT_EQ(consumed, after.size());
    EXPECT_EQ(page->IZoScriptUnitOwner::GetCount(), 1);
}

// A copied page gets its own background, items and script units, so that editing the copy leaves
// the source alone. The icon comes along too, whereas the prescene item is not carried over.
TEST(ZoDocument, CopiedPagesOwnTheirParts)
{
    auto page = CZoPage::Create();
    page->SetString(kTitle, "P");
    auto background = CZoRectItem::Create();
    background->SetDouble(kWidth, 640);
    page->SetBackgroundItem(background);
    page->AppendItem(CZoOvalItem::Create());
    page->IZoScriptUnitOwner::InsertAt(0, CZoScriptUnit::Create());
    page->SetIcon(wxImage(2, 2));
    page->SetPresceneItem(CZoOvalItem::Create());

    auto copy = std::dynamic_pointer_cast<CZoPage>(page->CreateCopy());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetString(kTitle), "P");
    ASSERT_TRUE(copy->GetBackgroundItem());
    EXPECT_NE(copy->GetBackgroundItem(), page->GetBackgroundItem());
    EXPECT_EQ(copy->GetBackgroundItem()->GetDouble(kWidth), 640.0);
    ASSERT_EQ(copy->GetItemCount(), 1);
    EXPECT_NE(copy->GetItem(0), page->GetItem(0));
    EXPECT_EQ(copy->IZoScriptUnitOwner::GetCount(), 1);
    EXPECT_NE(copy->IZoScriptUnitOwner::GetAt(0), page->IZoScriptUnitOwner::GetAt(0));
    EXPECT_NE(copy->GetIcon(), nullptr);
    EXPECT_FALSE(copy->GetPresceneItem());
}

// Covers root values that depend on one another or are limited when set, and the removal of
// library entries.
TEST(ZoDocument, RootSettings)
{
    auto root = CZoDocRoot::Create();
    EXPECT_EQ(root->GetDouble(kFrameRate), 12.0);
    // Writes to the map directly, since SetInt on this tag would be turned into the other
    // frame-rate tag, as the step with 500 shows. While the integer is stored, it also answers for
    // kFrameRate.
    root->GetNumberMap()[kFrameRateInt.GetId()] = 15; // as an older file stores it
    EXPECT_EQ(root->GetDouble(kFrameRate), 15.0);
    EXPECT_EQ(root->GetInt(kFrameRateInt), 15);
    // Setting the rate drops the stored integer, so two values can't disagree. Reading the integer
    // tag then gives the whole part, 24 for 24.5. Setting it goes to the same place and is held to
    // the limit: 500 becomes 120.
    root->SetDouble(kFrameRate, 24.5);
    EXPECT_FALSE(root->HasNumericValue(kFrameRateInt));
    EXPECT_EQ(root->GetInt(kFrameRateInt), 24);
    root->SetInt(kFrameRateInt, 500);
    EXPECT_EQ(root->GetDouble(kFrameRate), 120.0);
    EXPECT_FALSE(root->HasNumericValue(kFrameRateInt));

    EXPECT_EQ(root->GetTagAccess(kPageWidth.GetId()), 1);
    EXPECT_EQ(root->GetTagAccess(kCompression.GetId()), 3);
    // The access value of kCompression isn't fixed but depends on the Flash version stored in the
    // same root: it goes from 3 to 1 here.
    root->SetInt(kFlashVersion, 60);
    EXPECT_EQ(root->GetTagAccess(kCompression.GetId()), 1);
    EXPECT_EQ(root->GetTagAccess(kTitle.GetId()), 3);
    root->SetString(kTitle, "Mine");
    // GetTitle doesn't use the stored kTitle; the root keeps its fixed name.
    EXPECT_EQ(root->GetTitle(0), "Document");
    // Width and height are limited separately: 5000 is cut to 2880 while 300 stays.
    root->SetPageSize(ZoPageSize(5000, 300));
    EXPECT_EQ(root->GetPageSize(), ZoPageSize(2880, 300));

    std::vector<CZoObjTypes::CZoObjPtr> entries;
    for (int i = 0; i < 4; ++i) {
        entries.push_back(CZoFolder::Create());
        root->AppendEntry(entries.back());
    }
    // The indices refer to the list as it was before the call. Removing 0 and then 2 from the
    // shortened list would take entries[3] and leave entries[2], which the next checks would
    // catch.
    root->RemoveLibraryObjects({0, 2});
    ASSERT_EQ(root->GetEntryCount(), 2);
    EXPECT_EQ(root->GetEntry(0), entries[1]);
    EXPECT_EQ(root->GetEntry(1), entries[3]);
    EXPECT_FALSE(root->RemoveFromLibrary(entries[0]));
    EXPECT_TRUE(root->RemoveFromLibrary(entries[3]));
    EXPECT_EQ(root->GetEntryCount(), 1);
}

// The lookups mix ids and positions: FindPageByTitle returns a page id or 0, FindPageById a
// position or -1. Ids 4 and 9 at positions 0 and 1 make a mix-up visible.
TEST(ZoDocument, PageOwnerLookups)
{
    auto clip = CZoMovieClip::Create();
    auto p1 = CZoPage::Create(), p2 = CZoPage::Create();
    p1->SetString(kTitle, "Same");
    p1->SetInt(kPageId, 4);
    p2->SetString(kTitle, "Same");
    p2->SetInt(kPageId, 9);
    clip->AppendPage(p1);
    clip->AppendPage(p2);
    // Both pages have this title and the first one wins. The comparison is case-sensitive, so the
    // next check finds nothing.
    EXPECT_EQ(clip->FindPageByTitle("Same"), 4);
    EXPECT_EQ(clip->FindPageByTitle("same"), 0);
    EXPECT_EQ(clip->FindPageById(9), 1);
    EXPECT_EQ(clip->FindPageById(5), -1);
    EXPECT_EQ(clip->GetPageId(1), 9);
    EXPECT_EQ(clip->GetPageId(2), 0);

    // Starts as p2 so that the call with position 5 can be seen to leave it alone; an invalid
    // position neither clears it nor changes it.
    std::shared_ptr<CZoPage> out = p2;
    clip->GetPageInto(5, out);
    EXPECT_EQ(out, p2);
    clip->GetPageInto(0, out);
    EXPECT_EQ(out, p1);

    // Has the same title and id as p1 but is another object. Finding and removing a page go by
    // identity, so the copy is not found and p1 stays.
    auto lookalike = std::dynamic_pointer_cast<CZoPage>(p1->CreateCopy());
    EXPECT_FALSE(clip->FindPage(lookalike));
    EXPECT_FALSE(clip->RemovePageObject(lookalike));
    EXPECT_EQ(clip->FindPage(p2), std::optional<int>(1));
    clip->RemovePage(2);
    EXPECT_EQ(clip->GetPageCount(), 2);
    EXPECT_TRUE(clip->RemovePageObject(p1));
    EXPECT_EQ(clip->GetPage(0), p2);
}

// Removes the virtual sound items from the pages and clears the mark on the real sound. The sound
// and the image keep their order.
TEST(ZoDocument, SoundContinuationsAreRemoved)
{
    auto root = CZoDocRoot::Create();
    auto page = CZoPage::Create();
    root->AppendPage(page);
    auto sound = CZoSoundItem::Create();
    sound->SetStreamMark(true);
    auto image = CZoImageItem::Create();
    page->AppendItem(sound);
    page->AppendItem(CZoVirtualSoundItem::Create());
    page->AppendItem(image);
    root->RemoveAllSoundContinuations();
    ASSERT_EQ(page->GetItemCount(), 2);
    EXPECT_EQ(page->GetItem(0), sound);
    EXPECT_EQ(page->GetItem(1), image);
    EXPECT_FALSE(sound->HasStreamMark());
}

TEST(ZoDocument, ComponentContainerStoresItsObjects)
{
    auto part = CZoPartOfDoc::Create();
    auto clip = CZoMovieClip::Create();
    clip->SetString(kTitle, "Clip");
    // The same clip twice gives two entries, and both are kept. The archive has to write the
    // second as a reference to the first; otherwise loading would produce two separate clips and
    // an edit of one would not show in the other.
    part->AddObjects({clip, clip});
    auto back = LoadTop<CZoPartOfDoc>(Save(part));
    CZoPartOfDoc::ObjectList objects;
    back->AppendObjectsTo(objects);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0], objects[1]); // one object, referred to twice
    EXPECT_EQ(objects[0]->GetString(kTitle), "Clip");
}

} // namespace
