#include "dialogs/AnimationDialog.h"

#include "dialogs/AnimationCatalog.h"
#include "foundation/base/UiStrings.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/config.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/radiobox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/time.h>
#include <wx/utils.h>
#include <wx/valgen.h>

#include <wx/filename.h>

#include <algorithm>

wxDEFINE_EVENT(wxEVT_ANIMATION_POST_INIT, wxPostInitEvent);

namespace
{

constexpr int kSpacer = 7;
constexpr int kDefaultWidth = 839;
constexpr int kDefaultHeight = 600;
constexpr int kMinimumWidth = 570;
constexpr int kMinimumHeight = 430;
constexpr const char* kPrefsWidthKey = "/AniDlgPrefs/DlgSizeX";
constexpr const char* kPrefsHeightKey = "/AniDlgPrefs/DlgSizeY";

constexpr int kVirtualSide = 1600;
constexpr int kScrollStep = 32;
constexpr int kCellGap = 5;
constexpr int kPictureInset = 5;
constexpr int kCellExtraWidth = 10;
constexpr int kCellExtraHeight = 30;
constexpr int kNameLeft = 7;
constexpr int kNameGap = 3;
constexpr int kFrameWidth = 2;
constexpr int kOutOfView = -3200;
// When the system does not say how quick a double click is.
constexpr long kDoubleClickMs = 400;
const wxColour kCellColour(238, 238, 238);
const wxColour kCellHoverColour(238, 238, 238);
const wxColour kSelectedFrameColour(255, 153, 0);

// A missing picture is no error: the control stays empty.
template <class TControl> bool LoadGif(TControl& control, const wxString& path)
{
    return wxFileName::FileExists(path) && control.LoadFile(path, wxANIMATION_TYPE_GIF);
}

bool HoldsCapture(const wxWindow* window)
{
    return wxWindow::GetCapture() == window;
}

}  // namespace

wxPostInitEvent::wxPostInitEvent() : wxEvent(0, wxEVT_ANIMATION_POST_INIT) {}

// ---- CMyAnimeCtrl

CMyAnimeCtrl::CMyAnimeCtrl(wxWindow* parent, wxWindowID id)
    : wxGenericAnimationCtrl(parent, id, wxNullAnimation, wxDefaultPosition, wxDefaultSize, wxAC_DEFAULT_STYLE,
                             "animationctrl")
{
    Bind(wxEVT_TIMER, &CMyAnimeCtrl::OnFrameTimer, this);
}

void CMyAnimeCtrl::OnFrameTimer(wxTimerEvent&)
{
    const unsigned count = m_animation.GetFrameCount();
    if (count == 0)
        return;
    ++m_currentFrame;
    if (m_currentFrame >= count) {
        if (!m_looped) {
            Stop();
            return;
        }
        m_currentFrame = 0;
    }
    if (m_currentFrame == 0) {
        if (!RebuildBackingStoreUpToFrame(0)) {
            Stop();
            return;
        }
    } else {
        IncrementalUpdateBackingStore();
    }
    wxClientDC dc(this);
    DrawCurrentFrame(dc);
    const int delay = m_animation.GetDelay(m_currentFrame);
    m_timer.Start(delay > 0 ? delay : 1, true);
}

// ---- CExtraHandler

// clang-format off
wxBEGIN_EVENT_TABLE(CExtraHandler, wxEvtHandler)
    EVT_MOUSE_EVENTS(CExtraHandler::OnMouse)
    EVT_MOVE(CExtraHandler::OnMove)
    EVT_WINDOW_DESTROY(CExtraHandler::OnDestroy)
wxEND_EVENT_TABLE()
    // clang-format on

    void CExtraHandler::OnMouse(wxMouseEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_ENTER_WINDOW || type == wxEVT_LEAVE_WINDOW)
        m_target->UpdateBackgroundColour();
    else if (type == wxEVT_LEFT_DOWN)
        m_target->OnCellLeftDown();
    else if (type == wxEVT_LEFT_UP)
        m_target->OnCellLeftUp();
    else if (type == wxEVT_LEFT_DCLICK)
        m_target->OnCellDoubleClick();
    event.Skip();
}

void CExtraHandler::OnMove(wxMoveEvent& event)
{
    if (auto* cell = dynamic_cast<CAnimationButton*>(m_owner))
        if (cell->GetPreview())
            cell->GetPreview()->Move(kPictureInset, kPictureInset);
    event.Skip();
}

void CExtraHandler::OnDestroy(wxWindowDestroyEvent& event)
{
    event.Skip();
    if (event.GetEventObject() != m_owner)
        return;
    m_owner->RemoveEventHandler(this);
    wxTheApp ? wxTheApp->ScheduleForDestruction(this) : delete this;
}

// ---- CAnimationButton

// clang-format off
wxBEGIN_EVENT_TABLE(CAnimationButton, wxPanel)
    EVT_PAINT(CAnimationButton::OnPaint)
    EVT_MOUSE_CAPTURE_LOST(CAnimationButton::OnCaptureLost)
wxEND_EVENT_TABLE()
    // clang-format on

    CAnimationButton::CAnimationButton(wxWindow* parent, CAnimationDialog* dialog, const SAnimationSettingInfo* entry)
    : wxPanel(parent, entry->index, wxPoint(kOutOfView, kOutOfView), wxDefaultSize, wxBORDER_NONE, "panel"),
      m_dialog(dialog), m_entry(entry)
{
    m_preview = new CMyAnimeCtrl(this, wxID_ANY);
    // A missing picture still gives a cell with its name.
    LoadGif(*m_preview, GetAnimationPreviewPath(*entry));
    m_preview->PushEventHandler(new CExtraHandler(this, m_preview));
    PushEventHandler(new CExtraHandler(this, this));
    const wxSize picture = m_preview->GetSize();
    SetSize(picture.x + kCellExtraWidth, picture.y + kCellExtraHeight);
    m_preview->Move(kPictureInset, kPictureInset);
    m_preview->Play();
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(*wxWHITE);
    UpdateBackgroundColour();
}

void CAnimationButton::UpdateBackgroundColour()
{
    const wxPoint pointer = ScreenToClient(wxGetMousePosition());
    const bool inside = wxRect(GetClientSize()).Contains(pointer);
    const wxColour& colour = inside ? kCellHoverColour : kCellColour;
    if (GetBackgroundColour() == colour)
        return;
    SetBackgroundColour(colour);
    Refresh();
}

void CAnimationButton::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    const wxColour background = GetBackgroundColour();
    dc.SetBrush(wxBrush(background));
    dc.SetPen(wxPen(background));
    dc.DrawRectangle(0, 0, size.x, size.y);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const wxRect picture = m_preview->GetRect();
    dc.DrawText(m_entry->name, kNameLeft, picture.GetBottom() + 1 + kNameGap);
    if (HoldsCapture(this) || m_dialog->GetSelectedCell() == this) {
        dc.SetBrush(wxBrush(kSelectedFrameColour));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(0, 0, size.x, kFrameWidth);
        dc.DrawRectangle(0, size.y - kFrameWidth, size.x, kFrameWidth);
        dc.DrawRectangle(0, 0, kFrameWidth, size.y);
        dc.DrawRectangle(size.x - kFrameWidth, 0, kFrameWidth, size.y);
    }
}

void CAnimationButton::OnCellLeftDown()
{
    // The two presses of a double click may reach the picture and the cell,
    // two windows, and then the toolkit reports no double click: a second
    // press on the chosen cell soon after the first counts as one.
    const wxLongLong now = wxGetLocalTimeMillis();
    const long doubleClickMs = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC, this);
    if (m_dialog->GetSelectedCell() == this && m_lastDown != 0 &&
        now - m_lastDown <= (doubleClickMs > 0 ? doubleClickMs : kDoubleClickMs)) {
        m_lastDown = 0;
        OnCellDoubleClick();
        return;
    }
    m_lastDown = now;
    if (!HoldsCapture(this))
        CaptureMouse();
    Refresh();
}

void CAnimationButton::OnCellLeftUp()
{
    if (!HoldsCapture(this))
        return;
    m_dialog->SelectCell(this);
    ReleaseMouse();
    Refresh();
}

void CAnimationButton::OnCellDoubleClick()
{
    m_dialog->RunOk();
}

void CAnimationButton::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    Refresh();
}

// ---- CAnimationSelectorControl

// clang-format off
wxBEGIN_EVENT_TABLE(CAnimationSelectorControl, wxScrolledWindow)
    EVT_SIZE(CAnimationSelectorControl::OnSize)
wxEND_EVENT_TABLE()
    // clang-format on

    CAnimationSelectorControl::CAnimationSelectorControl(CAnimationDialog* dialog, int group, int targetPlayerCode)
    : wxScrolledWindow(dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL, "panel"),
      m_dialog(dialog), m_group(group), m_targetPlayerCode(targetPlayerCode)
{
    SetBackgroundColour(*wxWHITE);
    SetVirtualSize(kVirtualSide, kVirtualSide);
    SetScrollRate(kScrollStep, kScrollStep);
    Bind(wxEVT_ANIMATION_POST_INIT, &CAnimationSelectorControl::OnPostInit, this);
    wxPostEvent(this, wxPostInitEvent());
}

void CAnimationSelectorControl::OnPostInit(wxPostInitEvent&)
{
    wxBusyCursor busy;
    // One repaint for all the cells, once they are laid out.
    Freeze();
    for (int index = 0;; ++index) {
        const SAnimationSettingInfo* entry = BuildAnimationCatalog(index);
        if (!entry)
            break;
        if (entry->group == m_group && entry->minPlayerCode <= m_targetPlayerCode)
            m_cells.push_back(new CAnimationButton(this, m_dialog, entry));
    }
    m_filled = true;
    LayoutCells();
    Thaw();
}

void CAnimationSelectorControl::OnSize(wxSizeEvent& event)
{
    LayoutCells();
    event.Skip();
}

void CAnimationSelectorControl::LayoutCells()
{
    const int usable = GetSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) - kCellGap;
    const wxPoint origin = CalcScrolledPosition(wxPoint(kCellGap, kCellGap));
    for (int pass = 0; pass < 2; ++pass) {
        int x = origin.x;
        int y = origin.y;
        int rowHeight = 0;
        int bottom = 0;
        for (CAnimationButton* cell : m_cells) {
            const wxSize size = cell->GetSize();
            if (x + size.x > usable) {
                y += rowHeight + kCellGap;
                x = origin.x;
                rowHeight = 0;
            }
            if (pass == 1)
                cell->Move(x, y);
            rowHeight = std::max(rowHeight, size.y);
            bottom = std::max(bottom, y + size.y - origin.y);
            x += size.x + kCellGap;
        }
        if (pass == 0)
            SetVirtualSize(usable, bottom + wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this) + kCellGap);
    }
}

void CAnimationSelectorControl::StopAllPreviews()
{
    for (CAnimationButton* cell : m_cells)
        cell->GetPreview()->Stop();
}

// ---- CAnimationDialog

// clang-format off
wxBEGIN_EVENT_TABLE(CAnimationDialog, wxDialog)
    EVT_BUTTON(wxID_OK, CAnimationDialog::OnOk)
    EVT_BUTTON(wxID_BACKWARD, CAnimationDialog::OnBack)
    EVT_RADIOBOX(wxID_ANY, CAnimationDialog::OnRadio)
    EVT_UPDATE_UI(wxID_OK, CAnimationDialog::OnUpdateOk)
wxEND_EVENT_TABLE()
    // clang-format on

    wxSize CAnimationDialog::ReadDialogSize()
{
    wxConfigBase* config = wxConfigBase::Get();
    long width = kDefaultWidth;
    long height = kDefaultHeight;
    if (config) {
        width = config->ReadLong(kPrefsWidthKey, kDefaultWidth);
        height = config->ReadLong(kPrefsHeightKey, kDefaultHeight);
    }
    const wxSize screen = wxGetDisplaySize();
    width = std::max<long>(std::min<long>(width, screen.x), kMinimumWidth);
    height = std::max<long>(std::min<long>(height, screen.y), kMinimumHeight);
    return wxSize(static_cast<int>(width), static_cast<int>(height));
}

CAnimationDialog::CAnimationDialog(wxWindow* parent, int group, int targetPlayerCode)
    : m_targetPlayerCode(targetPlayerCode)
{
    Create(parent, wxID_ANY, UiStrings::kTitleSelectAnimation, wxDefaultPosition, ReadDialogSize(),
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog");
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* selector = new CAnimationSelectorControl(this, group, targetPlayerCode);
    m_selector = selector;
    row->Add(selector, 1, wxEXPAND);
    row->AddSpacer(kSpacer);
    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 0, wxEXPAND);
    row->AddSpacer(kSpacer);
    column->AddSpacer(kSpacer);
    auto* previewBox = new wxStaticBoxSizer(wxHORIZONTAL, this, UiStrings::kAnimationPreview);
    m_preview = new wxAnimationCtrl(previewBox->GetStaticBox(), wxID_ANY, wxNullAnimation, wxDefaultPosition,
                                    wxDefaultSize, wxAC_DEFAULT_STYLE, "animationctrl");
    if (LoadGif(*m_preview, GetEffectThumbnailFolderFile(kAnimationNoChoicePreview)))
        m_preview->Play();
    previewBox->Add(m_preview);
    column->Add(previewBox);
    column->AddSpacer(kSpacer);
    m_options = new wxBoxSizer(wxHORIZONTAL);
    column->Add(m_options, 1, wxEXPAND);

    main->Add(row, 1, wxEXPAND);
    main->AddSpacer(kSpacer);
    main->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
              wxEXPAND);
    main->AddSpacer(kSpacer);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, wxID_BACKWARD, wxGetTranslation("< &Back"), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "button"),
                 0, wxRIGHT, kSpacer);
    buttons->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL));
    main->Add(buttons, 0, wxALIGN_RIGHT | wxRIGHT, kSpacer);
    main->AddSpacer(kSpacer);
    SetSizer(main);
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(false);
    SetMinSize(wxSize(kMinimumWidth, kMinimumHeight));
    BuildOptions();
    Layout();
    CentreOnParent();
}

wxWindow* CAnimationDialog::GetSelectorWindow() const
{
    return dynamic_cast<wxWindow*>(m_selector);
}

void CAnimationDialog::SelectCell(IAnimationItem* cell)
{
    if (cell == m_selected)
        return;
    IAnimationItem* previous = m_selected;
    m_selected = cell;
    if (previous)
        previous->RefreshCell();
    if (cell)
        cell->RefreshCell();
    ReloadPreview();
    BuildOptions();
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(m_selected != nullptr);
}

void CAnimationDialog::BuildOptions()
{
    m_options->Clear(true);
    m_choice = 0;
    const SAnimationSettingInfo* entry = GetEntry();
    const wxArrayString choices = entry ? GetAnimationOptionChoices(entry->optionSet) : wxArrayString();
    if (!choices.empty()) {
        auto* box = new wxRadioBox(this, wxID_ANY, UiStrings::kAnimationProperties, wxDefaultPosition, wxDefaultSize,
                                   choices, 1, wxRA_SPECIFY_COLS, wxGenericValidator(&m_choice), "radioBox");
        const int preselected = entry->defaultOption >= 0 && entry->defaultOption < static_cast<int>(choices.size())
                                    ? entry->defaultOption
                                    : 0;
        box->SetSelection(preselected);
        m_choice = preselected;
        m_options->Add(box, 1, wxEXPAND);
    }
    ReloadPreview();
    Layout();
}

void CAnimationDialog::ReloadPreview()
{
    const SAnimationSettingInfo* entry = GetEntry();
    if (!entry)
        return;
    if (LoadGif(*m_preview, GetAnimationVariantPreviewPath(*entry, m_choice)))
        m_preview->Play();
    else
        m_preview->SetAnimation(wxNullAnimation);
    Layout();
}

void CAnimationDialog::OnRadio(wxCommandEvent&)
{
    TransferDataFromWindow();
    ReloadPreview();
}

void CAnimationDialog::OnUpdateOk(wxUpdateUIEvent& event)
{
    event.Enable(m_selected != nullptr);
}

void CAnimationDialog::RunOk()
{
    if (!IsModal() || !Validate() || !TransferDataFromWindow())
        return;
    EndModal(wxID_OK);
}

void CAnimationDialog::OnOk(wxCommandEvent&)
{
    RunOk();
}

void CAnimationDialog::OnBack(wxCommandEvent&)
{
    if (!Validate() || !TransferDataFromWindow())
        return;
    EndModal(wxID_BACKWARD);
}

void CAnimationDialog::EndModal(int result)
{
    if (wxConfigBase* config = wxConfigBase::Get()) {
        const wxSize size = GetSize();
        config->Write(kPrefsWidthKey, static_cast<long>(size.x));
        config->Write(kPrefsHeightKey, static_cast<long>(size.y));
    }
    m_selector->StopAllPreviews();
    wxDialog::EndModal(result);
}
