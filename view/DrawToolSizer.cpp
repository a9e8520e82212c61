/*
 * Builds a vertical bar of option rows and switches the rows to suit the current tool. The
 * constructor makes the row sizers, fills them with controls, stacks them and records the widest
 * row, in that order, since each step uses what the one before it left. The controls are children
 * of the parent window, not members here, so readers and writers look them up by window id and
 * check their type. Choosing a tool turns its id into a bit mask of rows and only shows or hides
 * what exists, so a hidden control keeps its value.
 */
#include "view/DrawToolSizer.h"

#include "foundation/base/CommandIds.h"
#include "foundation/base/EmbeddedImages.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/SpinCtrl.h"

#include <wx/checkbox.h>
#include <wx/dc.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include <cstdlib>

namespace {

constexpr int kWidthItems = 10;
constexpr int kSpinWidth = 50;
constexpr int kSpacer = 3;
const wxColour kOddRowColour(240, 240, 250);
const wxColour kInitialFill(125, 158, 192);
const wxColour kInitialEdge(0, 0, 139);
constexpr int kPlainSolidKind = 0;

constexpr int kToolRectangle = 8350;
constexpr int kToolCircle = 8351;
constexpr int kToolPencil = 8352;
constexpr int kToolLine = 8353;
constexpr int kToolPen = 8354;
constexpr int kToolBucket = 8357;
constexpr int kToolEyedropper = 8358;
constexpr int kToolPolygon = 8359;

using EGroup = CDrawToolSizer::EGroup;

// The rows each tool shows, one bit per group.
constexpr unsigned Bit(EGroup group)
{
    return 1u << group;
}
// The enum positions are 0, 1 and 2, so the bits are 1, 2 and 4 and the mask is 7.
constexpr unsigned kShapeRows = Bit(EGroup::kEdgeWidth) | Bit(EGroup::kFillColour) | Bit(EGroup::kEdgeColour);

// The polygon, for example, gets 7 for the shape rows plus 1 << 7 for the vertices, 135 in all. An
// id with no case gets 0, which hides all the rows.
unsigned RowsOfTool(int toolId)
{
    switch (toolId) {
    case kToolRectangle:
    case kToolCircle:
        return kShapeRows;
    case kToolPencil:
    case kToolLine:
    case kToolPen:
        return Bit(EGroup::kFillColour) | Bit(EGroup::kLineWidth);
    case kToolBucket:
        // The bucket has a colour control of its own, so its colour is held apart from the fill
        // colour of the other tools.
        return Bit(EGroup::kBucketColour) | Bit(EGroup::kFillRange);
    case kToolEyedropper:
        return Bit(EGroup::kFillColour) | Bit(EGroup::kEdgeColour) | Bit(EGroup::kPickFill) | Bit(EGroup::kPickEdge);
    case kToolPolygon:
        return kShapeRows | Bit(EGroup::kVertices);
    case ID_TOOL_STAR:
        return kShapeRows | Bit(EGroup::kVertices) | Bit(EGroup::kConcave);
    default:
        return 0;
    }
}

void AddCentred(wxBoxSizer* row, wxWindow* window)
{
    row->Add(window, 0, wxALIGN_CENTER_VERTICAL);
}

void AddIcon(wxWindow* parent, wxBoxSizer* row, const wxImage& icon, const wxString& tip)
{
    auto* bitmap = new wxStaticBitmap(parent, wxID_ANY, wxBitmap(icon), wxDefaultPosition, wxDefaultSize, 0,
                                      "staticBitmap");
    if (!tip.empty())
        bitmap->SetToolTip(tip);
    AddCentred(row, bitmap);
}

void AddSpin(wxWindow* parent, wxBoxSizer* row, int id, int initial, int min, int max, const wxString& tip)
{
    auto* spin = new zowx::CZoSpinCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(kSpinWidth, -1),
                                       wxSP_ARROW_KEYS, min, max, initial, "CZoSpinCtrl");
    // Where the toolkit draws its up and down buttons beside the field (GTK
    // puts both side by side), the fixed width leaves no room for a digit:
    // widen the field to show the largest value whole beside the buttons.
    const int widest = spin->GetButtonPart()->GetBestSize().x + 1 +
                       spin->GetEditPart()->GetSizeFromText(wxString::Format("%d", max)).x;
    // With buttons 34 wide and a text field of 30, the sum is 34 + 1 + 30 = 65, so the control
    // grows from 50 to 65. A smaller sum keeps the fixed width.
    if (widest > kSpinWidth)
        spin->SetInitialSize(wxSize(widest, -1));
    spin->SetValue(initial);
    spin->SetToolTip(tip);
    AddCentred(row, spin);
}

void AddWidthList(wxWindow* parent, wxBoxSizer* row, int id, const wxString& tip)
{
    auto* list = new wxPenStyleComboBox(parent, id);
    list->SetToolTip(tip);
    AddCentred(row, list);
}

void AddCheck(wxWindow* parent, wxBoxSizer* row, int id)
{
    auto* check = new wxCheckBox(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                 "check");
    // Both boxes start ticked, so IsChecked answers true for them until something unticks them.
    check->SetValue(true);
    AddCentred(row, check);
}

} // namespace

// ---- The width list

wxPenStyleComboBox::wxPenStyleComboBox(wxWindow* parent, wxWindowID id)
{
    // An item's index is its width less one, and OnDrawItem relies on that to choose the pen.
    // Changing the first item or the step means changing the pen width there too.
    wxArrayString items;
    for (int i = 1; i <= kWidthItems; ++i)
        items.Add(wxString::Format("%d", i));
    Create(parent, id, "1", wxDefaultPosition, wxSize(50, 22), items, wxCB_READONLY, wxDefaultValidator,
           "comboBox");
    // The size can be asked for only once Create has made the control. The button is then cut by 2
    // in width and 6 in height and kept at the right edge.
    const wxSize button = GetButtonSize();
    SetButtonPosition(button.x - 2, button.y - 6, wxRIGHT, 2);
    SetValue("1");
}

void wxPenStyleComboBox::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    // With nothing selected there is no width to draw, and index -1 would give a pen of width 0.
    if (item == wxNOT_FOUND)
        return;
    wxRect r = rect;
    r.Deflate(3);
    r.height -= 2;
    dc.SetPen(wxPen(dc.GetTextForeground(), item + 1, wxPENSTYLE_SOLID));
    // For a rectangle 22 high, r is 14 high after the trimming. The closed control draws at r.y +
    // 7, the middle, and a list row at r.y + 9, because 14 / 4 is cut to 3 before the
    // multiplication.
    const int y = (flags & wxODCB_PAINTING_CONTROL) ? r.y + r.height / 2 : r.y + r.height / 4 * 3;
    dc.DrawLine(r.x + 5, y, r.x + r.width - 5, y);
}

wxCoord wxPenStyleComboBox::OnMeasureItem(size_t) const
{
    return 22;
}

wxCoord wxPenStyleComboBox::OnMeasureItemWidth(size_t) const
{
    return 8;
}

void wxPenStyleComboBox::OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    // Tints the second, fourth and further even-numbered rows, whose indexes are odd. The flags
    // matter: a selected row must keep its highlight, and the closed control may come with index
    // -1, whose lowest bit is set as well.
    if ((item & 1) && !(flags & (wxODCB_PAINTING_SELECTED | wxODCB_PAINTING_CONTROL))) {
        dc.SetBrush(wxBrush(kOddRowColour));
        dc.SetPen(wxPen(kOddRowColour, 1));
        dc.DrawRectangle(rect);
        return;
    }
    wxOwnerDrawnComboBox::OnDrawBackground(dc, rect, item, flags);
}

// ---- The bar

CDrawToolSizer::CDrawToolSizer(wxWindow* parent) : wxBoxSizer(wxVERTICAL), m_parent(parent)
{
    // FillGroups adds to these sizers, so they must exist first. They have no owner until Arrange
    // adds them to the inner sizer, which deletes them from then on.
    for (auto& group : m_groups)
        group = new wxBoxSizer(wxHORIZONTAL);
    FillGroups();
    Arrange();
    KeepWidthOfWidestRow();
    Fit(m_parent);
    Layout();
}

void CDrawToolSizer::FillGroups()
{
    wxWindow* p = m_parent;
    AddIcon(p, m_groups[kEdgeWidth], GetDrawToolColorOptionIcons(2), UiStrings::kCaptionEdgeWidth);
    AddWidthList(p, m_groups[kEdgeWidth], ID_OPT_EDGE_WIDTH, UiStrings::kCaptionEdgeWidth);
    AddIcon(p, m_groups[kFillColour], GetDrawToolColorOptionIcons(0), UiStrings::kCaptionFillColor);
    AddCentred(m_groups[kFillColour], CreateSolidColorPickerButton(kInitialFill, p, ID_OPT_FILL_COLOR));
    AddIcon(p, m_groups[kEdgeColour], GetDrawToolColorOptionIcons(1), UiStrings::kCaptionEdgeColor);
    AddCentred(m_groups[kEdgeColour], CreateSolidColorPickerButton(kInitialEdge, p, ID_OPT_EDGE_COLOR));
    CColorPickerButton* bucket = CreateSolidColorPickerButton(kInitialFill, p, ID_OPT_BUCKET_COLOR);
    bucket->SetKind(kPlainSolidKind, true);
    AddIcon(p, m_groups[kBucketColour], GetDrawToolColorOptionIcons(0), UiStrings::kCaptionFillColor);
    AddCentred(m_groups[kBucketColour], bucket);
    AddIcon(p, m_groups[kLineWidth], GetDrawToolColorOptionIcons(2), UiStrings::kCaptionLineWidth);
    AddWidthList(p, m_groups[kLineWidth], ID_OPT_LINE_WIDTH, UiStrings::kCaptionLineWidth);
    AddCheck(p, m_groups[kPickFill], ID_OPT_PICK_FILL);
    AddCheck(p, m_groups[kPickEdge], ID_OPT_PICK_EDGE);
    AddIcon(p, m_groups[kVertices], GetDrawToolShapeOptionIcons(0), UiStrings::kCaptionVertexCount);
    // The three numbers are the initial value, the minimum and the maximum: 5 vertices, from 3 to
    // 20.
    AddSpin(p, m_groups[kVertices], ID_OPT_VERTEX_COUNT, 5, 3, 20, UiStrings::kCaptionVertexCount);
    AddIcon(p, m_groups[kConcave], GetDrawToolShapeOptionIcons(2), UiStrings::kCaptionConcave);
    AddSpin(p, m_groups[kConcave], ID_OPT_CONCAVE, 50, 0, 99, UiStrings::kCaptionConcave);
    const wxString rangeTip = UiStrings::kCaptionFillRange + UiStrings::kCaptionRgb;
    AddIcon(p, m_groups[kFillRange], GetDrawToolShapeOptionIcons(1), rangeTip);
    AddSpin(p, m_groups[kFillRange], ID_OPT_FILL_RANGE, 8, 0, 254, rangeTip);
}

void CDrawToolSizer::Arrange()
{
    // Each check box stands directly above the colour it controls.
    auto* inner = new wxBoxSizer(wxVERTICAL);
    // kGroupCount is no row and no valid index into m_groups; here it marks a gap. The fill and
    // bucket colours need no gap between them, as no tool shows both. SetTool leaves the gaps
    // alone, so the seven of them take 21 pixels of height with any tool.
    const EGroup order[] = {kPickFill, kFillColour, kBucketColour, kGroupCount, kPickEdge,   kEdgeColour,
                            kGroupCount, kEdgeWidth, kGroupCount, kLineWidth, kGroupCount, kVertices,
                            kGroupCount, kConcave,  kGroupCount, kFillRange, kGroupCount};
    for (const EGroup group : order) {
        if (group == kGroupCount)
            inner->Add(kSpacer, kSpacer);
        else
            inner->Add(m_groups[group]);
    }
    Add(kSpacer, kSpacer);
    Add(inner, 0, wxEXPAND);
    Add(kSpacer, kSpacer);
}

// Only the width gets a minimum. The height stays free, so the bar still grows and shrinks with
// the rows shown.
void CDrawToolSizer::KeepWidthOfWidestRow()
{
    // Measured while every row shows. A bar as wide as only the rows of the
    // current tool would widen its column, and move the stage beside it,
    // each time a tool with wider rows is chosen.
    SetMinSize(wxSize(CalcMin().x, wxDefaultCoord));
}

SColorPickerValue CDrawToolSizer::GetColour(int id) const
{
    // An id that is not found, or that belongs to another kind of control, gives a default value
    // instead of failing.
    const auto* button = dynamic_cast<CColorPickerButton*>(m_parent->FindWindow(id));
    return button ? button->GetValue() : SColorPickerValue();
}

void CDrawToolSizer::SetColour(int id, SColorPickerValue value)
{
    if (auto* button = dynamic_cast<CColorPickerButton*>(m_parent->FindWindow(id)))
        button->SetValue(value, true);
}

bool CDrawToolSizer::IsChecked(int id) const
{
    const auto* check = dynamic_cast<wxCheckBox*>(m_parent->FindWindow(id));
    return check && check->GetValue();
}

// The control's type decides how its number is read. An unknown id gives 0, which a caller cannot
// tell from a real 0, such as the lowest fill range.
double CDrawToolSizer::GetNumber(int id) const
{
    wxWindow* window = m_parent->FindWindow(id);
    if (const auto* spin = dynamic_cast<zowx::CZoSpinCtrl*>(window))
        return spin->GetValue();
    // Reads the leading number and ignores the rest: "12abc" gives 12, and text without a number
    // gives 0.
    if (const auto* text = dynamic_cast<wxTextCtrl*>(window))
        return std::strtod(text->GetValue().utf8_string().c_str(), nullptr);
    if (const auto* list = dynamic_cast<wxPenStyleComboBox*>(window)) {
        long value = 0;
        // Falls back to 1, the thinnest line, when the text is not a whole number.
        return list->GetValue().ToLong(&value, 10) ? static_cast<double>(value) : 1.0;
    }
    return 0;
}

// Going from rectangle to polygon changes the mask from 7 to 135, so only the vertices row is
// switched and the answer is true. Rectangle to circle keeps 7, so nothing is laid out again and
// the answer is false.
bool CDrawToolSizer::SetTool(int toolId)
{
    const unsigned rows = RowsOfTool(toolId);
    bool changed = false;
    for (int group = 0; group < kGroupCount; ++group) {
        const bool show = (rows & Bit(static_cast<EGroup>(group))) != 0;
        // The rows sit inside the inner sizer, not directly in this one, so both the search here
        // and Show below must be recursive to reach them.
        wxSizerItem* item = GetItem(m_groups[group], true);
        if (item && item->IsShown() != show) {
            Show(m_groups[group], show, true);
            changed = true;
        }
    }
    if (changed) {
        Fit(m_parent);
        Layout();
    }
    return changed;
}
