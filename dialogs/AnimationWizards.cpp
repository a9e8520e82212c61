/*
 * Builds three modal dialogs that collect the user's animation choice; they report it through the
 * modal result and stored values and change no document themselves. The type wizard ends with the
 * id of the pressed group button. The direct chooser ends with wxID_OK and leaves the pressed
 * button or list row in chosenId and listIndex. The effect wizard asks a chain of questions in
 * which each answer names the next one. It keeps the answers in m_path and shows them as summaries
 * in m_content above the open question, so those two must change together.
 */
#include "dialogs/AnimationWizards.h"

#include "view/BitmapButtons.h"
#include "dialogs/AnimationCatalog.h"
#include "dialogs/DialogCommon.h"
#include "foundation/base/EmbeddedImages.h"
#include "foundation/base/UiStrings.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace
{

constexpr int kMargin = 8;
constexpr int kGroupSpacer = 7;
constexpr int kButtonGap = 5;
constexpr int kBackGap = 20;
// There is no resize border: the dialogs take their size from their content.
constexpr long kDialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX;

// Picture k of the type wizard's list: states 4k + 0 hover, 1 normal,
// 2 pressed, 3 disabled, with k = id - 6099.
CMyBitmapButton* NewGroupButton(wxWindow* parent, int id)
{
    // The picture follows from the distance to ID_ANIMATION_GROUP_EFFECT, so the group ids must
    // stay consecutive and in the order of the pictures. An id at distance 2 uses images 8 to 11,
    // with 9 as the normal state. An id out of range falls back to the first picture.
    int k = id - ID_ANIMATION_GROUP_EFFECT;
    if (k < 0 || k > 3)
        k = 0;
    const unsigned base = 4u * static_cast<unsigned>(k);
    auto* button =
        new CMyBitmapButton("button", 0, id, nullptr, parent, wxBitmap(GetAnimationWizardKindButtonImages(base + 1)));
    button->SetNormalBitmap(wxBitmap(GetAnimationWizardKindButtonImages(base + 1)));
    button->SetPressedBitmap(wxBitmap(GetAnimationWizardKindButtonImages(base + 2)));
    button->SetHoverBitmap(wxBitmap(GetAnimationWizardKindButtonImages(base + 0)));
    button->SetDisabledBitmap(wxBitmap(GetAnimationWizardKindButtonImages(base + 3)));
    button->EnableKeyboard();
    return button;
}

// The groups the type wizard's mode leaves out.
bool IsGroupDisabled(int mode, int group)
{
    // A mode that is not listed leaves every group open. Note that kEffect shuts out the moves
    // alone, so appear and disappear stay available there.
    switch (mode) {
    case NAnimationKind::kFade:
        return group == ID_ANIMATION_GROUP_MOVE || group == ID_ANIMATION_GROUP_EFFECT;
    case NAnimationKind::kMove:
        return group != ID_ANIMATION_GROUP_MOVE;
    case NAnimationKind::kEffect:
        return group == ID_ANIMATION_GROUP_MOVE;
    default:
        return false;
    }
}

// A fade can be given to items that are not masks (bit 1) or their units
// (bit 2); a mask (bit 4) or a mask's unit (bit 8) gets the note.
constexpr int kFadeAllowedBits = 1 | 2;
// Tested apart from kFadeAllowedBits because a mixed selection can set bits of both.
constexpr int kMaskBits = 4 | 8;

}  // namespace

// ---- CAniWiz0Dlg

// clang-format off
wxBEGIN_EVENT_TABLE(CAniWiz0Dlg, wxDialog)
    EVT_BUTTON(wxID_ANY, CAniWiz0Dlg::OnGroupButton)
wxEND_EVENT_TABLE()
    // clang-format on

    CAniWiz0Dlg::CAniWiz0Dlg(wxWindow* parent, int mode)
    : m_mode(mode)
{
    // The base dialog is default constructed, so its window has to be created here before any
    // button can take it as parent.
    Create(parent, wxID_ANY, UiStrings::kAnimationTypeLabel, wxDefaultPosition, wxDefaultSize, kDialogStyle, "dialog");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const int rows[2][2] = {{ID_ANIMATION_GROUP_APPEAR, ID_ANIMATION_GROUP_DISAPPEAR},
                            {ID_ANIMATION_GROUP_MOVE, ID_ANIMATION_GROUP_EFFECT}};
    for (const auto& row : rows) {
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        for (const int id : row) {
            CMyBitmapButton* button = NewGroupButton(this, id);
            // A group that does not suit the mode is greyed and not left out, so the two by two
            // layout is the same in all modes.
            if (IsGroupDisabled(m_mode, id))
                button->Enable(false);
            line->Add(button, 0, wxALL, kButtonGap);
        }
        sizer->Add(line);
    }
    SetSizerAndFit(sizer);
    CentreOnParent();
    EndModalOnEscape(*this);
    // Comes last because it looks for a button to focus, and the buttons must exist by then.
    FocusFirstKeyboardButton(*this);
}

void CAniWiz0Dlg::OnGroupButton(wxCommandEvent& event)
{
    // The table sends every button of the dialog here. The id itself becomes the modal result, so
    // the caller reads the chosen group from ShowModal. Other ids are skipped and get the default
    // handling.
    const int id = event.GetId();
    if (id >= ID_ANIMATION_GROUP_EFFECT && id <= ID_ANIMATION_GROUP_DISAPPEAR + 1)
        EndModal(id);
    else
        event.Skip();
}

// ---- CMotionDlg

// clang-format off
wxBEGIN_EVENT_TABLE(CMotionDlg, wxDialog)
    EVT_BUTTON(wxID_ANY, CMotionDlg::OnButton)
    EVT_LISTBOX(NMotionDlgId::kEffectList, CMotionDlg::OnListSelected)
wxEND_EVENT_TABLE()
    // clang-format on

    bool CMotionDlg::Create(wxWindow* parent, const wxArrayString& effectNames, int selectionMask)
{
    // Window creation can fail; then no controls are built and the caller gets false, so it must
    // not show the dialog.
    if (!wxDialog::Create(parent, wxID_ANY, UiStrings::kTitleAddAnimation, wxDefaultPosition, wxDefaultSize,
                          kDialogStyle, "dialog"))
        return false;
    wxSizer* content = CreateFrame();

    auto* linear = new wxBoxSizer(wxHORIZONTAL);
    const std::pair<int, const wxString*> moves[] = {{NMotionDlgId::kUp, &UiStrings::kWizardMoveUp},
                                                     {NMotionDlgId::kDown, &UiStrings::kWizardMoveDown},
                                                     {NMotionDlgId::kLeft, &UiStrings::kWizardMoveLeft},
                                                     {NMotionDlgId::kRight, &UiStrings::kWizardMoveRight}};
    for (const auto& move : moves)
        linear->Add(new wxButton(this, move.first, *move.second, wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "button"));
    linear->AddSpacer(kButtonGap);
    linear->Add(new wxButton(this, NMotionDlgId::kNoMove, UiStrings::kWizardNoMove, wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "button"));
    AddGroup(content, UiStrings::kWizardLinearMovement, linear);

    auto* fades = new wxBoxSizer(wxVERTICAL);
    auto* fadeRow = new wxBoxSizer(wxHORIZONTAL);
    // One allowed bit is enough. Mask 5 (an item and a mask) enables the fade buttons and also
    // shows the note below; mask 4 disables them and shows the note; mask 0 disables them without
    // a note.
    const bool fadeAllowed = (selectionMask & kFadeAllowedBits) != 0;
    for (const auto& fade : {std::make_pair(NMotionDlgId::kFadeIn, &UiStrings::kWizardFadeIn),
                             std::make_pair(NMotionDlgId::kFadeOut, &UiStrings::kWizardFadeOut)}) {
        auto* button = new wxButton(this, fade.first, *fade.second, wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "button");
        button->Enable(fadeAllowed);
        fadeRow->Add(button);
    }
    fades->Add(fadeRow);
    if (selectionMask & kMaskBits)
        fades->Add(new wxStaticText(this, wxID_ANY, UiStrings::kWizardFadeNotForMask, wxDefaultPosition, wxDefaultSize,
                                    0, "staticText"));
    AddGroup(content, UiStrings::kWizardFadeEffect, fades);

    auto* effects = new wxBoxSizer(wxHORIZONTAL);
    // Kept in a member and filled in the order of effectNames, so the index reported later is an
    // index into that array.
    m_list = new wxListBox(this, NMotionDlgId::kEffectList, wxDefaultPosition, wxDefaultSize, effectNames,
                           wxLB_SINGLE | wxLB_NEEDED_SB, wxDefaultValidator, "listBox");
    effects->Add(m_list, 1, wxEXPAND);
    AddGroup(content, UiStrings::kWizardSpecialEffects, effects);

    // Must follow the last AddGroup, since the smallest size of the dialog is computed from what
    // the sizers hold now.
    GetSizer()->SetSizeHints(this);
    Fit();
    CentreOnParent();
    EndModalOnEscape(*this);
    return true;
}

// Nests the sizers so that an equal margin surrounds the content, and returns the inner one for
// the groups. SetSizer hands the outer sizer to the dialog, which then owns the whole nest.
wxSizer* CMotionDlg::CreateFrame()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* content = new wxBoxSizer(wxVERTICAL);
    top->AddSpacer(kMargin);
    top->Add(column, 1, wxEXPAND);
    top->AddSpacer(kMargin);
    column->AddSpacer(kMargin);
    column->Add(content, 1, wxEXPAND);
    column->AddSpacer(kMargin);
    SetSizer(top);
    return content;
}

// Takes over the filled inner sizer: it goes into the box, and the box into the content, so the
// caller must not delete it. The gap below each box separates it from the next group.
void CMotionDlg::AddGroup(wxSizer* content, const wxString& label, wxSizer* inner)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, label);
    box->AddSpacer(kGroupSpacer);
    box->Add(inner, 1, wxEXPAND | wxLEFT | wxRIGHT, kGroupSpacer);
    box->AddSpacer(kGroupSpacer);
    content->Add(box, 0, wxEXPAND | wxBOTTOM, kGroupSpacer);
}

void CMotionDlg::OnButton(wxCommandEvent& event)
{
    const int id = event.GetId();
    // OK is left to the dialog's default handling, and chosenId and listIndex keep their values.
    if (id == wxID_OK) {
        event.Skip();
        return;
    }
    if (id == wxID_CANCEL) {
        EndModal(wxID_CANCEL);
        return;
    }
    // Any other button is a choice and closes the dialog at once. The index of -1 marks that the
    // choice did not come from the list.
    chosenId = id;
    listIndex = -1;
    EndModal(wxID_OK);
}

void CMotionDlg::OnListSelected(wxCommandEvent& event)
{
    // A list box can also report that a row was deselected, or give a negative index for no row;
    // neither is a choice.
    if (!event.IsSelection() || event.GetSelection() < 0)
        return;
    listIndex = event.GetSelection();
    // The list's own id tells the caller to read listIndex. Selecting a row is enough to finish;
    // no further button is needed.
    chosenId = NMotionDlgId::kEffectList;
    EndModal(wxID_OK);
}

// ---- CSfxWizDlg

// clang-format off
wxBEGIN_EVENT_TABLE(CSfxWizDlg, wxDialog)
    EVT_BUTTON(wxID_BACKWARD, CSfxWizDlg::OnBack)
    EVT_BUTTON(wxID_ANY, CSfxWizDlg::OnChoice)
wxEND_EVENT_TABLE()
    // clang-format on

    bool CSfxWizDlg::Create(wxWindow* parent, const wxString& effectName,
                            const wxZOEffectTypes::ParamDescMap* descriptions)
{
    if (!wxDialog::Create(parent, wxID_ANY, UiStrings::kTitleSetSpecialEffects + " - " + effectName, wxDefaultPosition,
                          wxDefaultSize, kDialogStyle, "dialog"))
        return false;
    // Only the pointer is kept, so the map must outlive the dialog. With a null or empty map no
    // frame is built and m_content is not set up, which is why the page code must not run in that
    // case.
    m_descriptions = descriptions;
    if (m_descriptions && !m_descriptions->empty()) {
        CreateFrame();
        BuildPage();
    }
    CentreOnParent();
    EndModalOnEscape(*this);
    return true;
}

void CSfxWizDlg::CreateFrame()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    // Holds the summaries and the open page, apart from the button row below, so that pages can be
    // exchanged without touching Back, OK and Cancel.
    m_content = new wxBoxSizer(wxVERTICAL);
    auto* bottom = new wxBoxSizer(wxVERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->AddSpacer(kMargin);
    top->Add(column, 1, wxEXPAND);
    top->AddSpacer(kMargin);
    column->Add(m_content, 1, wxEXPAND);
    column->Add(bottom, 0, wxEXPAND);
    bottom->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
                wxEXPAND);
    bottom->AddSpacer(kMargin);
    bottom->Add(buttons, 0, wxEXPAND);
    bottom->AddSpacer(kMargin);
    buttons->Add(new wxButton(this, wxID_BACKWARD, wxGetTranslation("&Back"), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "button"));
    buttons->AddSpacer(kBackGap);
    // Takes up the spare width and so keeps Back at the left and OK and Cancel at the right.
    buttons->AddStretchSpacer();
    buttons->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL));
    SetSizer(top);
}

// Finds the open question by following the last answer. With no answers yet it is the first entry
// of the map. Otherwise the last question is looked up and the choice with the stored value gives
// the next id: if question 3 was answered with value 1 and that choice has next 7, the result is
// 7. Zero means the end, and it is also the result when the question or value is not found.
int CSfxWizDlg::GetCurrentParameterId() const
{
    if (!m_descriptions || m_descriptions->empty())
        return 0;
    if (m_path.empty())
        return m_descriptions->begin()->first;
    const auto found = m_descriptions->find(m_path.back().first);
    if (found == m_descriptions->end())
        return 0;
    for (const auto& choice : found->second.choices)
        if (choice.value == m_path.back().second)
            return choice.next;
    return 0;
}

const wxZOEffectTypes::ParamDesc_t* CSfxWizDlg::CurrentDescription() const
{
    if (!m_descriptions)
        return nullptr;
    const int id = GetCurrentParameterId();
    const auto found = m_descriptions->find(id);
    // Zero ends the chain once something has been answered, even if the map has an entry with key
    // 0. Before the first answer a key of 0 is accepted, because it can be the first question.
    return (id != 0 || m_path.empty()) && found != m_descriptions->end() ? &found->second : nullptr;
}

// Adds exactly one item to m_content, a box with the question or a plain spacer at the end.
// OnChoice and OnBack count on this when they remove items: after two answers the content holds
// two summaries and one page.
void CSfxWizDlg::BuildPage()
{
    const wxZOEffectTypes::ParamDesc_t* description = CurrentDescription();
    if (!description) {
        // The questions are over; OK finishes.
        m_content->Add(kMargin, kMargin);
    } else {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, description->name);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->AddSpacer(kGroupSpacer);
        for (std::size_t i = 0; i < description->choices.size() && i < kSfxChoiceCount; ++i)
            row->Add(new wxButton(box->GetStaticBox(), kSfxChoiceIdBase + static_cast<int>(i),
                                  description->choices[i].text, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                  "button"));
        row->AddSpacer(kGroupSpacer);
        box->Add(row);
        m_content->Add(box, 0, wxEXPAND | wxBOTTOM, kMargin);
    }
    FitToContent();
}

void CSfxWizDlg::FitToContent()
{
    // Runs after each page change, so the dialog grows or shrinks with its content.
    Layout();
    GetSizer()->SetSizeHints(this);
    Fit();
}

// Hides and removes the last items of the content (the page, then the
// summaries before it), deleting their windows.
void CSfxWizDlg::RemoveLastContentItems(int count)
{
    // The second condition stops the loop early when the content holds fewer items than asked for.
    for (int i = 0; i < count && m_content->GetItemCount() > 0; ++i) {
        const std::size_t last = m_content->GetItemCount() - 1;
        wxSizerItem* item = m_content->GetItem(last);
        if (item->IsWindow()) {
            wxWindow* window = item->GetWindow();
            // A summary is a bare window, so it is taken out of the sizer before it is destroyed
            // and no item is left pointing to it.
            m_content->Detach(window);
            window->Destroy();
        } else {
            // A question page is a sizer, whose buttons are destroyed along with it. The spacer of
            // the last page has no sizer and just needs its item removed.
            if (wxSizer* sizer = item->GetSizer()) {
                sizer->ShowItems(false);
                sizer->Clear(true);
                // A static box sizer's box is a window of the dialog.
                if (auto* boxSizer = dynamic_cast<wxStaticBoxSizer*>(sizer))
                    boxSizer->GetStaticBox()->Destroy();
            }
            m_content->Remove(static_cast<int>(last));
        }
    }
}

void CSfxWizDlg::OnChoice(wxCommandEvent& event)
{
    // The button id gives back the position in the choices, the reverse of the numbering in
    // BuildPage. Ids that are no choice of the open question are skipped, which lets OK and Cancel
    // reach the dialog's own handling.
    const int index = event.GetId() - kSfxChoiceIdBase;
    const wxZOEffectTypes::ParamDesc_t* description = CurrentDescription();
    if (index < 0 || index >= kSfxChoiceCount || !description ||
        index >= static_cast<int>(description->choices.size())) {
        event.Skip();
        return;
    }
    const auto& choice = description->choices[static_cast<std::size_t>(index)];
    const wxString summary = description->name + " :" + choice.text;
    // Read before m_path grows, since afterwards the same call would give the next question. The
    // references to the description and choice point into the map, so they stay valid when the
    // page is removed.
    const int id = GetCurrentParameterId();
    RemoveLastContentItems(1);
    m_content->Add(new wxStaticText(this, wxID_ANY, summary, wxDefaultPosition, wxDefaultSize, 0, "staticText"), 0,
                   wxBOTTOM, kMargin);
    // The answer must be stored before BuildPage, which works out the next question from the end
    // of the path.
    m_path.emplace_back(id, choice.value);
    BuildPage();
}

void CSfxWizDlg::OnBack(wxCommandEvent&)
{
    // Ending with wxID_BACKWARD lets the caller tell a step back out of the wizard from a cancel.
    if (m_path.empty()) {
        // The first question: the wizard ends, the page stays as it is.
        EndModal(wxID_BACKWARD);
        return;
    }
    m_path.pop_back();
    // Two items go, the open page and the summary of the answer just taken back. BuildPage then
    // shows that question again, because the path now ends one answer earlier.
    RemoveLastContentItems(2);
    BuildPage();
}

// Gives the answers in the order asked, without their question ids. It holds the answers given so
// far, so it is empty when no question was answered.
std::vector<int> CSfxWizDlg::GetChoices() const
{
    std::vector<int> values;
    for (const auto& entry : m_path)
        values.push_back(entry.second);
    return values;
}
