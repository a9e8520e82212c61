#pragma once
// The dialog of a new movie clip, drawing pad or flip animation: its title,
// then number fields that keep each value within what the library allows.
#include "view/ViewDialogs.h"

namespace zowx
{
class CGenDialog;
}

// The dialog's title and items for the kind: the title, a spacer, then the
// number fields with their ranges.
void BuildNewLibraryObjectDialog(zowx::CGenDialog& dialog, SNewLibraryObject& values);
