// The movie-size command: the page size chosen in the movie-size dialog,
// written as one undo step.
#pragma once

class wxWindow;
class CZoFlashDocument;

// Shows the movie-size dialog; after OK sets the page width and height in
// one undo step named after commandId. Answers whether a step was made.
bool ChangeMovieSize(CZoFlashDocument& document, int commandId);

// One size field's value: a spin control's text read as an unsigned decimal
// number, or the control's own value when the text is not one. 0 for any
// other window.
int GetSizeFieldValue(wxWindow* field);
