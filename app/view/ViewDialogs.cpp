/*
 * Keeps the one replaceable object through which dialogs are opened, and gives its default
 * behaviour. Callers reach it through GetViewDialogs, and SetViewDialogs swaps it. Some defaults
 * run a modal dialog and turn its result into a value, with a cancel giving an empty or false one;
 * others open nothing. The new-object dialog is built by a free function apart from being run, so
 * its fields can be set up without showing it.
 */
#include "app/view/ViewDialogs.h"

#include "app/view/AddKindDialogs.h"
#include "app/view/TextItemDialogs.h"
#include "commands/ReplaceCommands.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/Controls.h"
#include "foundation/widgets/GenDialog.h"
#include "foundation/widgets/Validators.h"

#include <wx/choicdlg.h>

#include <wx/filedlg.h>
#include <wx/utils.h>

namespace
{

std::unique_ptr<CViewDialogs>& Installed()
{
    // Made on the first call, so the defaults are there even for a caller that runs during static
    // initialization.
    static std::unique_ptr<CViewDialogs> dialogs = std::make_unique<CViewDialogs>();
    return dialogs;
}

}  // namespace

void CViewDialogs::Beep()
{
    wxBell();
}

int CViewDialogs::ShowMessage(const wxString& text, long style)
{
    // The qualifier matters: a bare ShowMessage would find this method first and call itself
    // without end.
    return zowx::ShowMessage(text, static_cast<int>(style));
}

wxString CViewDialogs::ChooseFile(wxWindow* parent, const wxString& title, const wxString& wildcard, long style)
{
    // Declared before the dialog so that it is destroyed after it, and stays in force for the
    // dialog's whole life.
    CFramesDisabler disabler;
    wxFileDialog dialog(parent, title, wxEmptyString, wxEmptyString, wildcard, style);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

wxArrayString CViewDialogs::ChooseFiles(wxWindow* parent, const wxString& title, const wxString& wildcard)
{
    CFramesDisabler disabler;
    wxFileDialog dialog(parent, title, wxEmptyString, wxEmptyString, wildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
    wxArrayString paths;
    if (dialog.ShowModal() == wxID_OK)
        dialog.GetPaths(paths);
    return paths;
}

namespace
{

struct SNumberField
{
    // Held by reference, so the string must outlive the list of fields.
    const wxString& label;
    int* value;
    int min;
    int max;
};

constexpr int kLargestSide = 3000;
constexpr int kMostFrames = 16000;
constexpr int kMostExposures = 100;

}  // namespace

// The dialog receives pointers into values, so values must outlive it. A flip animation gets frame
// count, width, height and displayed exposures after the title; any other command gets width and
// height alone.
void BuildNewLibraryObjectDialog(zowx::CGenDialog& dialog, SNewLibraryObject& values)
{
    using namespace zowx::GenDialogDetail;
    const bool flip = values.commandId == ID_NEW_FLIP_ANIMATION;
    // An id that is neither of the two tested falls through to the movie clip title.
    dialog.SetTitle(flip                                     ? UiStrings::kTitleNewFlipAnimation
                    : values.commandId == ID_NEW_DRAWING_PAD ? UiStrings::kTitleNewDrawingPad
                                                             : UiStrings::kTitleNewMovieClip);
    dialog.Add(NewTextItem(UiStrings::kLabelTitle, &values.title)).Add(NewSpacer());
    std::vector<SNumberField> fields;
    if (flip)
        fields.push_back({UiStrings::kLabelFrameCount, &values.frames, 1, kMostFrames});
    fields.push_back({UiStrings::kLabelWidth, &values.width, 1, kLargestSide});
    fields.push_back({UiStrings::kLabelHeight, &values.height, 1, kLargestSide});
    if (flip)
        fields.push_back({UiStrings::kLabelDisplayedExposures, &values.exposures, 0, kMostExposures});
    // The order in the vector is the order in which the fields are added.
    for (const SNumberField& field : fields)
        dialog.Add(new CDlgItem(NewMinMaxValidatorI(field.value, field.min, field.max), field.label, true));
}

bool CViewDialogs::RunNewLibraryObjectDialog(wxWindow* parent, SNewLibraryObject& values)
{
    zowx::CGenDialog dialog;
    BuildNewLibraryObjectDialog(dialog, values);
    return dialog.ShowModal(parent) == wxID_OK;
}

std::optional<int> CViewDialogs::ChooseLibraryObjectKind(wxWindow* parent)
{
    CAddLibraryDialog dialog;
    if (CAddKindDialog::RunModal(parent, dialog) != wxID_OK)
        return std::nullopt;
    // A cancel has already left as nullopt, so no choice value, zero included, can be mistaken for
    // one.
    return dialog.GetChoice();
}

// The reference holds only while this object lives; after a replacement its life is up to whoever
// took the previous one.
CViewDialogs& GetViewDialogs()
{
    return *Installed();
}

std::unique_ptr<CViewDialogs> SetViewDialogs(std::unique_ptr<CViewDialogs> dialogs)
{
    std::unique_ptr<CViewDialogs> previous = std::move(Installed());
    // The move above left the holder null, so it is refilled here before anyone can dereference
    // it.
    Installed() = dialogs ? std::move(dialogs) : std::make_unique<CViewDialogs>();
    return previous;
}

// The program's dialogs of these kinds come with the dialogs' own library;
// until they are installed here each answers as if the user cancelled.
void CViewDialogs::RunAnimationWizard(wxWindow*, CMainView&) {}

std::unique_ptr<NZoCommand::IPageModifier> CViewDialogs::EditPageActions(wxWindow*,
                                                                         const std::shared_ptr<CZoPageOwner>&,
                                                                         const std::shared_ptr<CZoPage>&)
{
    return nullptr;
}

std::unique_ptr<NZoCommand::IItemModifier> CViewDialogs::EditItemActions(wxWindow*,
                                                                         const std::shared_ptr<CZoPageOwner>&,
                                                                         const std::vector<std::shared_ptr<CZoObj>>&)
{
    return nullptr;
}

bool CViewDialogs::EditVariables(wxWindow*, std::vector<SVariableRecord>&)
{
    return false;
}

std::shared_ptr<CZoTextItem> CViewDialogs::EditTextItem(wxWindow* parent, const std::shared_ptr<CZoTextItem>& item)
{
    return CEditTextDialog2::Run(parent, item);
}

std::shared_ptr<CZoDynamicTextItem> CViewDialogs::EditDynamicTextItem(wxWindow* parent,
                                                                      const std::shared_ptr<CZoDynamicTextItem>& item)
{
    return CEditDynamicTextDialog::Run(parent, item);
}

void CViewDialogs::RunUpload(const wxString&, wxWindow*) {}
