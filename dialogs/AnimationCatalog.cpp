/*
 * Holds the fixed list of animations a user can pick from and derives the preview picture file for
 * each. Four constant tables, one per group, are copied into a single list the first time anything
 * asks for it, and each entry records its position there. Lookups go by that position, while the
 * preview file names are built from the entry's id. The list is not changed after it has been
 * filled, so the pointers handed out stay usable while the program runs.
 */
#include "dialogs/AnimationCatalog.h"

#include "foundation/base/Environment.h"
#include "foundation/base/UiStrings.h"

#include <wx/filename.h>

#include <memory>
#include <vector>

// Cannot clash with the picture of an entry, whose name has at least four hex digits before the
// extension.
const char* const kAnimationNoChoicePreview = "0.gif";

namespace
{

// Carried by the five blur rows, two in each of the first two tables but one in the last; the
// other rows have 0.
constexpr int kBlurPlayerCode = 80;

// One row as written in the tables. The name is a pointer, so the tables only take the address of
// each string; the text itself is read when the list is filled, and the tables do not depend on
// the strings being constructed before them.
struct SCatalogRow
{
    int id;
    int kind;
    std::uint16_t optionSet;
    std::int16_t defaultOption;
    int minPlayerCode;
    const wxString* name;
};

using namespace UiStrings;
using NAnimationKind::kEffect;
using NAnimationKind::kFade;
using NAnimationKind::kMove;

// Catalog order within each group; the groups follow in the order below.
const SCatalogRow kAppear[] = {
    {0x1001, kFade, 0, 0, 0, &kAnimFadeIn},
    {0x1002, kEffect, 3, 0, 0, &kAnimFadeInFront},
    {0x1003, kEffect, 3, 0, 0, &kAnimFadeInBack},
    {0x1004, kEffect, 0, 0, 0, &kAnimTopIn},
    {0x1005, kEffect, 1, 0, 0, &kAnimSideIn},
    {0x1006, kEffect, 0, 0, 0, &kAnimBottomIn},
    {0x1007, kEffect, 4, 0, 0, &kAnimSpinIn},
    {0x1008, kEffect, 4, 0, 0, &kAnimSliceIn},
    {0x1010, kEffect, 0, 0, 0, &kAnimBlindsInDownward},
    {0x1011, kEffect, 1, 0, 0, &kAnimBlindsInFromSide},
    {0x1012, kEffect, 0, 0, 0, &kAnimBlindsInUpward},
    {0x1013, kEffect, 1, 0, kBlurPlayerCode, &kAnimBlurInSide},
    {0x1014, kEffect, 5, 2, kBlurPlayerCode, &kAnimBlurIn},
    {0x1020, kEffect, 0, 0, 0, &kAnimFadeInByCharacter},
    {0x1021, kEffect, 0, 0, 0, &kAnimDropIn},
    {0x1022, kEffect, 0, 0, 0, &kAnimScatterIn},
    {0x1023, kEffect, 0, 0, 0, &kAnimSlideInByCharacter},
    {0x1024, kEffect, 0, 0, 0, &kAnimTwist},
    {0x1031, kEffect, 0, 0, 0, &kAnimFallInAndBounce},
    {0x1032, kEffect, 0, 0, 0, &kAnimZoomInByCharacter},
    {0x1033, kEffect, 0, 0, 0, &kAnimTrainFadeIn},
    {0x1034, kEffect, 0, 0, 0, &kAnimLineUpTopAndBottom},
};

// Ids run parallel to the table above, with 0x2001 against 0x1001, but the option columns and
// names are written out separately, so a change to one table does not reach the other.
const SCatalogRow kDisappear[] = {
    {0x2001, kFade, 0, 0, 0, &kAnimFadeOut},
    {0x2002, kEffect, 3, 0, 0, &kAnimShrinkFadeToBack},
    {0x2003, kEffect, 3, 0, 0, &kAnimExpandFadeToFront},
    {0x2004, kEffect, 0, 0, 0, &kAnimFadeOutDownward},
    {0x2005, kEffect, 1, 0, 0, &kAnimFadeOutSide},
    {0x2006, kEffect, 0, 0, 0, &kAnimFadeOutUpward},
    {0x2007, kEffect, 4, 0, 0, &kAnimSpinFadeOut},
    {0x2008, kEffect, 4, 0, 0, &kAnimSliceFadeOut},
    {0x2010, kEffect, 0, 0, 0, &kAnimBlindsOutUpward},
    {0x2011, kEffect, 1, 0, 0, &kAnimBlindsOutSide},
    {0x2012, kEffect, 0, 0, 0, &kAnimBlindsOutDownward},
    {0x2013, kEffect, 1, 0, kBlurPlayerCode, &kAnimBlurOutSide},
    {0x2014, kEffect, 5, 2, kBlurPlayerCode, &kAnimBlurOut},
    {0x2020, kEffect, 0, 0, 0, &kAnimDisappearByCharacter},
    {0x2021, kEffect, 0, 0, 0, &kAnimLaunchFadeOut},
    {0x2022, kEffect, 0, 0, 0, &kAnimScatterFadeOut},
    {0x2023, kEffect, 0, 0, 0, &kAnimSlideOutByCharacter},
    {0x2024, kEffect, 0, 0, 0, &kAnimTwistOut},
    {0x2031, kEffect, 0, 0, 0, &kAnimLaunchUpRandom},
    {0x2032, kEffect, 0, 0, 0, &kAnimZoomOutByCharacter},
    {0x2033, kEffect, 0, 0, 0, &kAnimTrainFadeOut},
    {0x2034, kEffect, 0, 0, 0, &kAnimScatterFadeUpAndDown},
};

// Ids have gaps, for example between 0x8033 and 0x8035, so an id cannot be turned into a position
// by subtraction.
const SCatalogRow kMoveRows[] = {
    {0x8001, kMove, 0, 0, 0, &kAnimMoveUpward},       {0x8002, kMove, 0, 0, 0, &kAnimMoveDownward},
    {0x8003, kMove, 1, 0, 0, &kAnimMoveToSide},       {0x8004, kMove, 2, 0, 0, &kAnimRotateUpward},
    {0x8005, kMove, 2, 0, 0, &kAnimRotateDownward},   {0x8006, kMove, 1, 0, 0, &kAnimRotateToSide},
    {0x8011, kMove, 0, 0, 0, &kAnimWavyUpward},       {0x8012, kMove, 1, 0, 0, &kAnimWavyToSide},
    {0x8013, kMove, 0, 0, 0, &kAnimWavyDownward},     {0x8021, kMove, 0, 0, 0, &kAnimBigCurveUpward},
    {0x8022, kMove, 1, 0, 0, &kAnimBigCurveToSide},   {0x8023, kMove, 0, 0, 0, &kAnimBigCurveDownward},
    {0x8031, kMove, 0, 0, 0, &kAnimUnderOverInFront}, {0x8032, kMove, 1, 0, 0, &kAnimSideToSideInFront},
    {0x8033, kMove, 0, 0, 0, &kAnimOverUnderInFront}, {0x8035, kMove, 0, 0, 0, &kAnimUnderOverBehind},
    {0x8036, kMove, 1, 0, 0, &kAnimSideToSideBehind}, {0x8037, kMove, 0, 0, 0, &kAnimOverUnderBehind},
};

// The kind is kEffect here as in most rows of the first two tables, so the kind alone does not
// tell the group. Option set 5 goes with default option 2 in each row that uses it; rows with
// other sets have 0.
const SCatalogRow kEffectRows[] = {
    {0x9001, kEffect, 5, 2, 0, &kAnimPopOut}, {0x9002, kEffect, 4, 0, 0, &kAnimShake},
    {0x9003, kEffect, 0, 0, 0, &kAnimTilt},   {0x9004, kEffect, 4, 0, 0, &kAnimSway},
    {0x9010, kEffect, 4, 0, 0, &kAnimSpin},   {0x9011, kEffect, 2, 0, 0, &kAnimRotate},
    {0x9012, kEffect, 0, 0, 0, &kAnimShiver}, {0x9013, kEffect, 5, 2, kBlurPlayerCode, &kAnimBlur},
};

typedef std::vector<std::shared_ptr<SAnimationSettingInfo>> Catalog;

// The array is taken by reference, so its length N comes from the table and a new row needs no
// count to be changed. It does move the positions of the entries after it.
template <std::size_t N> void AppendGroup(Catalog& catalog, int group, const SCatalogRow (&rows)[N])
{
    for (const SCatalogRow& row : rows) {
        auto entry = std::make_shared<SAnimationSettingInfo>();
        entry->group = group;
        entry->kind = row.kind;
        // Copies the text as it is at this moment; a later change to the string would not show in
        // the list.
        entry->name = *row.name;
        entry->optionSet = row.optionSet;
        entry->defaultOption = row.defaultOption;
        entry->id = row.id;
        // The size before the entry is added is its position in the whole list, not in its group.
        // The first table has 22 rows, at 0 to 21, so 0x2001 gets 22.
        entry->index = static_cast<int>(catalog.size());
        entry->minPlayerCode = row.minPlayerCode;
        catalog.push_back(entry);
    }
}

const Catalog& TheCatalog()
{
    // Filled on the first call and then reused. The order of the four calls below decides the
    // positions: 0 to 21, 22 to 43, 44 to 61 and 62 to 69.
    static Catalog catalog;
    if (catalog.empty()) {
        AppendGroup(catalog, ID_ANIMATION_GROUP_APPEAR, kAppear);
        AppendGroup(catalog, ID_ANIMATION_GROUP_DISAPPEAR, kDisappear);
        AppendGroup(catalog, ID_ANIMATION_GROUP_MOVE, kMoveRows);
        AppendGroup(catalog, ID_ANIMATION_GROUP_EFFECT, kEffectRows);
    }
    return catalog;
}

}  // namespace

// Looks up one entry by position, filling the list first if needed. With 70 entries, 69 gives the
// last one and 70 or -1 gives null. The list keeps ownership, so the caller must not delete the
// result.
const SAnimationSettingInfo* BuildAnimationCatalog(int index)
{
    const Catalog& catalog = TheCatalog();
    if (index < 0 || index >= static_cast<int>(catalog.size()))
        return nullptr;
    return catalog[static_cast<std::size_t>(index)].get();
}

int GetAnimationCatalogSize()
{
    return static_cast<int>(TheCatalog().size());
}

wxArrayString GetAnimationOptionChoices(int optionSet)
{
    return UiStrings::GetAnimationOptionSet(optionSet);
}

wxString GetEffectThumbnailFolderFile(const wxString& fileName)
{
    // Starts from the program's own path, adds the thumbnail folder and then replaces the
    // program's name with the file name. The argument should be a bare name with its extension.
    // Whether the file exists is not checked.
    wxFileName path(zowx::GetProgramFileName());
    path.AppendDir(UiStrings::kEffectThumbnailsFolder);
    path.SetFullName(fileName);
    return path.GetFullPath();
}

wxString GetAnimationPreviewFileName(const SAnimationSettingInfo& entry)
{
    // The id in hex, padded to four digits: 0x1001 gives "1001.gif".
    return wxString::Format("%04x.gif", static_cast<unsigned>(entry.id));
}

wxString GetAnimationPreviewPath(const SAnimationSettingInfo& entry)
{
    return GetEffectThumbnailFolderFile(GetAnimationPreviewFileName(entry));
}

wxString GetAnimationVariantPreviewFileName(const SAnimationSettingInfo& entry, int choice)
{
    // The choice follows in two lower-case hex digits: id 0x8003 with choice 1 gives
    // "8003_01.gif", and choice 10 would end in "_0a.gif". The choice is not checked against the
    // entry's option set.
    return wxString::Format("%04x_%02x.gif", static_cast<unsigned>(entry.id), static_cast<unsigned>(choice));
}

wxString GetAnimationVariantPreviewPath(const SAnimationSettingInfo& entry, int choice)
{
    return GetEffectThumbnailFolderFile(GetAnimationVariantPreviewFileName(entry, choice));
}
