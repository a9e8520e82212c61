#pragma once
// The stage's mouse cursor for each drawing tool: a picture of the built-in
// cursors with its hot spot, or the default cursor for the selection tools
// and the text tool.
#include <wx/cursor.h>
#include <wx/image.h>

// The tool's cursor picture with its hot spot in the image options
// wxIMAGE_OPTION_CUR_HOTSPOT_X and _Y; an invalid image for a tool that
// keeps the default cursor.
wxImage MakeToolCursorImage(int toolId);
// The tool's cursor, made once per run; wxNullCursor (the window's default)
// for a tool without a picture. Needs the GUI.
const wxCursor& MakeToolCursor(int toolId);
