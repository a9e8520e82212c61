/*
 * Shows the properties that the selected model objects have in common as rows of controls, and
 * passes edits on to the model. SetTargets is the way in: it commits what is still open, works out
 * the common tags, rebuilds the rows only when their make-up has changed, and then refreshes the
 * values. A control's event is not handled on the spot but queued again as
 * EVT_PROPERTY_PENDING_COMMIT, because a commit may replace the very rows the event came from. For
 * the same reason replaced windows are retired first and deleted later. The m_active flag holds
 * back commits while SetTargets is at work. The rest is keyboard, wheel and scroll handling for a
 * pane whose contents may be larger than itself.
 */
#include "panes/PropertyCanvas.h"

#include "view/document/MovieSize.h"
#include "view/MainView.h"
#include "view/PropertyGlue.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/Format.h"
#include "foundation/base/ScreenAndColour.h"
#include "model/units/ZoUnits.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/Controls.h"
#include "foundation/widgets/DCGuards.h"
#include "foundation/widgets/SpinCtrl.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoPageOwner.h"
#include "model/items/ZoColor.h"
#include "model/items/ZoItemClasses.h"
#include "model/props/PropTag.h"
#include "panes/PropertyControls.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

// Carries a copy of a control's command event back to the pane, to be handled after the control
// has finished with the original.
wxDEFINE_EVENT(EVT_PROPERTY_PENDING_COMMIT, wxCommandEvent);

namespace
{

namespace U = UiStrings;

constexpr int kGridGapY = 7;
constexpr int kGridGapX = 2;
// The least width and height of the pane: room for a scroll bar's arrows and
// thumb beside the bar across.
constexpr int kLeastSide = 64;
// Its width also serves as the left margin of the colour and button rows.
const wxSize kEmptyCell(5, 5);
constexpr int kDefaultControlWidth = 70;
// The largest indent of a row that spans the grid; narrow panes reduce it step by step down to 0.
constexpr int kIndent = 25;
// How much narrower than its default a number's edit may be made to fit.
constexpr int kMaxEditShrink = 30;
// The narrowest width the rows are fitted to.
constexpr int kMinimumRowWidth = 120;
const wxSize kColourButtonSize(60, 20);
constexpr double kRadiansPerDegree = 0.017453292519943295;
// How far one notch of the wheel scrolls the pane: about a row.
constexpr int kWheelStepPixels = 30;
// Stands in for the wheel delta when an event reports none, so that OnMouseWheel does not divide
// by zero.
constexpr int kWheelNotch = 120;

// Tags that never get a row of their own.
const int kHiddenTags[] = {0x2011, 0x2012, 0x4010, 0x4011, 0x4012, 0x4016, 0x4018, 0x4100, 0x4101, 0x4102,
                           0x4103, 0x5001, 0x6100, 0x6101, 0x6102, 0x6190, 0x6191, 0x6192, 0x6210, 0x6380,
                           0x6500, 0x6600, 0x6601, 0x7010, 0x7011, 0x7021, 0x8030, 0x8080, 0x8081, 0x8800};
// The frame rows a drawing pad or a flip animation sets itself.
constexpr int kFirstFrameTag = 0x3000;
constexpr int kFrameCountTag = 0x3001;
// In a document root's rows, the movie size button follows directly after this tag.
constexpr int kPageHeightTag = 0x4001;
constexpr int ID_CHANGE_ANIMATION = 8345;

bool ContainsDocRoot(const std::set<std::shared_ptr<CZoObj>>& objects)
{
    return std::any_of(objects.begin(), objects.end(),
                       [](const auto& object) { return dynamic_cast<const CZoDocRoot*>(object.get()); });
}

// True for an empty set as well, so a caller has to rule that out first, as AddHeaderRows does.
// The same holds for AreAllPages.
bool AreAllItems(const std::set<std::shared_ptr<CZoObj>>& objects)
{
    return std::all_of(objects.begin(), objects.end(),
                       [](const auto& object) { return dynamic_cast<const CZoItem*>(object.get()); });
}

bool AreAllPages(const std::set<std::shared_ptr<CZoObj>>& objects)
{
    return std::all_of(objects.begin(), objects.end(),
                       [](const auto& object) { return dynamic_cast<const CZoPage*>(object.get()); });
}

// A gradient's two stops, or black and white when it has another number.
void ReadStops(const CZoColorGrad& gradient, SColorPickerValue& value)
{
    // The picker value holds exactly two colours, so other gradients are not read stop by stop. In
    // that case the alphas keep the values the caller's SColorPickerValue started with.
    if (gradient.GetStopCount() != 2) {
        value.colour1 = *wxBLACK;
        value.colour2 = *wxWHITE;
        return;
    }
    const auto one = zowx::MakeColourAndAlpha(static_cast<std::uint32_t>(gradient.GetStop(0)->GetInt(NPropId::kColor)));
    const auto two = zowx::MakeColourAndAlpha(static_cast<std::uint32_t>(gradient.GetStop(1)->GetInt(NPropId::kColor)));
    value.colour1 = one.first;
    value.alpha1 = static_cast<std::uint8_t>(one.second);
    value.colour2 = two.first;
    value.alpha2 = static_cast<std::uint8_t>(two.second);
}

// The picker value of a model colour.
SColorPickerValue ValueOfColour(const CZoColorBase* colour)
{
    // The gradient classes are tested before the plain branch, which takes any colour that is not
    // null and would otherwise swallow them. A null colour returns the default value untouched.
    SColorPickerValue value;
    if (const auto* linear = dynamic_cast<const CZoColorGradL*>(colour)) {
        value.kind = kColorPickerLinear;
        // The model keeps the rotation in degrees and the picker takes radians: 90 becomes about
        // 1.571.
        value.angle = static_cast<float>(linear->GetDouble(NPropId::kRotation) * kRadiansPerDegree);
        ReadStops(*linear, value);
    } else if (const auto* circular = dynamic_cast<const CZoColorGradC*>(colour)) {
        value.kind = kColorPickerConcentric;
        ReadStops(*circular, value);
    } else if (colour) {
        value.kind = kColorPickerSolid;
        const auto solid = zowx::MakeColourAndAlpha(static_cast<std::uint32_t>(colour->GetInt(NPropId::kColor)));
        value.colour1 = solid.first;
        value.alpha1 = static_cast<std::uint8_t>(solid.second);
    }
    return value;
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CPropertyCanvas, wxScrolledWindow)
    EVT_COMMAND(wxID_ANY, EVT_PROPERTY_PENDING_COMMIT, CPropertyCanvas::OnPostedCommit)
    EVT_BUTTON(ID_ADD_ANIMATION, CPropertyCanvas::OnForwardToView)
    EVT_UPDATE_UI(ID_ADD_ANIMATION, CPropertyCanvas::OnUpdateForwardToView)
    EVT_CHECKBOX(wxID_ANY, CPropertyCanvas::OnControlCommand)
    EVT_COMBOBOX(wxID_ANY, CPropertyCanvas::OnControlCommand)
    EVT_BUTTON(CPropertyCanvas::kEditTextId, CPropertyCanvas::OnEditText)
    EVT_BUTTON(CPropertyCanvas::kEditDynamicTextId, CPropertyCanvas::OnEditDynamicText)
    EVT_BUTTON(ID_ITEM_ACTION, CPropertyCanvas::OnItemActions)
    EVT_BUTTON(ID_PAGE_ACTION, CPropertyCanvas::OnPageActions)
    EVT_BUTTON(ID_CHANGE_ANIMATION, CPropertyCanvas::OnChangeAnimation)
    EVT_UPDATE_UI(ID_CHANGE_ANIMATION, CPropertyCanvas::OnUpdateChangeAnimation)
    EVT_TEXT_ENTER(wxID_ANY, CPropertyCanvas::OnControlCommand)
    EVT_BUTTON(CPropertyCanvas::kChangeMovieSizeId, CPropertyCanvas::OnChangeMovieSize)
    EVT_SIZE(CPropertyCanvas::OnSize)
    EVT_CHAR_HOOK(CPropertyCanvas::OnCharHook)
    EVT_MOUSEWHEEL(CPropertyCanvas::OnMouseWheel)
wxEND_EVENT_TABLE()
    // clang-format on

    CPropertyCanvas::CPropertyCanvas(wxWindow* parent)
    : wxScrolledWindow(parent, kWindowId, wxDefaultPosition, wxSize(kInitialWidth, -1),
                       wxVSCROLL | wxHSCROLL | wxTAB_TRAVERSAL, "canvas")
{
    // Bound without an id, so the header's colour buttons and those in property rows all arrive at
    // one handler, which tells them apart by id.
    Bind(EVT_BUTTON_COLOR_PICKER, &CPropertyCanvas::OnColourPicked, this);
    m_grid = new wxGridBagSizer(kGridGapY, kGridGapX);
    m_grid->SetEmptyCellSize(kEmptyCell);
    SetSizer(m_grid);
    // One scroll unit is one pixel. ScrollIntoView and OnMouseWheel add pixel distances directly
    // to GetViewStart and would be wrong at any other rate.
    SetScrollRate(1, 1);
    zowx::MakeComposited(this);
}

// Raises too small a size, including a negative one, to kLeastSide before the toolkit places the
// window: a request for 10 by 300 becomes 64 by 300.
void CPropertyCanvas::DoMoveWindow(int x, int y, int width, int height)
{
    wxScrolledWindow::DoMoveWindow(x, y, std::max(width, kLeastSide), std::max(height, kLeastSide));
}

CPropertyCanvas::~CPropertyCanvas()
{
    // Pushed focus handlers go before their windows.
    for (const auto& control : m_controlTags)
        if (dynamic_cast<CTextCtrlWithLengthLimit*>(control.first) || dynamic_cast<zowx::CZoSpinCtrl*>(control.first))
            control.first->PopEventHandler(true);
    // The holder is a frame without a parent, so it does not go with the pane's children and has
    // to be destroyed here.
    if (m_retiredHolder)
        m_retiredHolder->Destroy();
}

// A view source that has been set takes precedence, even if it returns null. Otherwise the view
// comes from the document frame around the pane; in any other frame the result is null, which
// callers must check.
CMainView* CPropertyCanvas::GetView() const
{
    if (m_viewSource)
        return m_viewSource();
    auto* frame = dynamic_cast<wxDocChildFrame*>(wxGetTopLevelParent(const_cast<CPropertyCanvas*>(this)));
    return frame ? dynamic_cast<CMainView*>(frame->GetView()) : nullptr;
}

// Hidden tags are left out only when rows are made. They stay in m_shownTags, so a change in them
// still counts as a change in SetTargets.
bool CPropertyCanvas::IsTagShown(int tag)
{
    return std::find(std::begin(kHiddenTags), std::end(kHiddenTags), tag) == std::end(kHiddenTags);
}

// One target that refuses editing makes the row read-only for the whole selection. The two frame
// tags also depend on what the view is editing, whatever the targets themselves allow.
bool CPropertyCanvas::IsTagReadOnly(int tag) const
{
    if (m_targets)
        for (const auto& target : *m_targets)
            if (!(target->GetTagAccess(tag) & NTagAccess::kEditable))
                return true;
    if (tag == kFirstFrameTag || tag == kFrameCountTag) {
        const CMainView* view = GetView();
        const int kind = view ? view->GetEditTargetKind() : NEditTargetKind::kNone;
        return kind == NEditTargetKind::kDrawingPad || kind == NEditTargetKind::kFlipAnimation;
    }
    return false;
}

// No value means that the owner is not of the drawing pad class at all, which is different from a
// false flag.
std::optional<bool> CPropertyCanvas::GetDrawingPadFlag() const
{
    if (const auto* pad = dynamic_cast<const CZoDrawingPad*>(m_owner.get()))
        return pad->IsDrawingPad();
    return std::nullopt;
}

// ---- Targets and rows ---------------------------------------------------------------

void CPropertyCanvas::SetTargets(const std::set<std::shared_ptr<CZoObj>>& objects)
{
    // Has to run while m_targets still names the old selection; after the next line a late edit
    // would go to the new objects.
    CommitAllControls();
    m_targets = std::make_shared<Targets>(objects);
    CMainView* view = GetView();
    bool rebuild = false;
    m_owner.reset();
    // Without a view the level is -1, which matches no case and leaves the owner empty.
    switch (view ? view->GetSelectionModel().GetLevel() : -1) {
    case NSelectionLevel::kLibrary:
        m_owner = view->GetDocRoot();
        rebuild = view->GetDocRoot() && view->GetDocRoot()->IsLoadedFromArchive();
        break;
    case NSelectionLevel::kPages:
        m_owner = view->GetCurrentPageOwner();
        break;
    case NSelectionLevel::kRows:
        m_owner = view->GetCurrentPage();
        break;
    default:
        break;
    }
    // From here until the values are in place, OnPostedCommit and OnColourPicked ignore events, so
    // filling the controls is not taken for an edit by the user.
    m_active = false;
    const int count = static_cast<int>(objects.size());
    // The header depends on the number of targets, not only on their tags. Going from one text
    // item to two keeps the tags the same, but the Edit button has to go.
    rebuild = rebuild || count != m_targetCount;
    m_targetCount = count;

    // Keeps only the tags that every target offers. The first target supplies the starting set and
    // each further one narrows it: {1, 2, 3} and then {2, 3, 5} leave {2, 3}. No targets leave no
    // tags.
    std::set<int> tags;
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        CZoObjTypes::TagIdSet ids;
        (*it)->GetEditableTags(ids);
        std::set<int> own(ids.begin(), ids.end());
        if (it == objects.begin()) {
            tags = own;
        } else {
            std::set<int> common;
            std::set_intersection(tags.begin(), tags.end(), own.begin(), own.end(),
                                  std::inserter(common, common.end()));
            tags.swap(common);
        }
    }
    const CZoObj* first = objects.empty() ? nullptr : objects.begin()->get();
    const bool pen = dynamic_cast<const CZoPenItem*>(first) || dynamic_cast<const CZoPencilItem*>(first);
    // These comparisons are against what the last build recorded. If all agree, the existing
    // windows are kept, which spares the user a rebuild on each change of selection.
    const bool same =
        tags == m_shownTags && pen == m_singlePen && !HaveUnitsChanged() && CommonMoveKind() == m_commonMoveKind;
    if (rebuild || !same || m_buildCount == 0) {
        m_shownTags = tags;
        m_singlePen = pen;
        BuildRows();
        m_commonMoveKind = CommonMoveKind();
    }
    // Needed even when the rows were kept, since other objects with the same tags can have other
    // values.
    RefreshValues();
    m_active = true;
}

// Gives the move kind only if every target is a move unit and all are of one kind. An empty
// selection, a different sort of object or two unlike kinds give no value.
std::optional<int> CPropertyCanvas::CommonMoveKind() const
{
    if (!m_targets || m_targets->empty())
        return std::nullopt;
    std::optional<int> kind;
    for (const auto& target : *m_targets) {
        if (!dynamic_cast<const CZoMoveUnit*>(target.get()))
            return std::nullopt;
        const int own = target->GetInt(NPropId::kMoveKind);
        if (kind && *kind != own)
            return std::nullopt;
        kind = own;
    }
    return kind;
}

// Compares the units, in order, with the names that AddAnimationSection stored, so renaming,
// adding or swapping units all lead to a rebuild.
bool CPropertyCanvas::HaveUnitsChanged() const
{
    const auto* item =
        m_targets && m_targets->size() == 1 ? dynamic_cast<const CZoGeometryItem*>(m_targets->begin()->get()) : nullptr;
    // Any other selection has no animation section, so stored names mean that the rows on show
    // still include one.
    if (!item)
        return !m_unitNames.empty();
    const auto units = item->GetUnits(false);
    if (units->size() != m_unitNames.size())
        return true;
    for (size_t i = 0; i < units->size(); ++i) {
        const auto* unit = dynamic_cast<const IZoAnimationUnitType*>((*units)[i].get());
        if (!unit || unit->GetUnitName() != m_unitNames[i])
            return true;
    }
    return false;
}

wxWindow* CPropertyCanvas::FindRowWindow(int id) const
{
    // A retired window keeps its id, and a new row may carry the same one. Passing over retired
    // windows makes sure the current row is found.
    for (wxWindow* child : GetChildren()) {
        if (IsRetired(child))
            continue;
        if (child->GetId() == id)
            return child;
        // The Animation section's buttons are its box's children.
        if (dynamic_cast<wxStaticBox*>(child))
            for (wxWindow* inner : child->GetChildren())
                if (inner->GetId() == id && !IsRetired(inner))
                    return inner;
    }
    return nullptr;
}

// The application's deletion list is the only record of retirement. Without an application object
// nothing is ever waiting, because RetireWindow then destroys at once.
bool CPropertyCanvas::IsRetired(const wxWindow* window) const
{
    return wxTheApp && wxTheApp->IsScheduledForDestruction(const_cast<wxWindow*>(window));
}

// While replaced rows wait in the holder, a focus change may come from the rebuild and not from
// the user, so it must not move the view.
bool CPropertyCanvas::ShouldScrollToChildOnFocus(wxWindow* child)
{
    if (m_retiredHolder && !m_retiredHolder->GetChildren().empty())
        return false;
    return wxScrolledWindow::ShouldScrollToChildOnFocus(child);
}

// Hides the window and deletes it once the events are over. Till then it
// waits in a hidden window of its own: left in the pane, it would be moved
// with the pane's scrolling, and GTK refuses to place a hidden window.
void CPropertyCanvas::RetireWindow(wxWindow* window)
{
    window->Hide();
    if (!wxTheApp) {
        window->Destroy();
        return;
    }
    // Made on first use, kept for later rebuilds and never shown.
    if (!m_retiredHolder)
        m_retiredHolder = new wxFrame(nullptr, wxID_ANY, wxString());
    window->Reparent(m_retiredHolder);
    wxTheApp->ScheduleForDestruction(window);
}

void CPropertyCanvas::RetireRows()
{
    // A commit may rebuild the rows from inside an event of one of them, so
    // the old windows are hidden now and deleted when the events are over.
    for (const auto& control : m_controlTags)
        if (dynamic_cast<CTextCtrlWithLengthLimit*>(control.first) || dynamic_cast<zowx::CZoSpinCtrl*>(control.first))
            control.first->PopEventHandler(true);
    // The keys are pointers to windows that are about to go, so none may be left for a later
    // lookup or for the destructor, which would pop the handlers a second time.
    m_controlTags.clear();
    m_shownValues.clear();
    // A copy, because RetireWindow moves each window to another parent and so changes the live
    // list during the loop.
    const wxWindowList children = GetChildren();
    for (wxWindow* child : children) {
        // Scroll bars among the children belong to the scrolled window itself and must outlive the
        // rows.
        if (IsRetired(child) || dynamic_cast<wxScrollBar*>(child))
            continue;
        // The animation section's sizer hands its box's windows to the pane
        // when it goes (below), so they go with the box: else they would
        // stay shown at the pane's top, over the new rows.
        if (dynamic_cast<wxStaticBox*>(child)) {
            const wxWindowList inners = child->GetChildren();
            for (wxWindow* inner : inners)
                RetireWindow(inner);
        }
        RetireWindow(child);
    }
    // Drops the sizer's items but not their windows, which are already on the deletion list and
    // must not be deleted twice.
    m_grid->Clear(false);
}

// Replaces all rows with new ones for the current targets. The order matters: the old windows are
// retired before their sizer is deleted, and the row counter and unit names start again before
// anything is added. Values are not filled in here; SetTargets does that afterwards.
void CPropertyCanvas::BuildRows()
{
    // Holds back painting until the function ends, so the half-built pane is not seen.
    zowx::CFreezeAndThaw freeze(this);
    ++m_buildCount;
    RetireRows();
    m_grid = new wxGridBagSizer(kGridGapY, kGridGapX);
    m_grid->SetEmptyCellSize(kEmptyCell);
    // The second argument deletes the old grid along with its nested sizers.
    SetSizer(m_grid, true);
    m_row = 0;
    // AddAnimationSection appends to this list, so names from the previous build have to be
    // cleared first.
    m_unitNames.clear();
    if (m_targets)
        AddHeaderRows();
    for (int tag : m_shownTags) {
        if (!IsTagShown(tag))
            continue;
        AddPropertyRow(tag, IsTagReadOnly(tag));
        if (tag == kPageHeightTag && m_targets && ContainsDocRoot(*m_targets))
            AddButtonRow(U::kMenuChangeMovieSize, U::kHelpChangeMovieSize, kChangeMovieSizeId);
    }
    const bool single = m_targets && m_targets->size() == 1;
    if (single && dynamic_cast<const CZoGeometryItem*>(m_targets->begin()->get()))
        AddAnimationSection();
    if (HasSingleAnimationTarget())
        AddButtonRow(U::kMenuChangeAnimation, U::kHelpChangeAnimation, ID_CHANGE_ANIMATION);
    AddStaticTextRow(wxID_ANY, wxString());

    // The second column takes the width the captions leave; a row that
    // still cannot fit makes the pane scroll sideways.
    m_grid->AddGrowableCol(1);
    SetVirtualSize(GetRowWidth(), GetVirtualSize().y);
    FitInside();
    Layout();
}

void CPropertyCanvas::AddHeaderRows()
{
    AddStaticTextRow(kSelectionLineId, wxString());
    const Targets& targets = *m_targets;
    if (targets.size() == 1) {
        const CZoObj* target = targets.begin()->get();
        if (dynamic_cast<const CZoTextItem*>(target))
            AddButtonRow(U::kMenuEdit, U::kHelpEditText, kEditTextId);
        else if (dynamic_cast<const CZoDynamicTextItem*>(target))
            AddButtonRow(U::kMenuEdit, U::kHelpEditItem, kEditDynamicTextId);
        else if (const auto* unit = dynamic_cast<const IZoAnimationUnitType*>(target))
            AddStaticTextRow(kUnitNameId, wxString::Format(U::kMenuSubEntryFormat, unit->GetUnitName()));
    }
    // The two tests below are true for an empty set, which would otherwise get an item actions
    // button.
    if (!targets.empty()) {
        if (AreAllItems(targets))
            AddButtonRow(U::kMenuItemActionSettings, U::kHelpItemActionSettings, ID_ITEM_ACTION);
        else if (AreAllPages(targets))
            AddButtonRow(U::kMenuPageActionSettings, U::kHelpPageActionSettings, ID_PAGE_ACTION);
    }
    AddColourRows();
}

// Returns one picker value for each colour place the targets share, or nothing if they cannot be
// edited together: a target without colours, a mask, or unequal colour counts.
std::vector<SColorPickerValue> CPropertyCanvas::CollectColours() const
{
    std::vector<const CZoColorOwner*> owners;
    // -1 means that no target has been read yet, so the first one sets the count and the others
    // have to match it.
    int count = -1;
    for (const auto& target : *m_targets) {
        const auto* owner = dynamic_cast<const CZoColorOwner*>(target.get());
        const auto* item = dynamic_cast<const CZoItem*>(target.get());
        if (!owner || (item && item->IsMask()))
            return {};
        if (count >= 0 && owner->GetColorCount() != count)
            return {};
        count = owner->GetColorCount();
        owners.push_back(owner);
    }
    // Covers both an empty selection, where the count is still -1, and targets that hold no
    // colours.
    if (count <= 0)
        return {};
    std::vector<SColorPickerValue> values;
    for (int index = 0; index < count; ++index) {
        // Each place is judged separately: two items with the same fill but different edges show
        // the fill as it is and only the edge as mixed.
        const SColorPickerValue first = ValueOfColour(owners.front()->GetColor(index).get());
        SColorPickerValue common = first;
        for (size_t i = 1; i < owners.size(); ++i) {
            if (!(ValueOfColour(owners[i]->GetColor(index).get()) == first)) {
                // Differing colours: the crossed box of a value without colour.
                common = SColorPickerValue();
                common.kind = kColorPickerSolid;
                break;
            }
        }
        values.push_back(common);
    }
    return values;
}

// A single colour gets one row; with two, index 0 is the fill and index 1 the edge, the same
// numbers OnColourPicked passes to the view. Any other count gets no row.
void CPropertyCanvas::AddColourRows()
{
    const std::vector<SColorPickerValue> colours = CollectColours();
    if (colours.size() == 1) {
        AddColourRow(U::kMenuColor, kColourId, colours[0]);
    } else if (colours.size() == 2) {
        AddColourRow(U::kMenuFill, kFillId, colours[0]);
        AddColourRow(U::kMenuEdge, kEdgeId, colours[1]);
    }
}

void CPropertyCanvas::AddColourRow(const wxString& label, int id, const SColorPickerValue& value)
{
    auto* box = new wxBoxSizer(wxHORIZONTAL);
    box->AddSpacer(kEmptyCell.x);
    box->Add(new wxStaticText(this, wxID_ANY, label + " : ", wxDefaultPosition, wxDefaultSize, 0, "staticText"), 0,
             wxALIGN_CENTER_VERTICAL);
    auto* button = new CColorPickerButton(this, id, kColourButtonSize, "button");
    button->SetValue(value, true);
    box->Add(button, 0, wxALIGN_CENTER_VERTICAL);
    m_grid->Add(box, wxGBPosition(NextRow(), 0), wxGBSpan(1, 2));
}

int CPropertyCanvas::GetRowWidth() const
{
    // The rows are laid out for the width the pane shows beside its
    // vertical scroll bar.
    const int barWidth = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    // With a client width of 250 and a bar of 15 this gives 234. A client width of 100 would give
    // 84 and is raised to 120, so the pane scrolls sideways instead of squeezing the rows further.
    return std::max(kMinimumRowWidth, GetClientSize().x - barWidth - 1);
}

// The number of generators decides the layout: one is a control across the row, two are caption
// and control, three add a unit text after the control. Any other number makes no row.
void CPropertyCanvas::AddPropertyRow(int tag, bool readOnly)
{
    CtrlGeneratorList generators;
    CreatePropertyControl(generators, tag, readOnly);
    if (generators.empty() || generators.size() > 3)
        return;
    const int row = NextRow();
    if (generators.size() == 1) {
        wxWindow* control = CreateGeneratorWindow(*generators[0], this);
        if (!control)
            return;
        // A width of -1 means that the generator asks for none and the control keeps its own.
        if (GetGeneratorWidth(*generators[0]) != -1)
            control->SetMinSize(wxSize(GetGeneratorWidth(*generators[0]), -1));
        control->SetName(wxString::Format("%d", tag));
        auto* box = new wxBoxSizer(wxHORIZONTAL);
        // A long check box gives up its indent before it is cut.
        box->AddSpacer(std::clamp(GetRowWidth() - control->GetBestSize().x, 0, kIndent));
        box->Add(control, 0, wxALIGN_CENTER_VERTICAL);
        m_grid->Add(box, wxGBPosition(row, 0), wxGBSpan(1, 3));
        // This map ties the window to its tag; FindPropertyControl searches it, and the clean-up
        // finds pushed handlers through it.
        m_controlTags[control] = tag;
        RouteWheel(control);
        return;
    }
    wxWindow* caption = CreateGeneratorWindow(*generators[0], this);
    wxWindow* control = CreateGeneratorWindow(*generators[1], this);
    if (!control) {
        if (caption)
            m_grid->Add(caption, wxGBPosition(row, 0), wxDefaultSpan, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        return;
    }
    int width = GetGeneratorWidth(*generators[1]);
    if (width == -1) {
        width = kDefaultControlWidth;
        // The width is the edit's; the spin buttons come beside it.
        if (auto* spin = dynamic_cast<zowx::CZoSpinCtrl*>(control))
            width += spin->GetButtonPart()->GetBestSize().x;
        // A choice shows its longest entry whole.
        if (dynamic_cast<wxComboBox*>(control))
            width = std::max(width, control->GetBestSize().x);
    }
    control->SetMinSize(wxSize(width, control->GetBestSize().y));
    // The box goes into the grid with wxFIXED_MINSIZE, so the minimum size set above is what the
    // layout works with.
    control->SetSize(control->GetMinSize());
    m_controlTags[control] = tag;
    RouteWheel(control);
    auto* box = new wxBoxSizer(wxHORIZONTAL);
    box->Add(control, 1, wxALIGN_CENTER_VERTICAL);
    if (generators.size() == 3) {
        if (wxWindow* unit = CreateGeneratorWindow(*generators[2], this)) {
            box->AddSpacer(3);
            box->Add(unit, 0, wxALIGN_CENTER_VERTICAL);
        }
    }
    // A caption that leaves the control no room takes a line of its own,
    // and the control the whole line below it, indented as far as it fits.
    const int rowWidth = GetRowWidth();
    // With a row width of 234 and a control box of 100, the caption may take 234 - 100 - 2 - 25 =
    // 107. One of 108 moves to its own line.
    if (caption && caption->GetBestSize().x > rowWidth - box->GetMinSize().x - kGridGapX - kIndent) {
        m_grid->Add(caption, wxGBPosition(row, 0), wxGBSpan(1, 3), wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
        // A unit text too long for the line takes its width from the edit.
        const int over = box->GetMinSize().x - rowWidth;
        // Only number fields give way, and by kMaxEditShrink at most. From a width of 100, an
        // excess of 20 leaves 80, while an excess of 50 leaves 70 and the rest is reached by
        // scrolling sideways.
        if (over > 0 && dynamic_cast<zowx::CZoSpinCtrl*>(control)) {
            control->SetMinSize(wxSize(std::max(width - over, width - kMaxEditShrink), control->GetMinSize().y));
            control->SetSize(control->GetMinSize());
        }
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        // Measured again after the edit may have shrunk, so the indent uses only the room that is
        // really left.
        line->AddSpacer(std::clamp(rowWidth - box->GetMinSize().x, 0, kIndent));
        line->Add(box, 0, wxALIGN_CENTER_VERTICAL);
        // The caption already fills the first row, so the control takes a second row number.
        m_grid->Add(line, wxGBPosition(NextRow(), 0), wxGBSpan(1, 3), wxFIXED_MINSIZE | wxALIGN_CENTER_VERTICAL);
        return;
    }
    if (caption)
        m_grid->Add(caption, wxGBPosition(row, 0), wxDefaultSpan, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    // A text field without a unit takes the width the row leaves it.
    const bool grows = generators.size() == 2 && dynamic_cast<wxTextCtrl*>(control) != nullptr;
    m_grid->Add(box, wxGBPosition(row, 1), wxDefaultSpan,
                wxFIXED_MINSIZE | wxALIGN_CENTER_VERTICAL | (grows ? wxEXPAND : 0));
}

// The button has no handler of its own: the id is what links it to an entry in the event table, so
// a new id needs an entry there too.
void CPropertyCanvas::AddButtonRow(const wxString& label, const wxString& tip, int id)
{
    auto* box = new wxBoxSizer(wxHORIZONTAL);
    box->AddSpacer(kEmptyCell.x);
    auto* button = new wxButton(this, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    button->SetToolTip(tip);
    box->Add(button);
    m_grid->Add(box, wxGBPosition(NextRow(), 0), wxGBSpan(1, 2));
}

void CPropertyCanvas::AddStaticTextRow(int id, const wxString& text)
{
    auto* label = new wxStaticText(this, id, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    m_grid->Add(label, wxGBPosition(NextRow(), 0), wxGBSpan(1, 3));
}

// ---- Events -------------------------------------------------------------------------

void CPropertyCanvas::OnPostedCommit(wxCommandEvent& event)
{
    auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
    // Between queuing and arrival the rows may have been rebuilt, and a control that only waits
    // for deletion must not write to the new targets.
    if (m_active && window && !IsRetired(window))
        CommitControl(window);
}

void CPropertyCanvas::OnControlCommand(wxCommandEvent& event)
{
    // Committed once the control's own event is over.
    wxCommandEvent* pending = static_cast<wxCommandEvent*>(event.Clone());
    // The clone keeps the id and the event object, by which OnPostedCommit finds the control.
    // QueueEvent takes ownership of it, so it is not deleted here.
    pending->SetEventType(EVT_PROPERTY_PENDING_COMMIT);
    QueueEvent(pending);
}

void CPropertyCanvas::OnColourPicked(CButtonColorPickerEvent& event)
{
    CMainView* view = GetView();
    // The header's buttons stand for colours of the selected items and go to the view by index.
    // Any other colour button belongs to a property row and is committed like the other controls.
    switch (event.GetId()) {
    case kColourId:
    case kFillId:
        if (view && m_active)
            view->ChangeSelectedItemsColor(0, event.GetValue());
        break;
    case kEdgeId:
        if (view && m_active)
            view->ChangeSelectedItemsColor(1, event.GetValue());
        break;
    default:
        if (auto* window = wxDynamicCast(event.GetEventObject(), wxWindow); window && m_active)
            CommitControl(window);
        break;
    }
}

void CPropertyCanvas::OnForwardToView(wxCommandEvent& event)
{
    if (CMainView* view = GetView()) {
        // The button's command is sent on as a menu command with the same id, so the view needs
        // only one handler for both.
        wxCommandEvent command(wxEVT_MENU, event.GetId());
        view->ProcessEvent(command);
    }
}

void CPropertyCanvas::OnUpdateForwardToView(wxUpdateUIEvent& event)
{
    // A command the view does not handle stays disabled.
    CMainView* view = GetView();
    // The view gets the original update event, so whatever its handler sets applies directly to
    // the button.
    if (!view || !view->ProcessEvent(event))
        event.Enable(false);
}

void CPropertyCanvas::OnEditText(wxCommandEvent&)
{
    if (CMainView* view = GetView())
        view->EditTextItem();
}

void CPropertyCanvas::OnEditDynamicText(wxCommandEvent&)
{
    if (CMainView* view = GetView())
        view->EditDynamicTextItem();
}

void CPropertyCanvas::OnItemActions(wxCommandEvent&)
{
    constexpr int kSelectedItems = 2;
    if (CMainView* view = GetView())
        view->EditActions(kSelectedItems);
}

void CPropertyCanvas::OnPageActions(wxCommandEvent&)
{
    constexpr int kCurrentPage = 1;
    if (CMainView* view = GetView())
        view->EditActions(kCurrentPage);
}

// One test for three places: whether the button is made, whether it is enabled, and whether a
// click is acted on.
bool CPropertyCanvas::HasSingleAnimationTarget() const
{
    return m_targets && m_targets->size() == 1 && dynamic_cast<const IZoAnimationUnitType*>(m_targets->begin()->get());
}

void CPropertyCanvas::OnUpdateChangeAnimation(wxUpdateUIEvent& event)
{
    // The button stands for one selected animation, which it exchanges.
    event.Enable(HasSingleAnimationTarget() && GetView());
}

void CPropertyCanvas::OnChangeAnimation(wxCommandEvent&)
{
    if (CMainView* view = GetView(); view && HasSingleAnimationTarget())
        view->ShowAnimationDialog();
}

void CPropertyCanvas::OnChangeMovieSize(wxCommandEvent&)
{
    if (CMainView* view = GetView(); view && view->GetZoDocument())
        ChangeMovieSize(*view->GetZoDocument(), ID_MOVIE_SIZE);
}

void CPropertyCanvas::OnSize(wxSizeEvent& event)
{
    // Only repaints. Widths and line breaks chosen in AddPropertyRow stay as they are until the
    // next rebuild, and skipping the event leaves the scrolling to the base class.
    Refresh(true);
    event.Skip();
}

// ---- Keyboard -----------------------------------------------------------------------

namespace
{

// The window Tab stops at for a shown child of the pane, or none.
wxWindow* TabStopOf(wxWindow* window)
{
    if (!window->IsShown() || !window->IsEnabled())
        return nullptr;
    // A number field is made of several windows, and the edit is the one that takes typing.
    if (auto* spin = dynamic_cast<zowx::CZoSpinCtrl*>(window))
        return spin->GetEditPart();
    if (dynamic_cast<wxStaticBox*>(window) || dynamic_cast<wxStaticText*>(window))
        return nullptr;
    return window->CanAcceptFocusFromKeyboard() ? window : nullptr;
}

// The window's place in the rows: windows beside each other in a row (their
// heights overlap) left to right, rows top to bottom.
bool IsBeforeOnScreen(const wxWindow* a, const wxWindow* b)
{
    const wxRect ra = a->GetScreenRect();
    const wxRect rb = b->GetScreenRect();
    // Two windows with heights 10 to 33 and 12 to 30 overlap, so the left one comes first although
    // the tops differ. With 10 to 33 and 40 to 63, the upper one does.
    const bool sameRow = ra.GetBottom() >= rb.GetTop() && rb.GetBottom() >= ra.GetTop();
    return sameRow ? ra.x < rb.x : ra.y < rb.y;
}

}  // namespace

// Gathers the stops afresh on each call and sorts them by place on screen, so the order follows
// the layout and not the order in which windows were created.
std::vector<wxWindow*> CPropertyCanvas::GetTabStops() const
{
    std::vector<wxWindow*> stops;
    const auto add = [&stops, this](wxWindow* window) {
        if (wxWindow* stop = IsRetired(window) ? nullptr : TabStopOf(window))
            stops.push_back(stop);
    };
    for (wxWindow* child : GetChildren()) {
        add(child);
        // The Animation section's buttons are its box's children.
        if (dynamic_cast<wxStaticBox*>(child) && child->IsShown() && !IsRetired(child))
            for (wxWindow* inner : child->GetChildren())
                add(inner);
    }
    std::stable_sort(stops.begin(), stops.end(), IsBeforeOnScreen);
    return stops;
}

void CPropertyCanvas::OnCharHook(wxKeyEvent& event)
{
    // Skipped at the outset, so that each early return leaves the key to the toolkit; only a move
    // within the pane takes it back below.
    event.Skip();
    if (event.GetKeyCode() != WXK_TAB || event.ControlDown() || event.AltDown())
        return;
    wxWindow* focus = FindFocus();
    // The hook can see keys meant for windows elsewhere, so the focus must be the pane or
    // something inside it.
    if (!focus || (focus != this && !IsDescendant(focus)))
        return;
    // The toolkit names a number field when its edit has the keyboard.
    if (auto* spin = dynamic_cast<zowx::CZoSpinCtrl*>(focus))
        focus = spin->GetEditPart();
    const std::vector<wxWindow*> stops = GetTabStops();
    const auto at = std::find(stops.begin(), stops.end(), focus);
    // From the last stop (or the first, going back) the keyboard leaves the
    // pane as the toolkit moves it.
    if (at == stops.end() || (event.ShiftDown() ? at == stops.begin() : at + 1 == stops.end()))
        return;
    // From here the pane handles the key itself; left skipped, the toolkit would move the focus a
    // second time.
    event.Skip(false);
    FocusTabStop(event.ShiftDown() ? *(at - 1) : *(at + 1));
}

void CPropertyCanvas::FocusTabStop(wxWindow* stop)
{
    ScrollIntoView(stop);
    stop->SetFocusFromKbd();
    auto* field = dynamic_cast<wxTextCtrl*>(stop);
    if (!field)
        return;
    field->SelectAll();
    // GTK places the caret once the focus event is over: selected again then.
    CallAfter([this, field] {
        // By the time this runs the focus may have moved on or the row may have been replaced, and
        // then the selection is left alone.
        if (FindFocus() == field && !IsRetired(field))
            field->SelectAll();
    });
}

// Moves the view vertically by just enough to show the window, and leaves the sideways position
// alone. In a pane 300 high, a window whose bottom is at 320 scrolls it down by 21.
void CPropertyCanvas::ScrollIntoView(const wxWindow* window)
{
    const wxRect rect(ScreenToClient(window->GetScreenPosition()), window->GetSize());
    const wxPoint start = GetViewStart();
    int y = start.y;
    if (rect.GetTop() < 0)
        y += rect.GetTop();
    else if (rect.GetBottom() >= GetClientSize().y)
        y += rect.GetBottom() - GetClientSize().y + 1;
    if (y != start.y)
        Scroll(start.x, std::max(0, y));
}

// Lets the wheel change a control's value only when that control has the keyboard. Otherwise the
// pane scrolls, so moving the pointer across a field while scrolling does not alter it.
void CPropertyCanvas::RouteWheel(wxWindow* control)
{
    std::vector<wxWindow*> parts{control};
    // The wheel event goes to the part under the pointer, so both parts of a number field need the
    // handler.
    if (auto* spin = dynamic_cast<zowx::CZoSpinCtrl*>(control))
        parts = {spin->GetEditPart(), spin->GetButtonPart()};
    for (wxWindow* part : parts)
        part->Bind(wxEVT_MOUSEWHEEL, [this, control, parts](wxMouseEvent& event) {
            // The toolkit names a number field when its edit has the keyboard.
            wxWindow* focus = FindFocus();
            if (focus == control || std::find(parts.begin(), parts.end(), focus) != parts.end())
                event.Skip();
            else
                OnMouseWheel(event);
        });
}

void CPropertyCanvas::OnMouseWheel(wxMouseEvent& event)
{
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) {
        event.Skip();
        return;
    }
    const int notch = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : kWheelNotch;
    // Fine wheels send parts of a notch, which are added up here. With a delta of 120, three turns
    // of 50 make 150: one notch is scrolled and 30 is kept. Division rounds towards zero, so
    // turning the other way works alike.
    m_wheelRest += event.GetWheelRotation();
    const int notches = m_wheelRest / notch;
    m_wheelRest -= notches * notch;
    // Not skipped, so the toolkit does not scroll for a part of a notch that is already counted.
    if (notches == 0)
        return;
    const wxPoint start = GetViewStart();
    // Turning the wheel away from the user moves up the pane.
    Scroll(start.x, std::max(0, start.y - notches * kWheelStepPixels));
}

// The map is keyed by window, so finding a tag means going through it. Null means that the tag has
// no row with a control.
wxWindow* CPropertyCanvas::FindPropertyControl(int tag) const
{
    for (const auto& control : m_controlTags)
        if (control.second == tag)
            return control.first;
    return nullptr;
}

// Relies on BuildRows having checked that there is exactly one target and that it is a geometry
// item; neither is tested again here.
void CPropertyCanvas::AddAnimationSection()
{
    const auto* item = dynamic_cast<const CZoGeometryItem*>(m_targets->begin()->get());
    const auto units = item->GetUnits(false);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, U::kMenuAnimation);
    // The box's windows are its children, so that the box lays them out
    // inside its frame and they go with it.
    wxStaticBox* frame = box->GetStaticBox();
    for (size_t i = 0; i < units->size(); ++i) {
        const auto* unit = dynamic_cast<const IZoAnimationUnitType*>((*units)[i].get());
        const wxString name = unit ? unit->GetUnitName() : wxString();
        // An empty name is stored for a unit without the interface too, so the list stays as long
        // as the unit list that HaveUnitsChanged compares it with.
        m_unitNames.push_back(name);
        // Orange is for ordinary units; move units get blue and CZoSfxUnit units pink.
        wxColour kind(255, 153, 0);
        if (dynamic_cast<const CZoMoveUnit*>((*units)[i].get()))
            kind = wxColour(0, 153, 255);
        else if (dynamic_cast<const CZoSfxUnit*>((*units)[i].get()))
            kind = wxColour(255, 102, 204);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        // The id holds the unit's place in the list: the third button has kFirstUnitButtonId + 2.
        row->Add(CreateUnitButton(frame, kind, name, kFirstUnitButtonId + static_cast<int>(i)), 1, wxEXPAND);
        box->Add(row, 0, wxEXPAND);
        box->AddSpacer(3);
    }
    // Although it is the box's child, its command event travels up to the pane, where the event
    // table passes it on to the view.
    box->Add(new wxButton(frame, ID_ADD_ANIMATION, U::kMenuAddAnimation, wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, "button"),
             0, wxALIGN_RIGHT);
    m_grid->Add(box, wxGBPosition(NextRow(), 0), wxGBSpan(1, 2), wxALIGN_RIGHT);
}
