// The view's animation commands: the wizard and the fades give the targets
// (the selected items, a selected unit standing for its item) new units, a
// unit button's menu removes one unit, and a drawing pad's frames per
// exposure sets the length of every item on its pages.
#include "view/MainView.h"

#include "view/EditRules.h"
#include "view/Painters.h"
#include "view/ViewDialogs.h"
#include "view/ViewFrame.h"
#include "commands/AnimationCommands.h"
#include "commands/DeleteCommands.h"
#include "commands/ZoFlashDocument.h"
#include "foundation/base/CommandIds.h"
#include "model/document/ZoPage.h"
#include "model/document/ZoPageOwner.h"
#include "model/items/ZoItem.h"

#include <wx/menu.h>

#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <climits>
#include <optional>

namespace
{

// A unit button's window id is this plus the unit's index.
constexpr int kUnitButtonIdBase = 110;
constexpr int kPageSizeWithoutOwner = 100;

// The selected timeline objects, for a new unit to follow the one selected
// unit of its kind; empty when a reference unit is given instead.
NZoCommand::ObjSet SelectionForNewUnit(const CViewSelection& selection, const CZoObjTypes::CZoObjPtr& reference)
{
    if (reference)
        return {};
    const ZoObjVector objects = CTLItemPainter(selection).GetSelectedObjectList();
    return NZoCommand::ObjSet(objects.begin(), objects.end());
}

// The timeline window that opened the popup menu the event came from.
const wxWindow* MenuInvoker(const wxCommandEvent& event)
{
    const auto* menu = wxDynamicCast(event.GetEventObject(), wxMenu);
    return menu ? menu->GetInvokingWindow() : nullptr;
}

}  // namespace

void CMainView::OnUpdateAddAnimation(wxUpdateUIEvent& event)
{
    const int kind = GetEditTargetKind();
    event.Enable(!SelectionHasLockedItem(m_selection) && !GetSelectedTimelineOwners().empty() &&
                 kind != NEditTargetKind::kDrawingPad && kind != NEditTargetKind::kFlipAnimation);
}

void CMainView::OnAddAnimation(wxCommandEvent&)
{
    GetViewDialogs().RunAnimationWizard(GetFrame(), *this);
}

void CMainView::OnUpdateAddFade(wxUpdateUIEvent& event)
{
    const ZoObjVector objects = CTLItemPainter(m_selection).GetSelectedObjectList();
    bool enable = !objects.empty() && !SelectionHasLockedItem(m_selection);
    for (const auto& object : objects)
        enable = enable && dynamic_cast<const CZoGeometryItem*>(object.get()) != nullptr;
    event.Enable(enable);
}

void CMainView::OnAddFadeIn(wxCommandEvent&)
{
    const ZoObjSet targets = GetSelectedTimelineOwners();
    const auto owner = CTLItemPainter(m_selection).GetItemOwner();
    if (!targets.empty() && owner)
        SubmitCommand(new NZoCommand::CAdd_FadeIn(GetZoDocument(), owner, targets, nullptr));
}

void CMainView::OnAddFadeOut(wxCommandEvent&)
{
    const ZoObjSet targets = GetSelectedTimelineOwners();
    const auto owner = CTLItemPainter(m_selection).GetItemOwner();
    if (!targets.empty() && owner)
        SubmitCommand(new NZoCommand::CAdd_FadeOut(GetZoDocument(), owner, targets, nullptr));
}

void CMainView::ApplyMoveStraightAnimation(IMoveStraightModifier& modifier, const CZoObjTypes::CZoObjPtr& reference)
{
    const ZoObjSet targets = GetSelectedTimelineOwners();
    const auto owner = CTLItemPainter(m_selection).GetItemOwner();
    if (targets.empty() || !owner)
        return;
    SubmitCommand(new NZoCommand::CAdd_MoveStraight(GetZoDocument(), owner, targets, modifier, reference,
                                                    SelectionForNewUnit(m_selection, reference)));
}

void CMainView::ApplySfxAnimation(const std::vector<int>& choices, unsigned effectId,
                                  const CZoObjTypes::CZoObjPtr& reference)
{
    const ZoObjSet targets = GetSelectedTimelineOwners();
    const auto page = GetCurrentPage();
    if (targets.empty() || !page)
        return;
    wxSize pageSize(kPageSizeWithoutOwner, kPageSizeWithoutOwner);
    if (const auto owner = GetCurrentPageOwner()) {
        const ZoPageSize size = owner->GetPageSize();
        pageSize = wxSize(size.first, size.second);
    }
    SubmitCommand(new NZoCommand::CAdd_SFX(GetZoDocument(), page, targets, static_cast<int>(effectId), choices,
                                           pageSize, reference, SelectionForNewUnit(m_selection, reference)));
}

bool CMainView::GetAnimationUnitOfEvent(wxCommandEvent& event, CZoObjTypes::CZoObjPtr& unit,
                                        std::shared_ptr<CZoGeometryItem>& item)
{
    // A menu's plain item sends -1; the view's own resend below carries the
    // unit's index plus one.
    if (event.GetInt() <= 0) {
        // From a unit button's menu: the button's id names the unit. An id
        // below the base names no unit; sending that on would come back here.
        const wxWindow* invoker = MenuInvoker(event);
        const int index = invoker ? invoker->GetId() - kUnitButtonIdBase : -1;
        if (index >= 0) {
            event.SetInt(index + 1);
            ProcessEvent(event);
        }
        return false;
    }
    const int index = event.GetInt() - 1;
    const ZoObjSet targets = GetSelectedTimelineOwners();
    auto target = targets.size() == 1 ? std::dynamic_pointer_cast<CZoGeometryItem>(*targets.begin()) : nullptr;
    if (!target || index < 0)
        return false;
    const auto units = target->GetUnits(false);
    if (!units || index >= static_cast<int>(units->size()))
        return false;
    unit = (*units)[static_cast<std::size_t>(index)];
    item = target;
    return true;
}

void CMainView::OnAnimationRemove(wxCommandEvent& event)
{
    CZoObjTypes::CZoObjPtr unit;
    std::shared_ptr<CZoGeometryItem> item;
    if (!GetAnimationUnitOfEvent(event, unit, item))
        return;
    // The busy cursor and the frozen frame belong to a frame on the screen.
    wxWindow* frame = GetFrame();
    std::optional<wxBusyCursor> busy;
    if (frame) {
        busy.emplace();
        frame->Freeze();
    }
    auto* timeline =
        m_viewFrame ? dynamic_cast<IViewTimelinePane*>(m_viewFrame->GetPane(NViewPane::kTimeline)) : nullptr;
    const std::pair<int, int> scrolled = timeline ? timeline->GetScrollPosition() : std::pair<int, int>(0, 0);
    // The unit goes by its place in the item's lists: a unit the timeline
    // hides has no row to select, and deleting the selection would then
    // take the item.
    SelectObject(unit, true);
    const auto page = CTLItemPainter(m_selection).GetItemOwner();
    const std::optional<int> row = page ? page->FindItemIndex(item) : std::nullopt;
    const SelectionPath path = row ? FindUnitListPath(item, *row, unit) : SelectionPath();
    if (!path.empty())
        SubmitCommand(new NZoCommand::CDeleteTLItem(GetZoDocument(), page, {path}));
    SelectObject(item, true);
    if (timeline)
        timeline->SetScrollPosition(scrolled);
    if (frame)
        frame->Thaw();
}

void CMainView::OnAnimationProperties(wxCommandEvent& event)
{
    CZoObjTypes::CZoObjPtr unit;
    std::shared_ptr<CZoGeometryItem> item;
    if (!GetAnimationUnitOfEvent(event, unit, item))
        return;
    std::optional<wxBusyCursor> busy;
    if (GetFrame())
        busy.emplace();
    SelectObject(unit, true);
}

void CMainView::ShowAnimationDialog()
{
    GetViewDialogs().RunAnimationExchange(GetFrame(), *this);
}

void CMainView::ApplyFramesPerExposure(const ZoObjSet& targets, const wxString& value)
{
    bool padChanged = false;
    for (const auto& target : targets)
        padChanged = padChanged || dynamic_cast<const CZoDrawingPad*>(target.get()) != nullptr;
    const auto owner = GetCurrentPageOwner();
    long frames = 0;
    if (!padChanged || !owner || !value.ToCLong(&frames))
        return;
    // Written directly, outside the undo history: the items follow the
    // pad's setting, which is the undoable change.
    for (int p = 0; p < owner->GetPageCount(); ++p)
        for (const auto& pageItem : *owner->GetPage(p)->GetItems())
            pageItem->SetInt(NPropId::kFrameCount, static_cast<int>(std::clamp<long>(frames, INT_MIN, INT_MAX)));
    GetZoDocument()->MarkChangedOutsideHistory();
}
