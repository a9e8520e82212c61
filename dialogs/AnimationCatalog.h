#pragma once
// The fixed catalog of ready-made animations: what each entry is called, the
// group it belongs to, the choices it offers and the lowest target player
// that may use it, plus the names of its preview pictures. Turning an entry
// into a change of the document is the modifiers' work
// (AnimationModifiers.h).
#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstdint>

// The groups; the same numbers are the window ids of the type wizard's
// buttons.
constexpr int ID_ANIMATION_GROUP_EFFECT = 6099;
constexpr int ID_ANIMATION_GROUP_APPEAR = 6100;
constexpr int ID_ANIMATION_GROUP_MOVE = 6101;
constexpr int ID_ANIMATION_GROUP_DISAPPEAR = 6102;

// What an entry does, as the unit classes of the model: a plain fade, a
// move, or an effect of a plug-in.
namespace NAnimationKind
{
constexpr int kFade = 1;
constexpr int kMove = 2;
constexpr int kEffect = 3;
}  // namespace NAnimationKind

struct SAnimationSettingInfo
{
    int group = 0;
    int kind = 0;
    wxString name;
    // 0 no choices, 1 to 5 the sets of GetAnimationOptionChoices.
    std::uint16_t optionSet = 0;
    std::int16_t defaultOption = 0;
    int id = 0;
    int index = 0;
    // The lowest target player code that offers the entry.
    int minPlayerCode = 0;
};

// The entry at the index, valid for the whole run; null for an index
// outside the catalog. The first call builds the catalog.
const SAnimationSettingInfo* BuildAnimationCatalog(int index);
// The number of entries.
int GetAnimationCatalogSize();
// The texts of an option set, in choice order; empty for 0 and unknown sets.
wxArrayString GetAnimationOptionChoices(int optionSet);

// A file of the "effectThumbnails" folder beside the program.
wxString GetEffectThumbnailFolderFile(const wxString& fileName);
// "%04x.gif" of the entry's id: the picture of its cell in the chooser.
wxString GetAnimationPreviewFileName(const SAnimationSettingInfo& entry);
wxString GetAnimationPreviewPath(const SAnimationSettingInfo& entry);
// "%04x_%02x.gif" of the entry's id and the choice: the chooser's preview.
wxString GetAnimationVariantPreviewFileName(const SAnimationSettingInfo& entry, int choice);
wxString GetAnimationVariantPreviewPath(const SAnimationSettingInfo& entry, int choice);
// The preview shown before any entry is chosen.
extern const char* const kAnimationNoChoicePreview;
