// UiStrings: the fixed texts of the user interface and the fixed names that
// the same code needs (extensions, folder names, configuration keys, format
// patterns, web addresses), one named wxString constant per entry.
//
// Reach a text by its name: UiStrings::kAppTitle, UiStrings::kMsgPublishFailed.
// The whole table, in order, is in UiStringsTable.inc. The constants are
// created before any other static initialisation of the program (see
// UiStrings.cpp), so other start-up code may copy them.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>

namespace UiStrings
{
#define QZ_UI_TEXT(name, text) extern const wxString name;
#include "foundation/base/UiStringsTable.inc"
#undef QZ_UI_TEXT

// One row of the table: the constant's name and the constant.
struct SEntry
{
    const char* name;
    const wxString* text;
};

// Every entry in table order.
extern const SEntry kEntries[];
extern const size_t kEntryCount;

// The undo label of a command id; an empty text for an id without a label.
const wxString& GetUndoLabel(int commandId);

// The choices of the animation wizard's option radio box number set (1 to
// 5); none for any other number.
wxArrayString GetAnimationOptionSet(int set);
}  // namespace UiStrings
