#pragma once
// The small modal dialogs that lead the user to an animation: the type
// wizard (appear, disappear, move, effect), the direct chooser of linear
// moves, fades and plug-in effects, and the wizard that asks the questions a
// plug-in effect describes about itself. They only collect answers; the
// view's animation commands (AnimationFlow.h) act on them.
#include "engine/EffectTypes.h"

#include <wx/arrstr.h>
#include <wx/dialog.h>

#include <utility>
#include <vector>

class wxListBox;
class wxSizer;

// The base the type wizard and the catalog chooser share.
class CAnimationTypeHolder
{
};

// Which group buttons the type wizard disables: the class of the selected
// unit (NAnimationKind), 0 for none.
class CAniWiz0Dlg : public wxDialog, public CAnimationTypeHolder
{
public:
    // Ends with the clicked group's id (6099 to 6102) or wxID_CANCEL.
    CAniWiz0Dlg(wxWindow* parent, int mode);

private:
    void OnGroupButton(wxCommandEvent& event);

    int m_mode;

    wxDECLARE_EVENT_TABLE();
};

// Window ids of the direct chooser.
namespace NMotionDlgId
{
constexpr int kUp = 24577;
constexpr int kDown = 24578;
constexpr int kRight = 24579;
constexpr int kLeft = 24580;
constexpr int kNoMove = 24581;
constexpr int kFadeIn = 24582;
constexpr int kFadeOut = 24583;
constexpr int kEffectList = 24584;
// What the chosen id is set to before every run.
constexpr int kNothingChosen = 0x6000;
}  // namespace NMotionDlgId

class CMotionDlg : public wxDialog
{
public:
    CMotionDlg() = default;
    bool Create(wxWindow* parent, const wxArrayString& effectNames, int selectionMask);

    int chosenId = NMotionDlgId::kNothingChosen;
    int listIndex = -1;

protected:
    // The sizer that receives the groups.
    virtual wxSizer* CreateFrame();

private:
    void OnButton(wxCommandEvent& event);
    void OnListSelected(wxCommandEvent& event);
    void AddGroup(wxSizer* content, const wxString& label, wxSizer* inner);

    wxListBox* m_list = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// The first window id of the choice buttons; one per choice of the current
// question.
constexpr int kSfxChoiceIdBase = 0x4FFF;
constexpr int kSfxChoiceCount = 256;

class CSfxWizDlg : public wxDialog
{
public:
    CSfxWizDlg() = default;
    // The descriptors stay the caller's and must outlive the dialog. Ends with
    // wxID_OK, wxID_CANCEL or wxID_BACKWARD (Back on the first question).
    bool Create(wxWindow* parent, const wxString& effectName, const wxZOEffectTypes::ParamDescMap* descriptions);
    // The answers, first question first.
    std::vector<int> GetChoices() const;
    // The id of the question shown now; 0 when the questions are over.
    int GetCurrentParameterId() const;

protected:
    virtual void BuildPage();
    virtual void FitToContent();
    virtual void CreateFrame();

private:
    const wxZOEffectTypes::ParamDesc_t* CurrentDescription() const;
    void OnChoice(wxCommandEvent& event);
    void OnBack(wxCommandEvent& event);
    void RemoveLastContentItems(int count);

    const wxZOEffectTypes::ParamDescMap* m_descriptions = nullptr;
    std::vector<std::pair<int, int>> m_path;
    wxSizer* m_content = nullptr;

    wxDECLARE_EVENT_TABLE();
};
