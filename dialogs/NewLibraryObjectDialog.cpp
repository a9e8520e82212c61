/*
 * Fills the caller's dialog according to the command ID in the values, which picks the caption and
 * decides whether the flip-only fields appear. Number fields are gathered as rows, then one loop
 * adds them in that order. The items receive pointers into the values, so those must stay alive
 * while the dialog can use them.
 */
#include "dialogs/NewLibraryObjectDialog.h"

#include "foundation/base/CommandIds.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/GenDialog.h"
#include "foundation/widgets/Validators.h"

#include <vector>

namespace
{

struct SNumberField
{
    // A reference, so the string it is bound to must outlive the row.
    const wxString& label;
    int* value;
    int min;
    int max;
};

constexpr int kLargestSide = 3000;
constexpr int kMostFrames = 16000;
constexpr int kMostExposures = 100;

}  // namespace

void BuildNewLibraryObjectDialog(zowx::CGenDialog& dialog, SNewLibraryObject& values)
{
    using namespace zowx::GenDialogDetail;
    const bool flip = values.commandId == ID_NEW_FLIP_ANIMATION;
    // Any ID but the two tested gets the movie clip title.
    dialog.SetTitle(flip                                     ? UiStrings::kTitleNewFlipAnimation
                    : values.commandId == ID_NEW_DRAWING_PAD ? UiStrings::kTitleNewDrawingPad
                                                             : UiStrings::kTitleNewMovieClip);
    dialog.Add(NewTextItem(UiStrings::kLabelTitle, &values.title)).Add(NewSpacer());
    std::vector<SNumberField> fields;
    if (flip)
        fields.push_back({UiStrings::kLabelFrameCount, &values.frames, 1, kMostFrames});
    fields.push_back({UiStrings::kLabelWidth, &values.width, 1, kLargestSide});
    fields.push_back({UiStrings::kLabelHeight, &values.height, 1, kLargestSide});
    // Zero is accepted only here; the other minimums are 1. A flip animation thus has four number
    // fields, other kinds two.
    if (flip)
        fields.push_back({UiStrings::kLabelDisplayedExposures, &values.exposures, 0, kMostExposures});
    for (const SNumberField& field : fields)
        dialog.Add(new CDlgItem(NewMinMaxValidatorI(field.value, field.min, field.max), field.label, true));
}
