#pragma once
// The frame shared by the script dialogs: a caption, 8-pixel margins around
// the content, a line and the OK and Cancel row below it, and the control
// accessors by id that the script dialogs read their values through.
#include <wx/dialog.h>

class wxSizer;

class CDialogCommon : public wxDialog
{
public:
    CDialogCommon() = default;

    virtual wxString GetTitle() const = 0;
    // A margin sizer on the dialog; answers the sizer the content goes into.
    virtual wxSizer* CreateMainSizer();
    // The value of a text control or combo box, else the window's label;
    // empty when no window has the id.
    virtual wxString GetControlText(int id) const;
    // Nothing when the id names no combo box.
    virtual void SetComboSelection(int id, int index);
    // -1 when nothing is selected; 0 when the id names no combo box.
    virtual int GetComboSelection(int id) const;
    virtual void SetControlText(int id, const wxString& text);
    // The text read as a decimal integer: leading blanks and a sign, then
    // the leading digits; 0 when there are none.
    virtual int GetControlInt(int id) const;
    virtual void SetControlInt(int id, int value);
    // Makes the window over the parent and lays out its content.
    virtual void Create(wxWindow* parent);
    virtual void BuildContent(wxSizer* sizer) = 0;
    // The line, the OK and Cancel row, then fits the dialog to its content
    // and keeps that size as its minimum.
    virtual void FinishLayout(wxSizer* sizer);
    // Runs when the dialog is initialised, before it shows.
    virtual void OnDialogReady() {}

private:
    void OnInitDialog(wxInitDialogEvent& event);

    wxDECLARE_EVENT_TABLE();
};

// Creates the dialog over the parent and runs it modally while the other
// document frames are disabled; answers the closing id (wxID_OK, wxID_CANCEL).
int RunCommonDialogModal(wxWindow* parent, CDialogCommon& dialog);

// Gives the window a horizontal sizer with 8-pixel margins left and right
// of a vertical sizer, which it answers: the content goes there.
wxSizer* SetMarginSizer(wxWindow* window);

// Reads a decimal integer the way the dialogs read their number fields.
int ParseLeadingInt(const wxString& text);

// Escape ends a modal dialog that has no Cancel button as Cancel would:
// without one the toolkit's Escape handling finds nothing to press.
void EndModalOnEscape(wxDialog& dialog);
