// The About command: the built-in movie played in a modal dialog with the
// version under it. The movie is written to a private temporary file, which
// is gone when the dialog has closed.
#pragma once

class wxWindow;

void ShowAboutBox(wxWindow* parent);
