#include "view/MainViewPanel.h"

#include "view/DrawToolSizer.h"
#include "view/BitmapButtons.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/EmbeddedImages.h"
#include "foundation/base/UiStrings.h"

#include <wx/sizer.h>

#include <algorithm>
#include <map>

namespace
{
constexpr int kSpacer = 8;
// The step of the tool column's scroll arrows and wheel, about half a button.
constexpr int kToolScrollLine = 12;
constexpr int kFirstToolId = ID_TOOL_SELECT;
constexpr int kLastToolId = ID_TOOL_STAR;

// The Draw Repeat toggle's members of its indexed picture.
enum EDrawRepeatImage : unsigned
{
    kRepeatNormal = 0,
    kRepeatHover = 1,
    kRepeatPressed = 2,
    kRepeatCheckedNormal = 3,
    kRepeatCheckedHover = 4,
    kRepeatCheckedPressed = 5,
};

struct SToolRow
{
    int id;
    SButtonImageSet images;
    const wxString& toolTip;
    const wxString& helpText;
};

// The tools after Select, 8349 to 8360.
const SToolRow* FindToolRow(int id)
{
    static const SToolRow rows[] = {
        {8349, QZ_BUTTON_IMAGE_SET(ToolTextButton), UiStrings::kToolText, UiStrings::kUndoNewTexts},
        {8350, QZ_BUTTON_IMAGE_SET(ToolRectangleButton), UiStrings::kToolRectangle, UiStrings::kUndoNewRectangle},
        {8351, QZ_BUTTON_IMAGE_SET(ToolCircleButton), UiStrings::kToolCircle, UiStrings::kUndoNewCircle},
        {8352, QZ_BUTTON_IMAGE_SET(ToolPencilButton), UiStrings::kToolPencil, UiStrings::kUndoNewPencil},
        {8353, QZ_BUTTON_IMAGE_SET(ToolLineButton), UiStrings::kToolLine, UiStrings::kUndoNewLine},
        {8354, QZ_BUTTON_IMAGE_SET(ToolPenButton), UiStrings::kToolPen, UiStrings::kUndoNewPen},
        {8355, QZ_BUTTON_IMAGE_SET(ToolDirectSelectButton), UiStrings::kToolDirectSelect,
         UiStrings::kToolDirectSelectionTool},
        {8356, QZ_BUTTON_IMAGE_SET(ToolConvertAnchorPointButton), UiStrings::kToolConvertAnchorPoint,
         UiStrings::kToolConvertAnchorPoint2},
        {8357, QZ_BUTTON_IMAGE_SET(ToolPaintBucketButton), UiStrings::kToolPaintBucket,
         UiStrings::kToolPanelPaintBucket},
        {8358, QZ_BUTTON_IMAGE_SET(ToolEyedropperButton), UiStrings::kToolEyedropper, UiStrings::kToolPanelEyeDropper},
        {8359, QZ_BUTTON_IMAGE_SET(ToolPolygonButton), UiStrings::kToolPolygon, UiStrings::kUndoNewPolygon},
        {8360, QZ_BUTTON_IMAGE_SET(ToolStarButton), UiStrings::kToolStar, UiStrings::kUndoNewStar},
    };
    for (const SToolRow& row : rows)
        if (row.id == id)
            return &row;
    return nullptr;
}

SToolButtonSpec MakeSpec(int id, const SButtonImageSet& images, const wxString& toolTip, const wxString& helpText)
{
    return SToolButtonSpec{id, images.normal(), images.pressed(), images.disabled(), images.hover(), toolTip, helpText};
}

// The stage row may be shorter than the column of tools: the panel asks for
// no more height than this and cuts its tools off instead, so that a small
// window leaves the stage and the panes above and below it room.
constexpr int kLeastPanelHeight = 64;

void AddSpacer(wxSizer* sizer)
{
    sizer->Add(kSpacer, kSpacer, 0, 0);
}
}  // namespace

const SToolButtonSpec& GetDrawingToolButtonSpec(int id)
{
    const SToolRow* row = FindToolRow(id);
    if (!row) {
        // The first id asked for names the Select spec for the rest of the run.
        static const SToolButtonSpec select =
            MakeSpec(id, QZ_BUTTON_IMAGE_SET(ToolSelectButton), UiStrings::kToolSelect, UiStrings::kToolSelectionTool);
        return select;
    }
    static std::map<int, SToolButtonSpec> specs;
    auto found = specs.find(id);
    if (found == specs.end())
        found = specs.emplace(id, MakeSpec(row->id, row->images, row->toolTip, row->helpText)).first;
    return found->second;
}

CMyBitmapButton* AddToolButton(const SToolButtonSpec& spec, wxSizer* sizer, wxWindow* owner, wxWindow* panel,
                               int sizerFlags)
{
    return NToolPanelCreator::AddBitmapButton(sizer, owner, panel, spec.commandId, sizerFlags, spec.normal,
                                              spec.pressed, spec.disabled, spec.hover, spec.toolTip, spec.helpText);
}

CMyBitmapButton* AddToolButtonById(int id, wxSizer* sizer, wxWindow* owner, wxWindow* panel, int sizerFlags)
{
    return AddToolButton(GetDrawingToolButtonSpec(id), sizer, owner, panel, sizerFlags);
}

CMainViewPanel::CMainViewPanel(wxWindow* parent, wxWindow* owner, const wxString& name)
    : CMyPanel(owner, parent, new wxBoxSizer(wxVERTICAL), wxTAB_TRAVERSAL | wxVSCROLL)
{
    for (const auto& type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                             wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                             wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &CMainViewPanel::OnScroll, this);
    SetName(name);
    wxSizer* sizer = GetMainSizer();
    sizer->Add(CreateDrawRepeatButton(owner, this), 0, wxTOP);
    AddSpacer(sizer);

    auto* tools = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(tools, 0, wxTOP);
    AddSpacer(tools);
    auto* left = new wxBoxSizer(wxVERTICAL);
    tools->Add(left, 0, wxLEFT);
    for (int id : {ID_TOOL_SELECT, 8350, 8359, 8353, 8354, 8356, 8358})
        AddToolButtonById(id, left, owner, this, 0);
    auto* right = new wxBoxSizer(wxVERTICAL);
    tools->Add(right, 0, wxRIGHT);
    for (int id : {8349, 8351, ID_TOOL_STAR, 8352, 8355, 8357})
        AddToolButtonById(id, right, owner, this, wxALIGN_RIGHT);
    AddSpacer(tools);

    AddSpacer(sizer);
    m_drawTools = new CDrawToolSizer(this);
    // A spacer at the option bar's right too, as after the tools: the
    // vertical scroll bar lies over it when it shows.
    sizer->Add(m_drawTools, 0, wxRIGHT, kSpacer);
    AddSpacer(sizer);

    NToolPanelCreator::AddBitmapButton(
        sizer, owner, this, ID_ADD_ITEM_FROM_FILE, wxTOP | wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL,
        QZ_BUTTON_IMAGE_SET(ToolAddItemButton), UiStrings::kButtonAddItem, UiStrings::kTipAddItem);
    LayoutStage(false);
    SetMinSize(wxSize(wxDefaultCoord, kLeastPanelHeight));
}

CSpecialCheckImageBitmapButton* CMainViewPanel::CreateDrawRepeatButton(wxWindow* owner, wxWindow* parent)
{
    const auto image = [](unsigned index) { return wxBitmap(GetToolDrawRepeatButtonImages(index)); };
    auto* button = new CSpecialCheckImageBitmapButton(owner, parent, image(kRepeatNormal));
    button->SetHoverBitmap(image(kRepeatHover));
    button->SetPressedBitmap(image(kRepeatPressed));
    button->SetDisabledBitmap(image(kRepeatNormal));
    button->SetCheckedBitmaps(image(kRepeatCheckedNormal), image(kRepeatCheckedHover), image(kRepeatCheckedPressed));
    button->SetToolTip(UiStrings::kDrawRepeat);
    button->SetHelpText(UiStrings::kDrawRepeat);
    return button;
}

void CMainViewPanel::LayoutStage(bool flag)
{
    if (flag == m_layoutFlag)
        return;
    GetMainSizer()->Fit(this);
    GetMainSizer()->Layout();
    m_layoutFlag = flag;
}

bool CMainViewPanel::Layout()
{
    // Squeezed below their least size the toolkit's buttons and lists cannot
    // be drawn; the panel scrolls instead, so that none is out of reach.
    wxSizer* sizer = GetMainSizer();
    const wxSize least = sizer->GetMinSize();
    const wxSize client = GetClientSize();
    const int hidden = std::max(0, least.y - client.y);
    m_scrolled = std::clamp(m_scrolled, 0, hidden);
    if (hidden > 0)
        SetScrollbar(wxVERTICAL, m_scrolled, client.y, least.y);
    else
        SetScrollbar(wxVERTICAL, 0, 0, 0);
    sizer->SetDimension(wxPoint(0, -m_scrolled), wxSize(std::max(client.x, least.x), std::max(client.y, least.y)));
    return true;
}

wxSize CMainViewPanel::DoGetBestSize() const
{
    // The toolkit would add the scroll bar's width while the bar shows: the
    // column would widen and move the stage beside it each time. The bar lies
    // over the spacer at the right of the rows instead.
    return GetMainSizer()->GetMinSize();
}

void CMainViewPanel::OnScroll(wxScrollWinEvent& event)
{
    if (event.GetOrientation() != wxVERTICAL)
        return;
    const int page = std::max(1, GetClientSize().y - kToolScrollLine);
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SCROLLWIN_TOP)
        m_scrolled = 0;
    else if (type == wxEVT_SCROLLWIN_BOTTOM)
        m_scrolled = GetMainSizer()->GetMinSize().y;
    else if (type == wxEVT_SCROLLWIN_LINEUP)
        m_scrolled -= kToolScrollLine;
    else if (type == wxEVT_SCROLLWIN_LINEDOWN)
        m_scrolled += kToolScrollLine;
    else if (type == wxEVT_SCROLLWIN_PAGEUP)
        m_scrolled -= page;
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        m_scrolled += page;
    else
        m_scrolled = event.GetPosition();
    Layout();
    Refresh();
}

void CMainViewPanel::UpdateWindowUI(long flags)
{
    CMyPanel::UpdateWindowUI(flags);
    wxUpdateUIEvent event(ID_EDITING_DOCUMENT);
    event.SetEventObject(this);
    const bool handled = GetEventHandler()->ProcessEvent(event);
    LayoutStage(handled && event.GetSetEnabled() && !event.GetEnabled());
}

static_assert(kLastToolId - kFirstToolId == 12, "thirteen drawing tools");
