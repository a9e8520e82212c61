/*
 * Assembles bars from bitmap fillers and bitmap buttons, and builds the main tool panel out of
 * them. AddExpandBitmap makes a filler whose stretching is turned into sizer proportion and flags,
 * and the filler rescales its own picture when the sizer resizes it. CreateBandPanel stacks a top
 * edge, an empty row and a bottom edge; CreateToolPanel fills that row and then fits the panel
 * again. The two centring functions at the end wrap an element in a column with the slices of a
 * band picture that lie above and below it.
 */
#include "view/ToolPanelCreator.h"

#include "view/BitmapButtons.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/EmbeddedImages.h"
#include "foundation/base/UiStrings.h"

#include <wx/panel.h>
#include <wx/sizer.h>

namespace NToolPanelCreator
{

namespace
{
constexpr wxChar kButtonName[] = wxT("button");
constexpr wxChar kPanelName[] = wxT("panel");

// The separators of the tool panel.
constexpr int kNarrowGap = 8;
constexpr int kWideGap = 24;
constexpr int kPreviewGap = 100;

// Anything else, a null sizer included, is treated by the caller as vertical.
bool IsHorizontalBox(const wxSizer* sizer)
{
    const auto* box = dynamic_cast<const wxBoxSizer*>(sizer);
    return box && box->GetOrientation() == wxHORIZONTAL;
}

// A separator of the given width at the separator picture's own height, or
// the stretching one.
void AddSeparator(wxSizer* sizer, wxWindow* panel, int width)
{
    AddExpandBitmap(width, -1, sizer, panel, false, false, GetToolbarSeparator());
}

// The strings are references, so an entry must be used within the statement that creates it, as
// the addButtons calls do.
struct SToolPanelButton
{
    int id;
    SButtonImageSet images;
    const wxString& toolTip;
    const wxString& helpText;
};
}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CExpandBitmap, wxGenericStaticBitmap)
    EVT_SIZE(CExpandBitmap::OnSize)
wxEND_EVENT_TABLE()
    // clang-format on

    CExpandBitmap::CExpandBitmap(wxWindow* parent, const wxBitmap& bitmap)
    : wxGenericStaticBitmap(parent, wxID_ANY, bitmap, wxDefaultPosition, wxDefaultSize, 0, kButtonName)
{}

void CExpandBitmap::OnSize(wxSizeEvent& event)
{
    const wxSize size = event.GetSize();
    const wxBitmap shown = GetBitmap();
    // An image cannot be scaled to zero, which a sizer may hand out when space runs short, and a
    // picture that already fits needs no work.
    if (size.GetWidth() >= 1 && size.GetHeight() >= 1 && shown.IsOk() && shown.GetSize() != size) {
        wxImage image = shown.ConvertToImage();
        // Not through SetBitmap, which would resize the window to the
        // picture while the sizer sizes it.
        m_bitmapBundle = wxBitmap(image.Scale(size.GetWidth(), size.GetHeight()));
        // Replacing the bundle directly does not repaint the window, so that is asked for here.
        Refresh();
    }
    // Lets the size event go on to other handlers.
    event.Skip();
}

// Mouse events go to the parent's handlers, so the filler acts like bare surface of the bar. The
// event is passed on unchanged, so its position is still relative to the filler. A filler without
// a parent handles them itself.
bool CExpandBitmap::ProcessEvent(wxEvent& event)
{
    if (dynamic_cast<wxMouseEvent*>(&event) && GetParent())
        return GetParent()->GetEventHandler()->ProcessEvent(event);
    return wxGenericStaticBitmap::ProcessEvent(event);
}

CExpandBitmap* AddExpandBitmap(int width, int height, wxSizer* sizer, wxWindow* parent, bool expandX, bool expandY,
                               const wxImage& image)
{
    // A stretching or negative measure starts from the picture's own. Width 8 and height -1 with a
    // picture of 2 by 24 give a filler of 8 by 24.
    const int targetWidth = expandX || width < 0 ? image.GetWidth() : width;
    const int targetHeight = expandY || height < 0 ? image.GetHeight() : height;
    wxImage shown = image;
    // Scale needs at least one pixel each way, whereas the minimum size set below may be zero.
    if (targetWidth != image.GetWidth() || targetHeight != image.GetHeight())
        shown = image.Scale(std::max(targetWidth, 1), std::max(targetHeight, 1));
    auto* filler = new CExpandBitmap(parent, wxBitmap(shown));
    // The minimum stays the first size: a stretched picture must not keep the
    // filler from shrinking again.
    filler->SetMinSize(wxSize(std::max(targetWidth, 0), std::max(targetHeight, 0)));
    // Without a sizer the filler is just a child of the parent, and placing it is up to the
    // caller.
    if (!sizer)
        return filler;
    int proportion = 0;
    int flags = 0;
    // Proportion stretches along the box and wxEXPAND across it, so the same expandX becomes
    // proportion 1 in a row but wxEXPAND in a column.
    if (IsHorizontalBox(sizer)) {
        proportion = expandX ? 1 : 0;
        flags = expandY ? wxEXPAND : 0;
    } else {
        proportion = expandY ? 1 : 0;
        flags = expandX ? wxEXPAND : 0;
    }
    sizer->Add(filler, proportion, flags, 0);
    return filler;
}

// The button is a child of parent, while owner is passed to it separately. A null sizer leaves it
// unplaced, and sizerFlags then play no part.
CMyBitmapButton* AddBitmapButton(wxSizer* sizer, wxWindow* owner, wxWindow* parent, int id, int sizerFlags,
                                 const wxImage& normal, const wxImage& pressed, const wxImage& disabled,
                                 const wxImage& hover, const wxString& toolTip, const wxString& helpText)
{
    auto* button = new CMyBitmapButton(kButtonName, 0, id, owner, parent, wxBitmap(normal));
    button->SetDisabledBitmap(wxBitmap(disabled));
    button->SetPressedBitmap(wxBitmap(pressed));
    button->SetHoverBitmap(wxBitmap(hover));
    button->SetToolTip(toolTip);
    button->SetHelpText(helpText);
    if (sizer)
        sizer->Add(button, 0, sizerFlags, 0);
    return button;
}

CMyBitmapButton* AddBitmapButton(wxSizer* sizer, wxWindow* owner, wxWindow* parent, int id, int sizerFlags,
                                 const SButtonImageSet& images, const wxString& toolTip, const wxString& helpText)
{
    // The set holds functions, so the four pictures are fetched here, when a button is made.
    return AddBitmapButton(sizer, owner, parent, id, sizerFlags, images.normal(), images.pressed(), images.disabled(),
                           images.hover(), toolTip, helpText);
}

// Takes no sizer: the caller has to place the button.
CDropMenuBitmapButton* AddDropMenuButton(wxMenu* menu, wxWindow* owner, wxWindow* parent, const wxImage& normal,
                                         const wxImage& pressed, const wxImage& disabled, const wxImage& hover)
{
    auto* button = new CDropMenuBitmapButton(menu, owner, parent, wxBitmap(normal));
    button->SetDisabledBitmap(wxBitmap(disabled));
    button->SetPressedBitmap(wxBitmap(pressed));
    button->SetHoverBitmap(wxBitmap(hover));
    button->SetToolTip(wxString());
    button->SetHelpText(wxString());
    return button;
}

// Returns the inner row, not the panel's own sizer, because the row is what the caller fills.
std::pair<wxSizer*, wxPanel*> CreateBandPanel(wxWindow* parent, const wxImage& topEdge, const wxImage& bottomEdge)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* panel =
        new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, kPanelName);
    panel->SetSizer(column);
    AddExpandBitmap(0, -1, column, panel, true, false, topEdge);
    auto* inner = new wxBoxSizer(wxHORIZONTAL);
    // Proportion 1 gives the row all the height left between the two edges.
    column->Add(inner, 1, wxEXPAND);
    AddExpandBitmap(0, -1, column, panel, true, false, bottomEdge);
    // The row is still empty at this point, so a caller that fills it must fit the panel again.
    column->Fit(panel);
    return {inner, panel};
}

wxPanel* CreateToolPanel(wxWindow* owner)
{
    const auto [row, panel] = CreateBandPanel(owner, GetToolbarTopEdge(), GetToolbarBottomEdge());
    // Before C++20 a lambda cannot capture structured bindings, so row and panel are captured as
    // copies under the same names.
    const auto addButtons = [&, row = row, panel = panel](std::initializer_list<SToolPanelButton> buttons) {
        for (const SToolPanelButton& b : buttons)
            AddBitmapButton(row, owner, panel, b.id, 0, b.images, b.toolTip, b.helpText);
    };
    AddSeparator(row, panel, kNarrowGap);
    addButtons({{ID_NEW_DOCUMENT, QZ_BUTTON_IMAGE_SET(ToolbarNewButton), UiStrings::kButtonNew, UiStrings::kTipNew},
                {wxID_OPEN, QZ_BUTTON_IMAGE_SET(ToolbarOpenButton), UiStrings::kButtonOpen, UiStrings::kTipOpen},
                {wxID_SAVE, QZ_BUTTON_IMAGE_SET(ToolbarSaveButton), UiStrings::kButtonSave, UiStrings::kTipSave}});
    AddSeparator(row, panel, kNarrowGap);
    addButtons({{wxID_CUT, QZ_BUTTON_IMAGE_SET(ToolbarCutButton), UiStrings::kButtonCut, UiStrings::kTipCut},
                {wxID_COPY, QZ_BUTTON_IMAGE_SET(ToolbarCopyButton), UiStrings::kButtonCopy, UiStrings::kTipCopy},
                {wxID_PASTE, QZ_BUTTON_IMAGE_SET(ToolbarPasteButton), UiStrings::kButtonPaste, UiStrings::kTipPaste}});
    AddSeparator(row, panel, kNarrowGap);
    addButtons({{wxID_UNDO, QZ_BUTTON_IMAGE_SET(ToolbarUndoButton), UiStrings::kButtonUndo, UiStrings::kTipUndo},
                {wxID_REDO, QZ_BUTTON_IMAGE_SET(ToolbarRedoButton), UiStrings::kButtonRedo, UiStrings::kTipRedo}});
    AddSeparator(row, panel, kPreviewGap);
    addButtons(
        {{ID_PREVIEW_ALL, QZ_BUTTON_IMAGE_SET(ToolbarPreviewButton), UiStrings::kButtonPreview, UiStrings::kTipPreview},
         {ID_PUBLISH, QZ_BUTTON_IMAGE_SET(ToolbarPublishButton), UiStrings::kButtonPublish, UiStrings::kTipPublish}});
    AddSeparator(row, panel, kWideGap);
    addButtons({{ID_ADD_ANIMATION, QZ_BUTTON_IMAGE_SET(ToolbarAnimationButton), UiStrings::kButtonAnimation,
                 UiStrings::kTipAnimation}});
    AddSeparator(row, panel, kWideGap);
    // Together with the one before it this makes a gap of 48 pixels.
    AddSeparator(row, panel, kWideGap);
    addButtons({{ID_UPLOAD, QZ_BUTTON_IMAGE_SET(ToolbarUploadButton), UiStrings::kButtonPostToPelliq,
                 UiStrings::kTipPostToPelliq}});
    // The window-size buttons stay at the right end.
    AddExpandBitmap(0, -1, row, panel, true, false, GetToolbarSeparator());
    addButtons({{ID_NORMAL_WINDOW, QZ_BUTTON_IMAGE_SET(ToolbarNormalViewButton), UiStrings::kButtonNormalView,
                 UiStrings::kTipNormalView},
                {ID_ENLARGED_WINDOW, QZ_BUTTON_IMAGE_SET(ToolbarEnlargedViewButton), UiStrings::kButtonEnlargedView,
                 UiStrings::kTipEnlargedView}});
    // The first fit saw an empty row; this one counts the buttons and separators added since.
    panel->GetSizer()->Fit(panel);
    return panel;
}

}  // namespace NToolPanelCreator

namespace
{
// The slices of the band above and below an element of the given height,
// stretched to the column's width.
void AddBandSlices(wxSizer* column, wxWindow* parent, const wxImage& band, int elementHeight, bool above)
{
    const int bandHeight = band.GetHeight();
    // With a band of 30 and an element of 21, top is 4, the lower slice starts at 25 and is 5
    // high, and 4 + 21 + 5 makes 30 again. An odd pixel goes below.
    const int top = (bandHeight - elementHeight) / 2;
    if (above) {
        // An element as tall as the band or taller leaves nothing to show above it.
        if (top >= 1)
            NToolPanelCreator::AddExpandBitmap(0, top, column, parent, true, false,
                                               band.GetSubImage(wxRect(0, 0, band.GetWidth(), top)));
        return;
    }
    // A negative top counts as zero, since a taller element starts at the column's edge. With a
    // band of 20 and an element of 24 the rest is -4, so no slice is added.
    const int start = std::max(top, 0) + elementHeight;
    const int rest = bandHeight - start;
    if (rest >= 1)
        NToolPanelCreator::AddExpandBitmap(0, rest, column, parent, true, false,
                                           band.GetSubImage(wxRect(0, start, band.GetWidth(), rest)));
}
}  // namespace

void AddWindowCentredOnBand(wxSizer* sizer, wxWindow* window, const wxImage& band)
{
    // The height is read once, so the window needs its final picture or size before this call; the
    // slices do not follow later changes.
    const int height = window->GetEffectiveMinSize().GetHeight();
    auto* column = new wxBoxSizer(wxVERTICAL);
    // The slices become siblings of the window. The order matters: upper slice, window, lower
    // slice, with the same height given to both slice calls.
    AddBandSlices(column, window->GetParent(), band, height, true);
    column->Add(window, 0, 0, 0);
    AddBandSlices(column, window->GetParent(), band, height, false);
    sizer->Add(column, 0, 0, 0);
}

void AddSizerCentredOnBand(wxSizer* sizer, wxSizer* inner, wxWindow* parent, const wxImage& band)
{
    // CalcMin measures the items present now, so the inner sizer must be filled before it is
    // passed in.
    const int height = inner->CalcMin().GetHeight();
    auto* column = new wxBoxSizer(wxVERTICAL);
    AddBandSlices(column, parent, band, height, true);
    column->Add(inner, 0, 0, 0);
    AddBandSlices(column, parent, band, height, false);
    sizer->Add(column, 0, 0, 0);
}
