/*
 * Builds the interface texts and the lookups over them from one list. UiStringsTable.inc is
 * included twice with different meanings of QZ_UI_TEXT: first it defines the constants, then it
 * fills kEntries with their names and addresses, which keeps both in the same order. The undo
 * labels and animation choices refer to the same constants, so a text is changed only in the list.
 */
#include "foundation/base/UiStrings.h"

// Other start-up code (the variable-text dialog's font lists, for one) copies
// entries while the program's statics are built. Across translation units
// that order is otherwise unspecified, so the table is built first.
#define QZ_UI_TEXT_FIRST __attribute__((init_priority(200)))

namespace UiStrings
{
// Lower init_priority values are built earlier, and objects without one come last, so ordinary
// statics in other files find these strings ready.
#define QZ_UI_TEXT(name, text) const wxString name QZ_UI_TEXT_FIRST(text);
#include "foundation/base/UiStringsTable.inc"
#undef QZ_UI_TEXT

// The rows hold only literals and addresses, which need no start-up code, so the array itself
// needs no priority.
const SEntry kEntries[] = {
#define QZ_UI_TEXT(name, text) {#name, &name},
#include "foundation/base/UiStringsTable.inc"
#undef QZ_UI_TEXT
};
// The header declares kEntries without a bound, so other files cannot take its size and need this
// count.
const size_t kEntryCount = sizeof kEntries / sizeof kEntries[0];

namespace
{
struct SUndoLabel
{
    int commandId;
    const wxString* label;
};

// Ids must be unique, as the search stops at the first match; their ascending order is only for
// the reader. Several ids may share a text, as 8279 and 8394 do.
const SUndoLabel kUndoLabels[] = {
    {8242, &kUndoNewFolder},
    {8260, &kUndoLoadComponent},
    {8265, &kUndoChangeMovieSize},
    {8267, &kUndoBackToDocument},
    {8269, &kUndoNewMovieClip},
    {8271, &kUndoNewDrawingPad},
    {8273, &kUndoNewFlipAnimation},
    {8275, &kUndoDeleteLibrary},
    {8277, &kUndoNewLibrary},
    {8279, &kUndoNewPage},
    {8280, &kUndoDeletePage},
    {8282, &kUndoRemoveBackground},
    {8283, &kUndoMoveToNextPage},
    {8284, &kUndoMoveToPreviousPage},
    {8288, &kUndoPageInteraction},
    {8291, &kUndoNewRectangle},
    {8292, &kUndoNewCircle},
    {8293, &kUndoNewPolygon},
    {8294, &kUndoNewStar},
    {8295, &kUndoNewLine},
    {8296, &kUndoDebugNewMovieClipItem},
    {8298, &kUndoNewTexts},
    {8300, &kUndoLoadSound},
    {8301, &kUndoLoadVideo},
    {8302, &kUndoNewPencil},
    {8303, &kUndoNewPen},
    {8304, &kUndoNewPemlaItem},
    {8305, &kUndoNewMessageItem},
    {8306, &kUndoDeleteItem},
    {8307, &kUndoGroupItems},
    {8308, &kUndoUngroup},
    {8310, &kUndoConvertToMask},
    {8311, &kUndoItemInteraction},
    {8312, &kUndoChangeTexts},
    {8313, &kUndoChangeItemSetting},
    {8315, &kUndoRestoreOriginalSize},
    {8318, &kUndoAlignLeft},
    {8319, &kUndoAlignCenterHorizontal},
    {8320, &kUndoAlignRight},
    {8321, &kUndoAlignTop},
    {8322, &kUndoAlignCenterVertical},
    {8323, &kUndoAlignBottom},
    {8324, &kUndoAlignPageCenterVertical},
    {8325, &kUndoAlignPageCenterHorizontal},
    {8326, &kUndoSpaceEvenlyHorizontal},
    {8327, &kUndoSpaceEvenlyVertical},
    {8331, &kUndoBringToFront},
    {8332, &kUndoBringForward},
    {8333, &kUndoSendBackward},
    {8334, &kUndoSendBack},
    {8336, &kUndoSequentialOverlay},
    {8337, &kUndoInvertOverlay},
    {8341, &kUndoAddMoveLinearly},
    {8342, &kUndoAddFadeIn},
    {8343, &kUndoAddFadeOut},
    {8344, &kUndoAddSpecialEffect},
    {8364, &kButtonAddItem},
    {8378, &kUndoChangeProperty},
    {8379, &kUndoSetTimeline},
    {8380, &kUndoChangeItemOrder},
    {8381, &kUndoPasteLibraryObject},
    {8382, &kUndoPastePage},
    {8383, &kUndoPasteItem},
    {8384, &kUndoPasteEffect},
    {8385, &kUndoChangeSizeAndAngle},
    {8386, &kUndoSetVariables},
    {8389, &kUndoFineAdjustItem},
    {8390, &kUndoCopyItem},
    {8391, &kUndoReplacePages},
    {8394, &kUndoNewPage},
};
}  // namespace

const wxString& GetUndoLabel(int commandId)
{
    for (const SUndoLabel& row : kUndoLabels)
        if (row.commandId == commandId)
            return *row.label;
    // The function returns a reference, so the empty answer must outlive the call.
    static const wxString kNoLabel;
    return kNoLabel;
}

wxArrayString GetAnimationOptionSet(int set)
{
    wxArrayString choices;
    switch (set) {
    case 1:
        choices.Add(kOptionToTheRight);
        choices.Add(kOptionToTheLeft);
        break;
    case 2:
        choices.Add(kOptionClockwise);
        choices.Add(kOptionCounterclockwise);
        break;
    // The turn choices sit one place later here than in set 2: clockwise is index 0 there and 1
    // here, so a selection index means nothing without its set number.
    case 3:
        choices.Add(kOptionDoNotRotate);
        choices.Add(kOptionClockwise);
        choices.Add(kOptionCounterclockwise);
        break;
    case 4:
        choices.Add(kOptionHorizontally);
        choices.Add(kOptionVertically);
        break;
    // The extra choice comes last, so indexes 0 and 1 mean the same as in set 4.
    case 5:
        choices.Add(kOptionHorizontally);
        choices.Add(kOptionVertically);
        choices.Add(kOptionBoth);
        break;
    default:
        break;
    }
    return choices;
}
}  // namespace UiStrings
