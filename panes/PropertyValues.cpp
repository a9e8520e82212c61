// Between the property rows' controls and the document: what the controls show, and commits of edits.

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

namespace
{

namespace U = UiStrings;

// ApplyControlValue gives these three tags an extra step before the ordinary property change.
constexpr int kFramesPerExposureTag = 0x3003;
constexpr int kPublishTag = 0x200F;
constexpr int kDisplayOnStageTag = 0x2010;

wxString KindNameOf(const std::shared_ptr<CZoObj>& object)
{
    const auto* selectable = dynamic_cast<const IZoSelectableObject*>(object.get());
    // The generic word stands in for the kind when an object does not offer this interface.
    return selectable ? selectable->GetKindName() : U::kPropertyHeaderObject;
}

}  // namespace

// ---- Values -------------------------------------------------------------------------

void CPropertyCanvas::RefreshColourButtons()
{
    const std::vector<SColorPickerValue> colours = m_targets ? CollectColours() : std::vector<SColorPickerValue>();
    // A single colour belongs to the button under kColourId; two belong to the fill and edge
    // buttons, in that order. Without targets or colours no button is touched.
    const int ids[] = {colours.size() == 1 ? kColourId : kFillId, kEdgeId};
    for (size_t i = 0; i < colours.size() && i < 2; ++i)
        if (auto* button = dynamic_cast<CColorPickerButton*>(FindRowWindow(ids[i])))
            button->SetValue(colours[i], true);
}

void CPropertyCanvas::RefreshValues()
{
    if (auto* line = dynamic_cast<wxStaticText*>(FindRowWindow(kSelectionLineId))) {
        wxString text = U::kPropertyHeaderNothingSelected;
        if (m_targets && !m_targets->empty()) {
            wxString kind = KindNameOf(*m_targets->begin());
            // One object of another kind is enough for the generic word: two of one kind and one
            // of another are counted as three under it.
            for (const auto& target : *m_targets)
                if (KindNameOf(target) != kind)
                    kind = U::kPropertyHeaderObject;
            text = zolib::FormatText(U::kPropertyHeaderSelectedFormat, static_cast<int>(m_targets->size()), kind);
        }
        line->SetLabel(text);
        // The new text may need another width, so the rows are laid out again.
        Layout();
    }
    // A change of the animation ("Change Animation...") may keep the object
    // and change what it is.
    if (auto* name = dynamic_cast<wxStaticText*>(FindRowWindow(kUnitNameId))) {
        const auto* unit = m_targets && m_targets->size() == 1
                               ? dynamic_cast<const IZoAnimationUnitType*>(m_targets->begin()->get())
                               : nullptr;
        if (unit)
            name->SetLabel(wxString::Format(U::kMenuSubEntryFormat, unit->GetUnitName()));
    }
    RefreshColourButtons();
    for (const auto& [control, tag] : m_controlTags) {
        const NPropId::CTagBase* property = NPropId::GetTag(tag);
        std::optional<wxString> common;
        bool differs = false;
        if (property && m_targets) {
            // Each text is compared with the one before it, and differs stays set once it is: 5,
            // 7, 5 counts as differing although the last equals the first.
            for (const auto& target : *m_targets) {
                const wxString text = target->GetValueAsText(*property);
                if (common && *common != text)
                    differs = true;
                common = text;
            }
        }
        zowx::SetControlValue(differs || !common ? wxString() : *common, control);
        // Text set by the program must not count as typed, since HasModifiedControl asks
        // IsModified first.
        if (auto* text = dynamic_cast<wxTextCtrl*>(control))
            text->DiscardEdits();
        // Read back from the control rather than taken from common, because a control can express
        // a value in its own way, such as a number field given a blank. A difference found later
        // is then an edit.
        m_shownValues[control] = GetPaneControlValueAsString(control);
    }
}

std::optional<wxString> GetPaneControlValueAsString(wxWindow* control)
{
    // With no value on both sides, a static window compares equal to its shown entry and does not
    // look edited.
    if (dynamic_cast<wxStaticText*>(control) || dynamic_cast<wxStaticBitmap*>(control) ||
        dynamic_cast<wxStaticBox*>(control) || dynamic_cast<wxStaticLine*>(control))
        return std::nullopt;
    return GetControlValueAsString(control);
}

// ---- Commits ------------------------------------------------------------------------

bool CPropertyCanvas::HasModifiedControl() const
{
    for (const auto& control : m_controlTags) {
        const auto* text = dynamic_cast<const wxTextCtrl*>(control.first);
        const auto* spin = dynamic_cast<const zowx::CZoSpinCtrl*>(control.first);
        // Check boxes, choices and colour buttons do not count here; only a text or number typed
        // and not yet committed does.
        const bool edited = (text && text->IsModified()) || (spin && spin->IsModified());
        // A field that shows the blank of differing values reads as a number
        // of its own; it holds an edit only once its text is another.
        if (edited && IsEditPending(control.first))
            return true;
    }
    return false;
}

bool CPropertyCanvas::IsEditPending(wxWindow* control) const
{
    // A control without a shown entry has nothing to compare with and is not pending.
    const auto shown = m_shownValues.find(control);
    return shown != m_shownValues.end() && GetPaneControlValueAsString(control) != shown->second;
}

void CPropertyCanvas::CommitAllControls()
{
    // Works on a copy of the child list, since a submitted change can rebuild the rows and so
    // alter the children. For the same reason the loop ends at the first submitted change.
    const wxWindowList children = GetChildren();
    for (wxWindow* child : children)
        if (!IsRetired(child) && CommitControl(child))
            return;
}

bool CPropertyCanvas::CommitControl(wxWindow* control)
{
    // A field that showed the blank of differing values has no shown value
    // and is committed all the same once a value was typed into it.
    const auto shown = m_shownValues.find(control);
    if (shown == m_shownValues.end() || dynamic_cast<wxScrollBar*>(control))
        return false;
    // The mark below is reached even when nothing was submitted, so an unchanged or refused field
    // stops counting as modified.
    const bool submitted = ApplyControlValue(control);
    MarkControlCommitted(control);
    return submitted;
}

void CPropertyCanvas::MarkControlCommitted(wxWindow* control)
{
    if (auto* text = dynamic_cast<wxTextCtrl*>(control))
        text->DiscardEdits();
    else if (auto* spin = dynamic_cast<zowx::CZoSpinCtrl*>(control))
        spin->CommitValue();
}

bool CPropertyCanvas::ApplyControlValue(wxWindow* control)
{
    // m_committing blocks a second entry: submitting may refresh the pane or move the focus, and
    // either could lead back here with the same control.
    if (!m_active || m_committing)
        return false;
    const auto shown = m_shownValues.find(control);
    const auto tag = m_controlTags.find(control);
    CMainView* view = GetView();
    if (shown == m_shownValues.end() || tag == m_controlTags.end() || !view)
        return false;
    const std::optional<wxString> value = GetPaneControlValueAsString(control);
    if (value == shown->second)
        return false;
    // The new value counts as shown before the change is submitted: the
    // refresh the change causes must not find the same edit pending again.
    shown->second = value;
    m_committing = true;
    view->SetLastCommittedProperty(tag->second);
    // A copy, so that collecting flag targets below leaves the pane's own set alone.
    ZoObjSet targets = m_targets ? *m_targets : ZoObjSet();
    if (tag->second == kPublishTag || tag->second == kDisplayOnStageTag)
        view->CollectFlagChangeTargets(targets);
    if (tag->second == kFramesPerExposureTag && value)
        view->ApplyFramesPerExposure(targets, *value);
    // Copied out of the map and the member, because the change can rebuild the rows and remove the
    // entry that tag points to while the call is still running.
    const int propertyId = tag->second;
    const auto owner = m_owner;
    const bool submitted = ApplyPropertyChange(propertyId, targets, control, *view, owner);
    m_committing = false;
    // A refused or idle edit shows the document's values again.
    if (!submitted && m_active)
        RefreshValues();
    return submitted;
}
