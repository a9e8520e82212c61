// Class ids and the factory, the layering of the classes, their property sets,
// editable ids and what their constructors create.
#include "model/document/ZoDataObjects.h"
#include "model/document/ZoDocRoot.h"
#include "model/core/ZoObj.h"
#include "model/items/ZoLoadingShapes.h"
#include "model/document/ZoPageOwner.h"
#include "model/items/ZoItemClasses.h"
#include "model/document/ZoPage.h"
#include "model/core/ZoInterfaces.h"
#include "model/document/ZoScriptObjects.h"
#include "model/units/ZoUnits.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace NPropId;
// The set type the expected values are written in. It compares directly with what GetTagSet
// returns and with what GetAllTags and GetEditableTags fill in.
typedef CZoObjTypes::TagIdSet Ids;

namespace {

// Compares the dynamic type, so an object of a derived class is refused where a dynamic_cast would
// accept it. The null check comes first because typeid on a dereferenced null pointer throws
// std::bad_typeid.
template <class T>
bool IsExactly(const CZoObj* obj)
{
    return obj && typeid(*obj) == typeid(T);
}

// The function pointer lets a loop ask for an exact class that is only known at compile time, in
// the template argument of IsExactly.
struct SClassRow
{
    int id;
    const char* name;
    bool (*is)(const CZoObj*);
};

// The name and the check come from one argument and so cannot disagree. For example ROW(520,
// CZoTiedItem) becomes {520, "CZoTiedItem", &IsExactly<CZoTiedItem>}.
#define ROW(id, Class) {id, #Class, &IsExactly<Class>}
// Rows are in ascending order of id, which makes a doubled or missing id easy to spot. The factory
// and copy tests walk this table. The table in PropertySets has its own rows and needs one for a
// new class as well.
const SClassRow kClasses[] = {
    ROW(520, CZoTiedItem),          ROW(2618, CZoColorUnit),        ROW(2768, CZoOvalItem),
    ROW(6038, CZoMoveUnit),         ROW(6158, CZoLetter),           ROW(7330, CZoPartOfDoc),
    ROW(8374, CZoVideoItem),        ROW(9495, CZoAlphaUnit),        ROW(12345, CZoStraightItem),
    ROW(13493, CZoSoundItem),       ROW(13679, CZoNullObject),      ROW(14368, CZoVariable),
    ROW(14682, CZoDrawingPad),      ROW(16459, CZoDrawingPadItem),  ROW(18016, CZoScriptUnit),
    ROW(18567, CZoFolderItem),      ROW(22625, CZoPencilItem),      ROW(25462, CZoBezierItem),
    ROW(26941, CZoBinaryData),      ROW(27635, CZoDeformUnit),      ROW(32873, CZoColorGradL),
    ROW(34516, CZoFolder),          ROW(35682, CZoSfxUnit),         ROW(37174, CZoStarPolygonItem),
    ROW(40251, CZoRegPolygonItem),  ROW(40767, CZoImageItem),       ROW(42289, CZoTileImageItem),
    ROW(44118, CZoColorSolid),      ROW(47248, CZoMovieClipItem),   ROW(50370, CZoDocRoot),
    ROW(55625, CZoPenItem),         ROW(57238, CZoMovieClip),       ROW(57420, CZoDynamicTextItem),
    ROW(57828, CZoTextItem),        ROW(60911, CZoPage),            ROW(63232, CZoColorGradC),
    ROW(63322, CZoRectItem),
};
#undef ROW

TEST(ZoFactory, EveryClassIdMakesItsClass)
{
    // Adding or dropping a class fails here first. The same 37 stands in the copy test, less the
    // classes without a copy, and in PropertySets, so the three are changed together.
    ASSERT_EQ(std::size(kClasses), 37u);
    for (const SClassRow& row : kClasses) {
        SCOPED_TRACE(row.name);
        const CZoObjTypes::CZoObjPtr obj = CreateObjectByClassId(row.id);
        ASSERT_TRUE(obj);
        EXPECT_TRUE(row.is(obj.get()));
        EXPECT_EQ(obj->GetClassId(), row.id);
        // GetSelf has to hand out a shared pointer to this very object, which shows that the
        // factory has set up the object's reference to itself.
        EXPECT_EQ(obj->GetSelf(), obj);
        EXPECT_TRUE(obj->GetNumberMap().empty()); // construction stores no property
        EXPECT_TRUE(obj->GetStringMap().empty());

        // The loading factory makes the same class, with no property either.
        const CZoObjTypes::CZoObjPtr forLoading = CreateObjectForLoading(row.id);
        ASSERT_TRUE(forLoading);
        EXPECT_TRUE(row.is(forLoading.get()));
        EXPECT_EQ(forLoading->GetSelf(), forLoading);
        EXPECT_TRUE(forLoading->GetNumberMap().empty());

        // CreateNew is called on the object and has to give another one of the same dynamic class.
        // Since obj is still alive, the two addresses cannot coincide by chance.
        const CZoObjTypes::CZoObjPtr fresh = obj->CreateNew();
        ASSERT_TRUE(fresh);
        EXPECT_NE(fresh, obj);
        EXPECT_TRUE(row.is(fresh.get()));
        EXPECT_EQ(fresh->GetSelf(), fresh);
    }
}

// The publisher asks objects for their item part and sounds for their class
// id instead of casting: both answers must match the class tree for every
// class, the sound continuation (which no id creates) included.
TEST(ZoFactory, ItemPartAndSoundIdsMatchTheClassTree)
{
    std::vector<CZoObjTypes::CZoObjPtr> objects;
    for (const SClassRow& row : kClasses)
        objects.push_back(CreateObjectByClassId(row.id));
    objects.push_back(CZoVirtualSoundItem::Create());
    for (const CZoObjTypes::CZoObjPtr& obj : objects) {
        ASSERT_TRUE(obj);
        SCOPED_TRACE(obj->GetClassId());
        const CZoObj& constObj = *obj;
        // For classes that are not items the cast gives null, so this equality checks the refusals
        // as well as the hits. For items it also checks that the pointer is adjusted to the right
        // base part.
        EXPECT_EQ(obj->AsItem(), dynamic_cast<CZoItem*>(obj.get()));
        EXPECT_EQ(constObj.AsItem(), dynamic_cast<const CZoItem*>(&constObj));
        // Both sides are yes or no answers: the id matches exactly when the cast succeeds. A class
        // derived from CZoSoundItem under an id of its own would fail here, because the cast would
        // succeed while the ids differ.
        EXPECT_EQ(obj->GetClassId() == CZoSoundItem::kClassId, dynamic_cast<CZoSoundItem*>(obj.get()) != nullptr);
        EXPECT_EQ(obj->GetClassId() == CZoVirtualSoundItem::kClassId,
                  dynamic_cast<CZoVirtualSoundItem*>(obj.get()) != nullptr);
    }
}

TEST(ZoFactory, IdsWithoutAFactoryEntryGiveNothing)
{
    // The ids around the 16-bit limit catch a lookup that cuts the number down. 60911 + 65536 has
    // the low 16 bits of the page's id, so a truncated id would make a CZoPage instead of nothing.
    // In the same way 65536 would turn into 0 and -1 into 65535.
    for (int id : {13498, 0, 1, -1, 65535, 65536, 60911 + 65536}) {
        EXPECT_FALSE(CreateObjectByClassId(id)) << id;
        EXPECT_FALSE(CreateObjectForLoading(id)) << id;
    }
    // Continuations have a class id and a factory, but files never name them.
    auto continuation = CZoVirtualSoundItem::Create();
    EXPECT_EQ(continuation->GetClassId(), 13498);
    EXPECT_EQ(continuation->GetSelf(), continuation);
}

// Sets a value on every property of the object's set, so that copies can be
// compared on stored values.
void FillProperties(const CZoObjTypes::CZoObjPtr& obj)
{
    int n = 0;
    for (int id : obj->GetTagSet()) {
        const CTagBase* tag = GetTag(id);
        // A fatal assertion leaves only this helper, not the test that called it. The test then
        // goes on with the properties set so far.
        ASSERT_NE(tag, nullptr) << id;
        if (tag->GetTypeCode() == kTypeBinary)
            obj->SetBytes(kBinaryData, "data", 4);
        else
            tag->SetNumber(obj, 3 + (n++ % 7));
    }
}

TEST(ZoFactory, CopiesAreDistinctObjectsWithEqualProperties)
{
    int withCopy = 0;
    for (const SClassRow& row : kClasses) {
        SCOPED_TRACE(row.name);
        const CZoObjTypes::CZoObjPtr obj = CreateObjectByClassId(row.id);
        FillProperties(obj);
        // Copying is an optional interface, found by a cast across the class tree. A class without
        // it is skipped here, so the count after the loop is what notices a class that loses or
        // gains the interface.
        auto* copier = dynamic_cast<IZoCreateCopy*>(obj.get());
        if (!copier)
            continue;
        ++withCopy;
        // Self leads from the interface part back to the whole object. The interface pointer
        // itself may hold a different address.
        EXPECT_EQ(&copier->Self(), obj.get());
        const CZoObjTypes::CZoObjPtr copy = copier->CreateCopy();
        ASSERT_TRUE(copy);
        EXPECT_NE(copy, obj);
        EXPECT_TRUE(row.is(copy.get()));
        // Only stored values are in these maps. A new object has none, so without FillProperties
        // the comparison would just match two empty maps.
        EXPECT_EQ(copy->GetNumberMap(), obj->GetNumberMap());
        EXPECT_EQ(copy->GetStringMap(), obj->GetStringMap());
        EXPECT_EQ(copy->GetSelf(), copy);
    }
    // Data holders, placeholders, component containers and the root have no copy.
    EXPECT_EQ(withCopy, 37 - 4);
}

// Works on a copy of base, so one layer can serve as the start of several others.
Ids Set(std::initializer_list<const CTagBase*> tags, const Ids& base = Ids())
{
    Ids ids = base;
    for (const CTagBase* t : tags)
        ids.insert(t->GetId());
    return ids;
}

TEST(ZoClasses, PropertySets)
{
    // The sets are stacked like the classes: geometry adds ten tags to item, withAlpha one more,
    // polygon another three, and path or fixed continue from there. A property added to a lower
    // layer is thereby expected in the classes built on it, without touching their rows.
    const Ids item = Set({&kTitle, &kStartFrame, &kFrameCount, &kAutoFrameCount, &kShowOnEditor, &kPublish,
                          &kProhibitChange, &kInstanceKind, &kItemText8081, &kInstanceName, &kTimelineRowFlag,
                          &kFolderLevel, &kParentFolderId, &kItemExcluded});
    const Ids geometry = Set({&kWidth, &kHeight, &kCenterX, &kCenterY, &kShear, &kRotation, &kAngle, &kFlip,
                              &kShowMoveTransition, &kImageFlag}, item);
    const Ids withAlpha = Set({&kAlpha}, geometry);
    const Ids polygon = Set({&kEdgeWidth, &kMaskLayer, &kUniteWithAboveMask}, withAlpha);
    const Ids path = Set({&kLineWidth, &kEndOffsetX, &kEndOffsetY}, polygon);
    const Ids fixed = Set({&kOriginalWidth, &kOriginalHeight}, withAlpha);
    const Ids texts = Set({&kTextValue6100, &kTextValue6101, &kTextValue6102});
    // Dynamic text starts from the fixed items but is the one set here that also loses ids: alpha,
    // angle, flip, rotation and shear are taken out again. Plain text below gets the same three
    // text values and keeps those five.
    Ids dynText = Set({&kDynTextKind, &kDynTextVariable, &kDynTextText}, fixed);
    for (int id : {kAlpha.GetId(), kAngle.GetId(), kFlip.GetId(), kRotation.GetId(), kShear.GetId()})
        dynText.erase(id);
    dynText.insert(texts.begin(), texts.end());
    Ids text = fixed;
    text.insert(texts.begin(), texts.end());
    const Ids pageOwner = Set({&kTitle, &kPageWidth, &kPageHeight, &kLoop, &kMaskOutside});

    // An empty set is an expectation too: those classes must report no property at all.
    struct { int id; Ids expected; } cases[] = {
        {34516, {}}, {13679, {}}, {7330, {}}, {27635, {}}, {63232, {}},
        {26941, Set({&kBinaryData})},
        {14368, Set({&kVariableName, &kVariableValue, &kVariableKind})},
        {18016, Set({&kTriggerKind, &kTriggerNumber, &kTriggerText, &kTriggerTarget, &kActionKind,
                     &kActionNumber, &kActionText, &kActionTarget})},
        {6038, Set({&kWidth, &kHeight, &kCenterX, &kCenterY, &kShear, &kRotation, &kAngle, &kFlip, &kStartEasing,
                    &kEndEasing, &kAlpha, &kStartFrame, &kFrameCount, &kLineMode, &kLineLength, &kEndOffsetX,
                    &kEndOffsetY, &kMoveKind, &kCurveSize, &kCurveCount})},
        {9495, Set({&kAlpha, &kStartFrame, &kFrameCount, &kStartEasing, &kEndEasing, &kFadeFlag})},
        {35682, Set({&kStartFrame, &kFrameCount, &kEffectId})},
        {44118, Set({&kColor})},
        {2618, Set({&kColor, &kStopPosition})},
        {32873, Set({&kRotation})},
        {6158, Set({&kCenterX, &kCenterY, &kLetterCode, &kLetterFont, &kLetterStyle, &kLetterSize, &kLetterColor,
                    &kAlpha})},
        {13493, item},
        {18567, Set({&kFolderId, &kFolderOpen}, item)},
        {42289, withAlpha},
        {63322, polygon}, {2768, polygon},
        {40251, Set({&kVertexCount}, polygon)},
        {37174, Set({&kVertexCount, &kStarInnerRatio, &kConcave}, polygon)},
        {12345, Set({&kLineMode, &kLineWidth, &kEndOffsetX, &kEndOffsetY, &kLineLength}, polygon)},
        {22625, path}, {55625, path}, {25462, path},
        {40767, fixed}, {47248, fixed}, {16459, fixed},
        {57828, text},
        {57420, dynText},
        {520, Set({&kMaskLayer, &kUniteWithAboveMask}, fixed)},
        {8374, Set({&kMaskLayer, &kUniteWithAboveMask, &kVideoFrameCount, &kVideoFrameRate}, fixed)},
        {60911, Set({&kTitle, &kFrameCount, &kPauseAtEnd, &kPageId, &kPageAutoFrameCount, &kShowPreviousExposure,
                     &kPageKind})},
        {57238, pageOwner},
        {14682, Set({&kFramesPerExposure, &kPreviousExposureCount, &kDrawingPadFlag}, pageOwner)},
        {50370, Set({&kBackgroundColor, &kFrameRate, &kFrameRateInt, &kReadProtect, &kCompression, &kJpegQuality,
                     &kSyncSound, &kLoadingPage, &kPublishPath, &kOutputHtml, &kTransparentBackground,
                     &kDocFlag4018, &kFlashVersion, &kNextMovieClipNumber, &kNextPageId, &kNextDrawingPadNumber,
                     &kNextFlipAnimationNumber}, pageOwner)},
    };
    ASSERT_EQ(std::size(cases), 37u);
    for (const auto& c : cases) {
        const CZoObjTypes::CZoObjPtr obj = CreateObjectByClassId(c.id);
        ASSERT_TRUE(obj) << c.id;
        EXPECT_EQ(obj->GetTagSet(), c.expected) << "class id " << c.id;
        // Starts with an id that is in none of the expected sets. GetAllTags has to replace the
        // contents of the set, since merely adding to it would leave this id behind and fail the
        // comparison.
        Ids all = {12345678};
        obj->GetAllTags(all);
        EXPECT_EQ(all, c.expected) << "class id " << c.id;
    }
    EXPECT_EQ(CZoVirtualSoundItem::Create()->GetTagSet(), item);
}

TEST(ZoClasses, IdsOutsideTheSetStoreNothing)
{
    // The folder's set is empty, so the title is dropped without an error and reads back as an
    // empty string.
    auto folder = CZoFolder::Create();
    folder->SetString(kTitle, "Folder 1");
    EXPECT_EQ(folder->GetString(kTitle), "");
    EXPECT_TRUE(folder->GetStringMap().empty());
    auto rect = CZoRectItem::Create();
    rect->SetInt(kVertexCount, 9);
    // The rectangle has no vertex count in its set. The 9 is not kept, and reading gives 6, the
    // value the property has when nothing is stored.
    EXPECT_EQ(rect->GetInt(kVertexCount), 6);
    EXPECT_TRUE(rect->GetNumberMap().empty());
}

// Counterpart of Set. Erasing an id that base does not hold changes nothing, so a tag listed here
// is no proof that the class has it.
Ids Without(const Ids& base, std::initializer_list<const CTagBase*> tags)
{
    Ids ids = base;
    for (const CTagBase* t : tags)
        ids.erase(t->GetId());
    return ids;
}

// The set is filled with a foreign id beforehand, as in PropertySets, so an implementation that
// only adds to it is caught in each comparison.
Ids Editable(const CZoObj& obj)
{
    Ids ids = {12345678};
    obj.GetEditableTags(ids);
    return ids;
}

TEST(ZoClasses, EditableIdsOfItems)
{
    auto rect = CZoRectItem::Create();
    Ids expected = Without(rect->GetTagSet(), {&kRotation, &kAlpha, &kMaskLayer, &kUniteWithAboveMask,
                                               &kTimelineRowFlag, &kFolderLevel, &kParentFolderId, &kItemExcluded});
    // kOpacity is not in the rectangle's own set. It is offered in place of kAlpha, which is
    // stored but hidden, so the expected set is not simply a subset of GetTagSet.
    expected.insert(kOpacity.GetId());
    EXPECT_EQ(Editable(*rect), expected);

    rect->SetInt(kMaskLayer, 2); // a mask: no alpha, but the union with the mask above
    const Ids mask = Editable(*rect);
    EXPECT_TRUE(mask.count(kOpacity.GetId()));
    EXPECT_TRUE(mask.count(kUniteWithAboveMask.GetId()));
    EXPECT_FALSE(mask.count(kMaskLayer.GetId()));
    EXPECT_FALSE(mask.count(kAlpha.GetId()));

    // The first comparison still had kFrameCount, so the automatic length is off in a new
    // rectangle. Turning it on takes the length out of the user's hands.
    rect->SetBool(kAutoFrameCount, true);
    EXPECT_FALSE(Editable(*rect).count(kFrameCount.GetId()));

    // A pencil stroke is never a mask; paths hide their end offsets and edge.
    auto pencil = CZoPencilItem::Create();
    // kMaskLayer is in the pencil's set, so the value 2 is really stored. The rectangle with the
    // same value offered kUniteWithAboveMask, whereas here it has to stay hidden.
    pencil->SetInt(kMaskLayer, 2);
    expected = Without(pencil->GetTagSet(), {&kEdgeWidth, &kEndOffsetX, &kEndOffsetY, &kRotation, &kAlpha,
                                             &kMaskLayer, &kUniteWithAboveMask, &kTimelineRowFlag, &kFolderLevel,
                                             &kParentFolderId, &kItemExcluded});
    expected.insert(kOpacity.GetId());
    EXPECT_EQ(Editable(*pencil), expected);

    auto line = CZoStraightItem::Create();
    // A straight line hides its box and angles too, where the pencil stroke shows them. Its
    // length, kLineLength, is not in this list and so stays editable.
    expected = Without(line->GetTagSet(), {&kEdgeWidth, &kEndOffsetX, &kEndOffsetY, &kLineMode, &kAngle, &kShear,
                                           &kWidth, &kHeight, &kRotation, &kAlpha, &kMaskLayer,
                                           &kUniteWithAboveMask, &kTimelineRowFlag, &kFolderLevel, &kParentFolderId,
                                           &kItemExcluded});
    expected.insert(kOpacity.GetId());
    EXPECT_EQ(Editable(*line), expected);

    // Fixed items have no mask ids in their set; the natural size is hidden.
    auto text = CZoTextItem::Create();
    expected = Without(text->GetTagSet(), {&kOriginalWidth, &kOriginalHeight, &kRotation, &kAlpha,
                                           &kTimelineRowFlag, &kFolderLevel, &kParentFolderId, &kItemExcluded});
    expected.insert(kOpacity.GetId());
    EXPECT_EQ(Editable(*text), expected);

    // Dynamic text shows no opacity at all.
    auto dyn = CZoDynamicTextItem::Create();
    EXPECT_EQ(Editable(*dyn), Without(dyn->GetTagSet(), {&kOriginalWidth, &kOriginalHeight, &kTimelineRowFlag,
                                                         &kFolderLevel, &kParentFolderId, &kItemExcluded}));

    // Unlike text, the group does have both mask ids in its set, so they must be taken out
    // explicitly.
    auto group = CZoTiedItem::Create();
    expected = Without(group->GetTagSet(), {&kOriginalWidth, &kOriginalHeight, &kRotation, &kAlpha, &kMaskLayer,
                                            &kUniteWithAboveMask, &kTimelineRowFlag, &kFolderLevel,
                                            &kParentFolderId, &kItemExcluded});
    expected.insert(kOpacity.GetId());
    EXPECT_EQ(Editable(*group), expected);

    auto sound = CZoSoundItem::Create();
    sound->SetBool(kAutoFrameCount, true); // sound rows keep their length shown
    EXPECT_EQ(Editable(*sound), Without(sound->GetTagSet(), {&kItemExcluded, &kParentFolderId, &kFolderLevel,
                                                             &kTimelineRowFlag, &kShowOnEditor}));
    // The folder row hides the switch for the automatic length but keeps kFrameCount.
    auto folder = CZoFolderItem::Create();
    EXPECT_EQ(Editable(*folder), Without(folder->GetTagSet(), {&kItemExcluded, &kAutoFrameCount, &kFolderOpen,
                                                               &kFolderId, &kParentFolderId, &kFolderLevel,
                                                               &kTimelineRowFlag}));
}

TEST(ZoClasses, EditableIdsOfUnits)
{
    auto unit = CZoMoveUnit::Create();
    // Built in a lambda that is called at once, so that base can be const. It keeps angle, shear,
    // width and height, which go only when a straight line owns the unit.
    const Ids base = [&] {
        Ids ids = Without(unit->GetTagSet(), {&kEndOffsetX, &kEndOffsetY, &kLineMode, &kRotation, &kLineLength,
                                              &kCurveCount, &kCurveSize, &kAlpha});
        ids.insert(kOpacity.GetId());
        return ids;
    }();
    // The curve ids depend on the kind alone: 1 and 2 offer count and size, 10 and 11 only the
    // size, 0 and 5 neither. One unit goes through them in turn, so the answer must follow the
    // current value and keep nothing from the kind before.
    struct { int kind; Ids expected; } kinds[] = {
        {0, base}, {5, base}, {1, Set({&kCurveCount, &kCurveSize}, base)}, {2, Set({&kCurveCount, &kCurveSize}, base)},
        {10, Set({&kCurveSize}, base)}, {11, Set({&kCurveSize}, base)},
    };
    for (const auto& c : kinds) {
        unit->SetInt(kMoveKind, c.kind);
        EXPECT_EQ(Editable(*unit), c.expected) << "kind " << c.kind;
    }
    // The loop ended with kind 11, which would add kCurveSize to the expected sets below.
    unit->SetInt(kMoveKind, 0);
    auto line = CZoStraightItem::Create();
    // The unit does not keep its owner alive. While the line exists the unit follows its rules:
    // the length is offered, and box and angles are hidden.
    unit->SetOwner(line);
    EXPECT_EQ(Editable(*unit), Set({&kLineLength}, Without(base, {&kAngle, &kShear, &kWidth, &kHeight})));
    line.reset(); // the owner is gone: the unit answers as an unowned one
    EXPECT_EQ(Editable(*unit), base);
    EXPECT_FALSE(unit->GetOwner());

    auto fade = CZoAlphaUnit::Create();
    Ids fadeIds = Without(fade->GetTagSet(), {&kAlpha});
    fadeIds.insert(kOpacity.GetId());
    EXPECT_EQ(Editable(*fade), fadeIds);
}

TEST(ZoClasses, EditableIdsOfPagesAndOwners)
{
    // The page kind and the drawing-pad flag are kept as properties but never edited.
    auto page = CZoPage::Create();
    // kFrameCount is missing because a new page has its automatic length switched on. Switching it
    // off below brings the field back.
    EXPECT_EQ(Editable(*page), Without(page->GetTagSet(), {&kShowPreviousExposure, &kFrameCount, &kPageKind}));
    page->SetBool(kPageAutoFrameCount, false);
    EXPECT_EQ(Editable(*page), Without(page->GetTagSet(), {&kShowPreviousExposure, &kPageKind}));
    // For these two kinds the previous-exposure switch becomes editable. The length is hidden
    // although the automatic length is still off from the step above, so here the kind decides and
    // not the flag.
    for (int kind : {CZoPage::kPageKindDrawingPad, CZoPage::kPageKindFlipAnimation}) {
        page->SetPageKind(kind);
        EXPECT_EQ(Editable(*page), Without(page->GetTagSet(), {&kFrameCount, &kPageKind})) << kind;
        EXPECT_EQ(page->GetKindName(), "Exposure");
    }

    auto pad = CZoDrawingPad::Create();
    // A new pad is a flip animation and shows both exposure settings. As a drawing pad it hides
    // them, and the kind name changes with the same flag.
    EXPECT_EQ(Editable(*pad), Without(pad->GetTagSet(), {&kDrawingPadFlag}));
    EXPECT_EQ(pad->GetKindName(), "Flip Animation");
    pad->SetDrawingPad(true);
    EXPECT_EQ(Editable(*pad),
              Without(pad->GetTagSet(), {&kPreviousExposureCount, &kFramesPerExposure, &kDrawingPadFlag}));
    EXPECT_EQ(pad->GetKindName(), "Drawing Pad");

    auto root = CZoDocRoot::Create();
    // The four kNext values are the document's own counters and are not offered for editing.
    // kMaskOutside comes with the page owner's properties: a pad shows it, the root does not.
    EXPECT_EQ(Editable(*root), Without(root->GetTagSet(), {&kMaskOutside, &kNextPageId, &kNextMovieClipNumber,
                                                           &kNextDrawingPadNumber, &kNextFlipAnimationNumber}));
}

// A missing colour gives 0, which is neither of the expected colours. The comparison then fails
// with a message, where dereferencing the null pointer would crash.
int ColorOf(const std::shared_ptr<CZoColorBase>& color)
{
    return color ? color->GetInt(kColor) : 0;
}

TEST(ZoClasses, ConstructorsCreateOwnedParts)
{
    // Both values are above the largest int, hence the unsigned literals and the casts. The
    // property stores an int, so 0xFFC09E7D is kept as -4153731.
    const int fill = static_cast<int>(0xFFC09E7Du), edge = static_cast<int>(0xFF8B0000u);
    for (int id : {63322, 2768, 40251, 37174}) {
        auto owner = std::dynamic_pointer_cast<CZoColorOwner>(CreateObjectByClassId(id));
        ASSERT_TRUE(owner) << id;
        // Closed shapes start with two solid colours, the fill at 0 and the edge at 1. Other
        // indexes give null, both the count itself and -1.
        ASSERT_EQ(owner->GetColorCount(), 2) << id;
        EXPECT_TRUE(IsExactly<CZoColorSolid>(owner->GetColor(0).get()));
        EXPECT_EQ(ColorOf(owner->GetColor(0)), fill) << id;
        EXPECT_EQ(ColorOf(owner->GetColor(1)), edge) << id;
        EXPECT_FALSE(owner->GetColor(2));
        EXPECT_FALSE(owner->GetColor(-1));
    }
    // The three line shapes have a single colour. It has the value that closed shapes keep at
    // index 0, not their edge colour.
    for (int id : {12345, 22625, 55625}) {
        auto owner = std::dynamic_pointer_cast<CZoColorOwner>(CreateObjectByClassId(id));
        ASSERT_TRUE(owner) << id;
        ASSERT_EQ(owner->GetColorCount(), 1) << id;
        EXPECT_EQ(ColorOf(owner->GetColor(0)), fill) << id;
    }
    EXPECT_EQ(CZoBezierItem::Create()->GetColorCount(), 0);

    auto dyn = CZoDynamicTextItem::Create();
    EXPECT_TRUE(IsExactly<CZoLetter>(dyn->GetStyleLetter().get()));
    EXPECT_EQ(dyn->GetStyleLetter()->GetSelf(), dyn->GetStyleLetter());
    EXPECT_TRUE(IsExactly<CZoMovieClip>(CZoMovieClipItem::Create()->GetMovieClip().get()));
    EXPECT_TRUE(IsExactly<CZoDrawingPad>(CZoDrawingPadItem::Create()->GetDrawingPad().get()));
    // Each sound must get a data holder of its own. With a shared one, loading data into one sound
    // would change the other. Both are alive here, so different pointers do mean different
    // holders.
    auto a = CZoSoundItem::Create(), b = CZoSoundItem::Create();
    ASSERT_TRUE(a->GetDataHolder());
    EXPECT_NE(a->GetDataHolder(), b->GetDataHolder());
    EXPECT_EQ(a->GetFrameRate(), 0.0);
    EXPECT_TRUE(CZoVideoItem::Create()->GetDataHolder());
    EXPECT_TRUE(CZoFolderItem::Create()->GetDataHolder());
    EXPECT_EQ(CZoTextItem::Create()->GetLetterCount(), 0);

    auto rect = CZoRectItem::Create();
    // The rectangle inherits a GetList from each of its unit owners, so the call has to name the
    // base. The lists must exist from the start and be empty, which spares callers a null check.
    EXPECT_TRUE(rect->IZoScriptUnitOwner::GetList() && rect->IZoScriptUnitOwner::GetList()->empty());
    EXPECT_TRUE(rect->IZoDeformUnitOwner::GetList() && rect->IZoDeformUnitOwner::GetList()->empty());
    EXPECT_TRUE(rect->IZoMoveUnitOwner::GetList() && rect->IZoMoveUnitOwner::GetList()->empty());
    EXPECT_TRUE(rect->IZoSfxUnitOwner::GetList() && rect->IZoSfxUnitOwner::GetList()->empty());
    EXPECT_TRUE(rect->IZoAlphaUnitOwner::GetList() && rect->IZoAlphaUnitOwner::GetList()->empty());

    auto page = CZoPage::Create();
    EXPECT_EQ(page->GetItemCount(), 0);
    EXPECT_EQ(page->GetIcon(), nullptr);
    EXPECT_FALSE(page->GetBackgroundItem());
    EXPECT_EQ(page->GetPageKind(), 0);
    EXPECT_TRUE(page->GetList() && page->GetList()->empty());

    auto root = CZoDocRoot::Create();
    EXPECT_EQ(root->GetPageCount(), 0);
    EXPECT_EQ(root->GetEntryCount(), 0);
    EXPECT_TRUE(root->IZoVariableOwner::GetList()->empty());
    EXPECT_FALSE(root->IsLoadedFromArchive());
    EXPECT_EQ(root->GetIcon(), nullptr);
    EXPECT_FALSE(CZoDrawingPad::Create()->IsDrawingPad());
    EXPECT_TRUE(CZoColorGradL::Create()->GetStops()->empty());
    EXPECT_TRUE(CZoPartOfDoc::Create()->GetObjects().empty());
}

TEST(ZoClasses, QueriesFindTheIntendedPart)
{
    auto root = CZoDocRoot::Create();
    // An object can contain the same holder interface through several bases, at different
    // addresses. The steps of the cast name the path, so the equality tells which part the query
    // found and not only that it found one.
    EXPECT_EQ(QueryMovieClipHolder(root), static_cast<IZoMovieClipHolder*>(static_cast<IZoPageOwner*>(root.get())));
    EXPECT_EQ(QueryDrawingPadHolder(root), static_cast<IZoDrawingPadHolder*>(static_cast<IZoPageOwner*>(root.get())));
    EXPECT_EQ(QueryVideoHolder(root), nullptr);

    auto group = CZoTiedItem::Create();
    // For a group the query must pick the part that belongs to its CZoItemOwner base. For the
    // rectangle below it is the part of the CZoItem base.
    CZoItemOwner* members = group.get();
    EXPECT_EQ(QueryMovieClipHolder(group), static_cast<IZoMovieClipHolder*>(members));
    EXPECT_EQ(QueryDrawingPadHolder(group), static_cast<IZoDrawingPadHolder*>(members));
    EXPECT_EQ(QueryVideoHolder(group), static_cast<IZoVideoHolder*>(members));

    auto rect = CZoRectItem::Create();
    CZoItem* item = rect.get();
    EXPECT_EQ(QueryMovieClipHolder(rect), static_cast<IZoMovieClipHolder*>(item));
    EXPECT_EQ(QueryVideoHolder(rect), static_cast<IZoVideoHolder*>(item));
    auto page = CZoPage::Create();
    EXPECT_EQ(QueryMovieClipHolder(page), static_cast<IZoMovieClipHolder*>(static_cast<CZoItemOwner*>(page.get())));
    auto clip = CZoMovieClip::Create();
    EXPECT_EQ(QueryDrawingPadHolder(clip), static_cast<IZoDrawingPadHolder*>(clip.get()));
    // An object without the interface and a null pointer both give null, so callers can query
    // without checking first.
    EXPECT_EQ(QueryMovieClipHolder(CZoColorSolid::Create()), nullptr);
    EXPECT_EQ(QueryMovieClipHolder(nullptr), nullptr);

    // Whatever path an interface part was reached by, it belongs to its object.
    EXPECT_EQ(&QueryMovieClipHolder(root)->Self(), root.get());
    const CZoObjTypes::CZoObjPtr anyRoot = CreateObjectByClassId(CZoDocRoot::kClassId);
    // A cast to a reference throws std::bad_cast when the interface is missing, so the test fails
    // without a separate null check.
    EXPECT_EQ(&dynamic_cast<IZoLibraryOwner&>(*anyRoot).Self(), anyRoot.get());
    EXPECT_EQ(&dynamic_cast<IZoFolderOwner&>(*anyRoot).Self(), anyRoot.get());
    EXPECT_EQ(&QueryVideoHolder(group)->Self(), group.get());
    EXPECT_EQ(&static_cast<IZoMovieClipHolder*>(item)->Self(), rect.get());
}

TEST(ZoClasses, OpacityMapsOntoAlpha)
{
    auto rect = CZoRectItem::Create();
    // The percentage is converted to the alpha range up to 255 and stored only there: 50 * 255 /
    // 100 = 127.5. The fraction has to survive, because a stored 127 would come back as 49.8
    // percent instead of 50.
    rect->SetInt(kOpacity, 50);
    EXPECT_FALSE(rect->HasNumericValue(kOpacity));
    EXPECT_EQ(rect->GetDouble(kAlpha), 127.5);
    EXPECT_EQ(rect->GetInt(kOpacity), 50);
    rect->SetDouble(kAlpha, 255.0);
    EXPECT_EQ(rect->GetInt(kOpacity), 100);
    EXPECT_EQ(rect->GetValueAsText(kOpacity), "100");
    // Text takes the same route as numbers: 20 percent is 20 * 255 / 100 = 51.
    rect->SetValueFromText(kOpacity, "20");
    EXPECT_EQ(rect->GetDouble(kAlpha), 51.0);

    auto fade = CZoAlphaUnit::Create();
    fade->SetOpacityPercent(0);
    EXPECT_EQ(fade->GetDouble(kAlpha), 0.0);
    // Items without the alpha layer store nothing for the opacity either.
    auto sound = CZoSoundItem::Create();
    sound->SetInt(kOpacity, 50);
    EXPECT_TRUE(sound->GetNumberMap().empty());
}

TEST(ZoClasses, LifeTimeAndOwnership)
{
    auto rect = CZoRectItem::Create();
    // The end is start plus length, 10 + 5 = 15. It is the first frame after the item, whose own
    // frames are 10 to 14.
    rect->SetStartFrame(10);
    rect->SetFrameCount(5);
    EXPECT_EQ(rect->GetEndFrame(), 15);
    EXPECT_EQ(rect->GetFrameSpan(), ZoFrameRange(10, 15));
    EXPECT_EQ(rect->GetAllowedFrameRangeFor(7), ZoFrameRange(0, 16000));
    // A length of 0 is raised to 1, so an item covers at least one frame.
    rect->SetFrameCount(0);
    EXPECT_EQ(rect->GetFrameCount(), 1);

    auto unit = CZoAlphaUnit::Create();
    EXPECT_FALSE(unit->GetOwner());
    unit->SetOwner(rect);
    EXPECT_EQ(unit->GetOwner(), rect);
    rect.reset();
    EXPECT_FALSE(unit->GetOwner());
    unit->SetInt(kStartEasing, 2);
    // The argument chooses the side. Setting the start easing to 2 must leave the answer for the
    // other side at 1.
    EXPECT_EQ(unit->GetAccType(true), 2);
    EXPECT_EQ(unit->GetAccType(false), 1);

    auto page = CZoPage::Create();
    page->InitAsNew();
    EXPECT_EQ(page->GetInt(kFrameCount), 100);
    page->SetString(kTitle, "Intro");
    // The index counts from 0 and the number shown from 1, so index 0 gives "1 : Intro". Without a
    // title the number is left out as well: index 4 gives just "Untitled".
    EXPECT_EQ(page->GetTitle(0), "1 : Intro");
    page->SetString(kTitle, "");
    EXPECT_EQ(page->GetTitle(4), "Untitled");

    auto clipItem = CZoMovieClipItem::Create();
    // The item's kind name is put together from the title of its clip, so renaming the clip
    // renames the item.
    clipItem->GetMovieClip()->SetString(kTitle, "Movie Clip3");
    EXPECT_EQ(clipItem->GetKindName(), "Movie Clip3 item");
    auto dyn = CZoDynamicTextItem::Create();
    // Kind 7 has no name of its own and falls back to the name of kind 0.
    struct { int kind; const char* name; } names[] = {{0, "Dynamic Text"}, {1, "Address Item"}, {2, "Message Item"}, {7, "Dynamic Text"}};
    for (const auto& n : names) {
        dyn->SetInt(kDynTextKind, n.kind);
        EXPECT_EQ(dyn->GetKindName(), n.name);
    }
}

TEST(ZoClasses, ListsInsertWithinTheirBounds)
{
    auto root = CZoDocRoot::Create();
    auto p1 = CZoPage::Create(), p2 = CZoPage::Create();
    root->AppendPage(p1);
    root->InsertPage(0, p2);
    // With two pages, 3 lies beyond the end and -1 before the start. Both calls are dropped
    // without an error and not moved to the nearest end, so the count stays 2.
    root->InsertPage(3, CZoPage::Create());
    root->InsertPage(-1, CZoPage::Create());
    ASSERT_EQ(root->GetPageCount(), 2);
    EXPECT_EQ(root->GetPage(0), p2);
    EXPECT_EQ(root->GetPage(1), p1);
    EXPECT_FALSE(root->GetPage(2));

    auto clip = CZoMovieClip::Create();
    root->AppendEntry(clip);
    // The library keeps the same rule: with one entry, index 2 is dropped.
    root->InsertEntry(2, CZoFolder::Create());
    EXPECT_EQ(root->GetEntryCount(), 1);
    EXPECT_EQ(root->GetEntry(0), clip);

    auto rect = CZoRectItem::Create();
    p1->AppendItem(rect);
    // So do the items of a page: index 5 with one item adds nothing.
    p1->InsertItem(5, CZoOvalItem::Create());
    EXPECT_EQ(p1->GetItemCount(), 1);
    EXPECT_EQ(p1->GetItem(0), rect);
    EXPECT_FALSE(p1->GetItem(-1));

    // The root has no icon of its own here and passes on the one of p2, the page at index 0.
    // Clearing it on the page therefore clears it for the root too.
    wxImage icon(4, 4);
    p2->SetIcon(icon);
    EXPECT_NE(root->GetIcon(), nullptr);
    p2->ClearIcon();
    EXPECT_EQ(root->GetIcon(), nullptr);
}

} // namespace
