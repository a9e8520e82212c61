/*
 * Modal dialogs that offer three kinds in a radio box and keep the index chosen with OK. A derived
 * class only supplies the caption and the three names; RunModal then creates the window, centres
 * it and shows it. Create also hooks the GTK radio buttons behind the box, through functions
 * looked up at run time, so that the choice follows the keyboard focus.
 */
#include "dialogs/AddKindDialogs.h"

#include "foundation/base/UiStrings.h"
#include "foundation/widgets/Controls.h"
#include "foundation/widgets/DCGuards.h"

#include <wx/radiobox.h>
#include <wx/sizer.h>

#include <dlfcn.h>
#include <glib-object.h>

namespace
{
constexpr int kButtonBorder = 6;

// The toolkit's headers are not part of the build; the two calls needed are
// found in its library, which is loaded with wxWidgets.
using FChildren = GList* (*)(void* container);
using FSetActive = void (*)(void* toggle, gboolean active);

template <typename F> F ToolkitCall(const char* name)
{
    // Searches the libraries already loaded into the process and gives null when the name is not
    // found, so callers test the result before calling it.
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

gboolean ChooseFocusedButton(void* button, void*, gpointer)
{
    static const auto setActive = ToolkitCall<FSetActive>("gtk_toggle_button_set_active");
    if (setActive)
        setActive(button, TRUE);
    // FALSE lets the event go on to other handlers; TRUE would stop it here.
    return FALSE;
}

void ChooseOnFocusBelow(void* widget, FChildren childrenOf, GType radioType, GType containerType)
{
    // This test has to come before the container test: a GTK radio button is itself a container,
    // and the walk would otherwise descend into its label and never connect the handler.
    if (G_TYPE_CHECK_INSTANCE_TYPE(widget, radioType)) {
        g_signal_connect_after(widget, "focus-in-event", G_CALLBACK(ChooseFocusedButton), nullptr);
        return;
    }
    if (!G_TYPE_CHECK_INSTANCE_TYPE(widget, containerType))
        return;
    GList* children = childrenOf(widget);
    for (GList* child = children; child; child = child->next)
        ChooseOnFocusBelow(child->data, childrenOf, radioType, containerType);
    // Frees only the list, which GTK allocates for the caller; the widgets still belong to their
    // container.
    g_list_free(children);
}

// The radio box moves only the focus on the arrow keys and leaves the
// choice where it was. In a group of radio buttons the choice goes with the
// focus, so the button that takes the focus is chosen.
void ChooseWithTheFocus(wxRadioBox& box)
{
    const auto childrenOf = ToolkitCall<FChildren>("gtk_container_get_children");
    // A type name is known to GLib only once the type is registered, and 0 comes back before that.
    // The call therefore follows the creation of the radio box, and a missing type or function
    // simply leaves the box without the hook.
    const GType radioType = g_type_from_name("GtkRadioButton");
    const GType containerType = g_type_from_name("GtkContainer");
    if (childrenOf && radioType && containerType && box.GetHandle())
        ChooseOnFocusBelow(box.GetHandle(), childrenOf, radioType, containerType);
}
}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CAddKindDialog, wxDialog)
    EVT_BUTTON(wxID_OK, CAddKindDialog::OnOk)
wxEND_EVENT_TABLE()
    // clang-format on

    CAddKindDialog::CAddKindDialog(const wxString& caption, const wxString& first, const wxString& second,
                                   const wxString& third)
    : m_caption(caption), m_choices{first, second, third}
{}

wxSizer* CAddKindDialog::CreateMainSizer()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    return sizer;
}

bool CAddKindDialog::Create(wxWindow* parent)
{
    if (!wxDialog::Create(parent, wxID_ANY, m_caption, wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog"))
        return false;
    zowx::MakeComposited(this);
    wxSizer* sizer = CreateMainSizer();
    // The 3 must match the length of m_choices; one column puts the choices below each other.
    m_radioBox = new wxRadioBox(this, wxID_ANY, UiStrings::kLabelType, wxDefaultPosition, wxDefaultSize, 3, m_choices,
                                1, wxRA_SPECIFY_COLS, wxDefaultValidator, "radioBox");
    m_radioBox->SetSelection(0);
    ChooseWithTheFocus(*m_radioBox);
    sizer->Add(m_radioBox, 0, wxEXPAND);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, kButtonBorder);
    sizer->SetSizeHints(this);
    Fit();
    return true;
}

void CAddKindDialog::OnOk(wxCommandEvent&)
{
    // A failed check leaves the dialog open and m_choice untouched. Cancel does not come through
    // here, so GetChoice then still answers 0, the same as for the first choice; callers have to
    // look at the closing id.
    if (!Validate() || !TransferDataFromWindow())
        return;
    m_choice = m_radioBox->GetSelection();
    EndModal(wxID_OK);
}

int CAddKindDialog::RunModal(wxWindow* parent, CAddKindDialog& dialog)
{
    // A dialog that could not be created looks like a cancelled one to the caller.
    if (!dialog.Create(parent))
        return wxID_CANCEL;
    dialog.CentreOnParent();
    // Lives until ShowModal has returned.
    CFramesDisabler disabler;
    return dialog.ShowModal();
}

// The order of the names fixes what GetChoice answers: with the sound second, it is 1.
CAddItemDialog::CAddItemDialog()
    : CAddKindDialog(UiStrings::kButtonAddItem, UiStrings::kKindImage, UiStrings::kKindSound, UiStrings::kKindVideo)
{}

CAddLibraryDialog::CAddLibraryDialog()
    : CAddKindDialog(UiStrings::kAddLibraryChoiceNewLibrary, UiStrings::kKindMovieClip, UiStrings::kKindDrawingPad,
                     UiStrings::kKindFlipAnimation)
{}
