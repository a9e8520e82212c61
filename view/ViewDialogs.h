#pragma once
// The one place through which the view asks the user anything: message
// boxes, questions, file choosers and the editing dialogs. The defaults are
// plain wx dialogs for messages and files, and answer every editing dialog
// as if the user cancelled; the program installs its own editing dialogs at
// start-up, and tests put a scripted replacement in.
#include <wx/arrstr.h>
#include <wx/string.h>

#include <memory>
#include <optional>
#include <vector>

class CMainView;
class CZoDynamicTextItem;
class CZoObj;
class CZoPage;
class CZoPageOwner;
class CZoTextItem;
class wxWindow;

namespace NZoCommand
{
class IItemModifier;
class IPageModifier;
}  // namespace NZoCommand

// What the dialogs of a new movie clip, drawing pad or flip animation ask.
struct SNewLibraryObject
{
    // ID_NEW_MOVIE_CLIP, ID_NEW_DRAWING_PAD or ID_NEW_FLIP_ANIMATION.
    int commandId = 0;
    wxString title;
    int width = 0;
    int height = 0;
    // Flip animations only.
    int frames = 1;
    int exposures = 1;
};

// One variable as the variables dialog edits it: name (0x8100), id
// (0x8102) and default value (0x8101).
struct SVariableRecord
{
    wxString name;
    int id = 0;
    double value = 0;

    bool operator==(const SVariableRecord& other) const
    {
        return name == other.name && id == other.id && value == other.value;
    }
};

class CViewDialogs
{
public:
    virtual ~CViewDialogs() = default;

    // The system beep that goes with a refused command.
    virtual void Beep();
    // A modal message box captioned with the program's name; answers
    // wxOK, wxYES, wxNO or wxCANCEL.
    virtual int ShowMessage(const wxString& text, long style);
    // A file to open (or, with wxFD_SAVE in style, to write); empty when
    // the user cancelled.
    virtual wxString ChooseFile(wxWindow* parent, const wxString& title, const wxString& wildcard, long style);
    // Several files to open; empty when the user cancelled.
    virtual wxArrayString ChooseFiles(wxWindow* parent, const wxString& title, const wxString& wildcard);
    // The new library object's dialog; true on OK, with the values edited.
    virtual bool RunNewLibraryObjectDialog(wxWindow* parent, SNewLibraryObject& values);
    // The kind of library object to add: 0 movie clip, 1 drawing pad,
    // 2 flip animation; nothing when cancelled.
    virtual std::optional<int> ChooseLibraryObjectKind(wxWindow* parent);

    // ---- Text items and the kind of item to add from a file ----
    // The new-text dialog's item; empty when cancelled or left empty.
    virtual std::shared_ptr<CZoTextItem> RunNewTextDialog(wxWindow* parent);
    // The variable-text dialog's new item of the kind (1 addressee, 2
    // message); empty when cancelled.
    virtual std::shared_ptr<CZoDynamicTextItem> RunNewVariableTextDialog(wxWindow* parent, int kind);
    // 0 picture, 1 sound, 2 video; nothing when cancelled.
    virtual std::optional<int> ChooseItemKindToAdd(wxWindow* parent);

    // ---- Arranging, animating, actions, text editing and upload ----
    // The animation wizard; it applies its choice through the view's
    // ApplyMoveStraightAnimation or ApplySfxAnimation, or nothing when
    // cancelled.
    virtual void RunAnimationWizard(wxWindow* parent, CMainView& view);
    // The same road for the one selected unit, whose animation the choice
    // replaces.
    virtual void RunAnimationExchange(wxWindow* parent, CMainView& view);
    // The action settings of the page or of the items: the change to make,
    // empty when cancelled. Go-to-page actions name pages of the owner.
    virtual std::unique_ptr<NZoCommand::IPageModifier>
    EditPageActions(wxWindow* parent, const std::shared_ptr<CZoPageOwner>& owner, const std::shared_ptr<CZoPage>& page);
    virtual std::unique_ptr<NZoCommand::IItemModifier> EditItemActions(wxWindow* parent,
                                                                       const std::shared_ptr<CZoPageOwner>& owner,
                                                                       const std::vector<std::shared_ptr<CZoObj>>& items);
    // The variables dialog over the records, which it edits in place; true on OK.
    virtual bool EditVariables(wxWindow* parent, std::vector<SVariableRecord>& records);
    // An edited copy of the text or variable-text item; empty when cancelled.
    virtual std::shared_ptr<CZoTextItem> EditTextItem(wxWindow* parent, const std::shared_ptr<CZoTextItem>& item);
    virtual std::shared_ptr<CZoDynamicTextItem> EditDynamicTextItem(wxWindow* parent,
                                                                    const std::shared_ptr<CZoDynamicTextItem>& item);
    // The sharing service's login and upload window for the file.
    virtual void RunUpload(const wxString& fileName, wxWindow* parent);
};

// The dialogs used by views made from now on; the program's defaults until
// replaced. Never null.
CViewDialogs& GetViewDialogs();
// Installs a replacement (null restores the defaults); answers the previous one.
std::unique_ptr<CViewDialogs> SetViewDialogs(std::unique_ptr<CViewDialogs> dialogs);
