#pragma once
// The two small dialogs that ask which kind to add before the view runs the
// matching command: an item from a file (picture, sound, video) and a new
// library object (movie clip, drawing pad, flip animation).
#include <wx/dialog.h>

class wxRadioBox;
class wxSizer;

// A radio box "Type" of three choices with OK and Cancel.
class CAddKindDialog : public wxDialog
{
public:
    virtual wxSizer* CreateMainSizer();
    virtual bool Create(wxWindow* parent);
    // The choice made with OK; 0 until then.
    int GetChoice() const { return m_choice; }
    wxRadioBox* GetRadioBox() const { return m_radioBox; }
    // Creates the dialog on the parent and shows it with the other frames
    // disabled; the closing id (wxID_OK on OK).
    static int RunModal(wxWindow* parent, CAddKindDialog& dialog);

protected:
    CAddKindDialog(const wxString& caption, const wxString& first, const wxString& second, const wxString& third);

private:
    void OnOk(wxCommandEvent& event);

    wxRadioBox* m_radioBox = nullptr;
    int m_choice = 0;
    wxString m_caption;
    wxString m_choices[3];

    wxDECLARE_EVENT_TABLE();
};

// "Add Item": 0 picture, 1 sound, 2 video.
class CAddItemDialog : public CAddKindDialog
{
public:
    CAddItemDialog();
};

// "New Library": 0 movie clip, 1 drawing pad, 2 flip animation.
class CAddLibraryDialog : public CAddKindDialog
{
public:
    CAddLibraryDialog();
};
