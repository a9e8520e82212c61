// The view's text and variable-text items, the item added from a file of a
// chosen kind, and the seam's cancelled answers to those questions.
#include "view/MainView.h"
#include "view/ViewDialogs.h"
#include "foundation/base/CommandIds.h"
#include "model/items/ZoItemClasses.h"

namespace
{
// The text tool of the stage's mouse modes.
constexpr int kTextToolMode = 8349;
// The kinds of variable-text item the dialog is asked for.
constexpr int kAddresseeKind = 1;
constexpr int kMessageKind = 2;
// The choices of the add-item dialog.
constexpr int kChoiceSound = 1;
constexpr int kChoiceVideo = 2;
}  // namespace

void CMainView::OnAddText(wxCommandEvent&)
{
    AddTextItem();
}

void CMainView::OnAddAddresseeItem(wxCommandEvent&)
{
    AddVariableTextItem(ID_ADD_ADDRESSEE_ITEM, kAddresseeKind);
}

void CMainView::OnAddMessageItem(wxCommandEvent&)
{
    AddVariableTextItem(ID_ADD_MESSAGE_ITEM, kMessageKind);
}

void CMainView::AddTextItem(const std::optional<wxRealPoint>& topLeft)
{
    const auto page = GetCurrentPage();
    if (!page)
        return;
    // The text tool shows while the dialog is open, whatever its outcome.
    GetViewSettings().SetValue(ID_MOUSE_MODE, kTextToolMode);
    const std::shared_ptr<CZoTextItem> item = GetViewDialogs().RunNewTextDialog(GetFrame());
    GetViewSettings().SetValue(ID_MOUSE_MODE, ID_TOOL_SELECT);
    if (!item)
        return;
    // The dialog's item stands with its top-left corner at the page's origin:
    // moved to the press, or without one to where a new picture goes.
    if (topLeft) {
        const auto centre = item->GetCenter();
        item->SetCenter(CZoTextItem::TPoint(centre.x + topLeft->x, centre.y + topLeft->y));
    } else {
        CentreOnVisibleArea(*item);
    }
    InitNewItemLifeTime(page, *item);
    SubmitNewItem(ID_ADD_TEXT, page, item);
}

void CMainView::AddVariableTextItem(int commandId, int kind)
{
    const auto page = GetCurrentPage();
    if (!page)
        return;
    GetViewSettings().SetValue(ID_MOUSE_MODE, kTextToolMode);
    const std::shared_ptr<CZoItem> item = GetViewDialogs().RunNewVariableTextDialog(GetFrame(), kind);
    GetViewSettings().SetValue(ID_MOUSE_MODE, ID_TOOL_SELECT);
    if (!item)
        return;
    if (auto* geometry = dynamic_cast<IZoGeometry*>(item.get()))
        CentreOnVisibleArea(*geometry);
    InitNewItemLifeTime(page, *item);
    SubmitNewItem(commandId, page, item);
}

void CMainView::OnAddItemFromFile(wxCommandEvent& event)
{
    if (!GetCurrentPage())
        return;
    const std::optional<int> choice = GetViewDialogs().ChooseItemKindToAdd(GetFrame());
    if (!choice)
        return;
    // The same event, so that a sound or video added this way carries its id.
    if (*choice == kChoiceSound)
        OnAddSound(event);
    else if (*choice == kChoiceVideo)
        OnAddVideo(event);
    else
        OnAddImage(event);
}

// ---- Until the program installs its dialogs, each answers as cancelled -------------------

std::shared_ptr<CZoTextItem> CViewDialogs::RunNewTextDialog(wxWindow*)
{
    return nullptr;
}

std::shared_ptr<CZoDynamicTextItem> CViewDialogs::RunNewVariableTextDialog(wxWindow*, int)
{
    return nullptr;
}

std::optional<int> CViewDialogs::ChooseItemKindToAdd(wxWindow*)
{
    return std::nullopt;
}
