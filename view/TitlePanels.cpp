/*
 * Builds horizontal title bars as rows of pictures: captions, fillers and buttons are appended to
 * one box sizer, so the order of calls in a constructor is the left-to-right order on screen. A
 * caption is text blended into a stretched copy of the band, so a new text means a new bitmap
 * followed by a new layout. Controls are children of the bar, while buttons are also handed the
 * owner window. The page list's bar switches between its document and clip states through
 * UpdateOwnerCaption; the stage's bar redraws its zoom label and hides its playback group on
 * request.
 */
#include "view/TitlePanels.h"

#include "view/BitmapButtons.h"
#include "view/MainView.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/EmbeddedImages.h"
#include "foundation/base/Format.h"
#include "foundation/base/UiStrings.h"
#include "foundation/widgets/SpinCtrl.h"
#include "model/document/ZoPageOwner.h"

#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include <algorithm>
#include <optional>

namespace
{
constexpr wxChar kPanelName[] = wxT("panel");
constexpr int kCaptionPointSize = 8;
constexpr int kCaptionFlags = wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL;
constexpr int kCentredButtonFlags = wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL;
// Fillers between elements.
constexpr int kLeadGap = 16;
constexpr int kGap = 8;
constexpr int kSmallGap = 3;
constexpr int kWideGap = 32;
// The Jump field.
constexpr int kJumpWidth = 50;
constexpr int kJumpMin = 1;
constexpr int kJumpMax = 255;
// The zoom label's text is white on a background darker than this sum of
// red, green and blue, else black.
constexpr int kDarkBackgroundSum = 382;
// Prev takes the playback group's spare width.
constexpr int kPrevProportion = 100;
const wxString kOwnerCaptionPrefix = wxS("> ");

// Measuring and drawing must both use this font, or the measured extent would not fit the drawn
// text.
wxFont CaptionFont()
{
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetPointSize(kCaptionPointSize);
    return font;
}

// Alpha 0 gives under and 255 gives over. With over 200, under 100 and alpha 51: (10200 + 20400) /
// 255 = 120. The two weights add up to 255, so the result stays within a byte and the cast loses
// nothing.
unsigned char Blend(unsigned char over, unsigned char under, unsigned alpha)
{
    return static_cast<unsigned char>((over * alpha + under * (255u - alpha)) / 255u);
}
}  // namespace

// ---- CMyPanel

CMyPanel::CMyPanel(wxWindow* owner, wxWindow* parent, wxSizer* mainSizer, long style)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style, kPanelName), m_owner(owner),
      m_mainSizer(mainSizer)
{
    // The panel takes ownership of the sizer here, so the caller must neither delete it nor give
    // it to another window; m_mainSizer is just a shortcut to it.
    SetSizer(mainSizer);
}

// ---- Captions

wxBitmap RenderCaptionImage(const wxString& whole, const wxImage& band, const wxColour& colour)
{
    // One line on a bar no wider than the screen: a title of millions of
    // characters is neither measured nor drawn whole (its picture would pass
    // the largest bitmap the toolkit can make).
    const wxString text = zowx::ShortenedForOneLine(whole);
    const wxFont font = CaptionFont();
    wxSize extent;
    {
        // A memory DC needs a bitmap before it can measure text, and the size of the real one is
        // not known yet, so a single pixel stands in.
        wxBitmap probe(1, 1, 24);
        wxMemoryDC dc(probe);
        dc.SetFont(font);
        extent = dc.GetTextExtent(text);
    }
    // A bitmap needs at least one pixel each way, even when the text measures zero.
    const int width = std::max(extent.GetWidth(), 1);
    const int height = std::max(extent.GetHeight(), 1);
    wxBitmap drawing(width, height, 24);
    {
        // The block ends the DC's hold on the bitmap before ConvertToImage reads it. White text on
        // black makes a pixel's brightness the share of it that the glyph covers: 0 outside, 255
        // inside, values between on smoothed edges.
        wxMemoryDC dc(drawing);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetFont(font);
        dc.SetTextForeground(*wxWHITE);
        dc.DrawText(text, 0, 0);
    }
    const wxImage coverage = drawing.ConvertToImage();
    const int bandHeight = std::max(band.GetHeight(), 1);
    // The width is stretched but the band keeps its height, so the caption is as tall as the band.
    // Without a valid band the text goes on a new image, which wxImage clears to black.
    wxImage result = band.IsOk() ? band.Scale(width, bandHeight) : wxImage(width, bandHeight);
    // SetRGB below changes colours and not alpha, so transparency kept from the band would show
    // through the text.
    if (result.HasAlpha())
        result.ClearAlpha();
    // The text's red channel is its coverage: the alpha of the caption colour.
    const int top = static_cast<int>((bandHeight - height) * 0.5);
    // Text taller than the band is cut at both ends. With a band of 10 and a text of 14, top is
    // -2, so text rows 0, 1, 12 and 13 are skipped; with a band of 20 and a text of 13, top is 3
    // and all rows fit.
    for (int y = 0; y < height; ++y) {
        const int row = top + y;
        if (row < 0 || row >= bandHeight)
            continue;
        for (int x = 0; x < width; ++x) {
            const unsigned alpha = coverage.GetRed(x, y);
            result.SetRGB(x, row, Blend(colour.Red(), result.GetRed(x, row), alpha),
                          Blend(colour.Green(), result.GetGreen(x, row), alpha),
                          Blend(colour.Blue(), result.GetBlue(x, row), alpha));
        }
    }
    return wxBitmap(result, 24);
}

// ---- CPaneTitlePanel

CPaneTitlePanel::CPaneTitlePanel(wxWindow* owner, wxWindow* parent, const wxString& caption, bool stretch,
                                 const wxImage* band, const wxColour& colour)
    : CMyPanel(owner, parent, new wxBoxSizer(wxHORIZONTAL)), m_band(band ? *band : GetPaneTitleBackground()),
      m_colour(colour.IsOk() ? colour : *wxBLACK)
{
    // Without a caption the leading gap is left out too, so a derived constructor can put
    // something else first and add its caption later.
    if (!caption.empty()) {
        AddFiller(kLeadGap);
        // During construction this class's own CreateCaptionBitmap runs, even where a derived
        // class overrides it.
        GetMainSizer()->Add(CreateCaptionBitmap(caption, wxID_ANY, m_colour), 0, kCaptionFlags);
    }
    if (stretch)
        AddStretch();
}

// The cast holds because the constructor passes a wxBoxSizer as the main sizer and nothing
// replaces it later.
wxBoxSizer* CPaneTitlePanel::GetTitleSizer() const
{
    return static_cast<wxBoxSizer*>(GetMainSizer());
}

// Makes the picture and records it with its text, but leaves placing it to the caller. SetCaption
// later redraws the picture recorded last, in m_colour, so a different colour passed here lasts
// until the text changes.
wxGenericStaticBitmap* CPaneTitlePanel::CreateCaptionBitmap(const wxString& text, wxWindowID id, const wxColour& colour)
{
    m_captionText = text;
    // Drawn by wx itself: GTK fades the native picture control.
    m_caption = new wxGenericStaticBitmap(this, id, RenderCaptionImage(text, m_band, colour));
    return m_caption;
}

void CPaneTitlePanel::SetCaption(const wxString& text)
{
    const wxString shown = text.empty() ? wxString(UiStrings::kUntitled) : text;
    if (m_caption) {
        // The same text needs neither a new picture nor a new layout.
        if (shown == m_captionText)
            return;
        m_captionText = shown;
        m_caption->SetBitmap(RenderCaptionImage(shown, m_band, m_colour));
    } else {
        // A bar made without a caption gets it at the end of the row, after whatever was added
        // before.
        GetMainSizer()->Add(CreateCaptionBitmap(shown, wxID_ANY, m_colour), 0, kCaptionFlags);
    }
    Relayout();
}

void CPaneTitlePanel::Relayout()
{
    // The bar keeps the width its container gives it; a bar of its own is
    // fitted to its content.
    if (wxSizer* container = GetContainingSizer())
        container->Layout();
    else
        GetMainSizer()->Fit(this);
    // The container may leave the bar at its old size, and then no size event would move the
    // children. The neighbours of a caption that changed width must still shift, so the inner
    // layout is asked for explicitly.
    GetMainSizer()->Layout();
    Layout();
}

void CPaneTitlePanel::AddCentredWindow(wxWindow* window)
{
    // The band must be the one the fillers use, so that the slices above and below the window
    // continue their picture.
    AddWindowCentredOnBand(GetMainSizer(), window, m_band);
}

void CPaneTitlePanel::AddCentredSizer(wxSizer* sizer)
{
    // A sizer has no parent window to ask for, so the bar is passed as the parent of the band
    // slices.
    AddSizerCentredOnBand(GetMainSizer(), sizer, this, m_band);
}

void CPaneTitlePanel::AddFiller(int width)
{
    // A height of -1 keeps the band's own height.
    NToolPanelCreator::AddExpandBitmap(width, -1, GetMainSizer(), this, false, false, m_band);
}

void CPaneTitlePanel::AddStretch()
{
    NToolPanelCreator::AddExpandBitmap(0, -1, GetMainSizer(), this, true, false, m_band);
}

// With a null sizer the button is already a child of the bar but in no row. The caller then
// chooses between adding it directly and centring it between band slices.
CMyBitmapButton* CPaneTitlePanel::MakeButton(int id, const SButtonImageSet& images, const wxString& toolTip,
                                             const wxString& helpText)
{
    return NToolPanelCreator::AddBitmapButton(nullptr, GetOwner(), this, id, kCentredButtonFlags, images, toolTip,
                                              helpText);
}

// ---- The plain bars

CLibraryTitlePanel::CLibraryTitlePanel(wxWindow* owner, wxWindow* parent)
    : CPaneTitlePanel(owner, parent, UiStrings::kPaneLibrary, true)
{
    AddFiller(kGap);
}

CPropertyTitlePanel::CPropertyTitlePanel(wxWindow* owner, wxWindow* parent)
    : CPaneTitlePanel(owner, parent, UiStrings::kPaneProperty, true)
{
    // The base was told to stretch, so its stretching filler is already in the row and whatever is
    // added from here on sits at the right end.
    AddCentredWindow(MakeButton(ID_COMMIT_PROPERTIES, QZ_BUTTON_IMAGE_SET(PropertyApplyButton),
                                UiStrings::kButtonApplyProperty, UiStrings::kTipApplyProperty));
    AddFiller(kGap);
}

CTimelineTitlePanel::CTimelineTitlePanel(wxWindow* owner, wxWindow* parent)
    : CPaneTitlePanel(owner, parent, UiStrings::kPaneTimeline, true)
{
    AddCentredWindow(MakeButton(ID_TIMELINE_ZOOM_IN, QZ_BUTTON_IMAGE_SET(ZoomInButton),
                                UiStrings::kButtonZoomInTimeline, UiStrings::kTipZoomInTimeline));
    AddFiller(kSmallGap);
    AddCentredWindow(MakeButton(ID_TIMELINE_ZOOM_OUT, QZ_BUTTON_IMAGE_SET(ZoomOutButton),
                                UiStrings::kButtonZoomOutTimeline, UiStrings::kTipZoomOutTimeline));
    AddFiller(kGap);
}

// ---- CPageListTitlePanel

namespace
{
const wxImage& PageListBand()
{
    // Made on the first call and kept for the run. The base constructor needs the band before the
    // derived class has members of its own, so it cannot be a member.
    static const wxImage band = GetPageListTitleSeparator();
    return band;
}
}  // namespace

CPageListTitlePanel::CPageListTitlePanel(wxWindow* owner, wxWindow* parent)
    : CPaneTitlePanel(owner, parent, wxString(), false, &PageListBand(), *wxWHITE)
{
    // The base got an empty caption and added nothing, which lets the Back button stand to the
    // left of the caption.
    m_back = MakeButton(ID_BACK_TO_DOCUMENT, QZ_BUTTON_IMAGE_SET(PageListBackToDocumentButton),
                        UiStrings::kButtonBackToDocument, UiStrings::kTipBackToDocument);
    AddCentredWindow(m_back);
    AddFiller(kGap);
    GetMainSizer()->Add(CreateCaptionBitmap(UiStrings::kDocumentName, wxID_ANY, GetCaptionColour()), 0, kCaptionFlags);
    AddFiller(kGap);
    m_clipPreview = MakeButton(ID_PREVIEW_MOVIE_CLIP, QZ_BUTTON_IMAGE_SET(PageListClipPreviewButton),
                               UiStrings::kButtonClipPreview, UiStrings::kTipClipPreview);
    // A horizontal alignment means nothing in a row: the button goes in as
    // it is.
    GetMainSizer()->Add(m_clipPreview, 0, 0);
    AddStretch();
}

// The call needs its leading ::, because inside the class this member's name hides the free
// functions.
void CPageListTitlePanel::UpdateOwnerCaption()
{
    ::UpdateOwnerCaption(m_view, this);
}

void UpdateOwnerCaption(const CMainView* view, CPageListTitlePanel* panel)
{
    if (!panel)
        return;
    // No view counts as no edit target and leads to the document state.
    const int kind = view ? view->GetEditTargetKind() : NEditTargetKind::kNone;
    wxString title;
    if (kind == NEditTargetKind::kMovieClip || kind == NEditTargetKind::kDrawingPad) {
        // Without an owner the title stays empty and the caption is the bare prefix.
        if (const auto owner = view->GetCurrentPageOwner())
            title = owner->GetString(NPropId::kTitle);
    }
    UpdateOwnerCaption(kind, title, panel);
}

void UpdateOwnerCaption(int editTargetKind, const wxString& ownerTitle, CPageListTitlePanel* panel)
{
    if (!panel)
        return;
    const bool library =
        editTargetKind == NEditTargetKind::kMovieClip || editTargetKind == NEditTargetKind::kDrawingPad;
    // Visibility comes before the caption, because SetCaption lays the bar out and hidden buttons
    // must take no room in it.
    panel->GetBackButton()->Show(library);
    panel->GetClipPreviewButton()->Show(library);
    panel->SetCaption(library ? kOwnerCaptionPrefix + ownerTitle : wxString(UiStrings::kDocumentName));
    // SetCaption returns early when the text is unchanged, yet the buttons may have changed, so
    // the layout is repeated here.
    panel->GetTitleSizer()->Layout();
    panel->Layout();
}

// ---- CMainViewTitlePanel

namespace
{
const wxImage& StageBand()
{
    static const wxImage band = GetStageTitleSeparator();
    return band;
}

// The strings are held by reference, so an entry is for use on the spot: the constructor below
// reads its entries at once and stores none.
struct SStageButton
{
    int id;
    SButtonImageSet images;
    const wxString& toolTip;
    const wxString& helpText;
};

// The zoom label's text colour, fixed by the label background's middle pixel
// the first time it is asked.
const wxColour& ZoomTextColour(const wxImage& background)
{
    static const wxColour colour = [&background] {
        const int x = background.GetWidth() / 2;
        const int y = background.GetHeight() / 2;
        const int sum = background.GetRed(x, y) + background.GetGreen(x, y) + background.GetBlue(x, y);
        // The sum runs from 0 to 765. A grey of 127 gives 381 and white text; a grey of 128 gives
        // 384 and black text.
        return sum <= kDarkBackgroundSum ? *wxWHITE : *wxBLACK;
    }();
    return colour;
}
}  // namespace

int CMainViewTitlePanel::GetPageNumber() const
{
    return m_jump ? m_jump->GetValue() : 1;
}

void CMainViewTitlePanel::SetPageNumber(int number)
{
    if (m_jump)
        m_jump->SetValue(number);
}

CMainViewTitlePanel::CMainViewTitlePanel(wxWindow* owner, wxWindow* parent,
                                         const std::function<void(wxMenu*)>& fillZoomMenu)
    : CPaneTitlePanel(owner, parent, UiStrings::kPaneEditingWindow, false, &StageBand())
{
    AddFiller(kLeadGap);
    GetMainSizer()->Add(MakeButton(ID_PREVIEW_PAGE, QZ_BUTTON_IMAGE_SET(StagePagePreviewButton),
                                   UiStrings::kButtonPagePreview, UiStrings::kTipPagePreview),
                        0, 0);
    AddFiller(kWideGap);

    // The playback controls get a row of their own so that ShowPlaybackControls can show or hide
    // them with one call.
    m_playback = new wxBoxSizer(wxHORIZONTAL);
    const auto addPlayback = [this](const SStageButton& b, int proportion) {
        m_playback->Add(MakeButton(b.id, b.images, b.toolTip, b.helpText), proportion, wxALL | wxEXPAND, 0);
    };
    addPlayback({ID_PLAY_HEAD, QZ_BUTTON_IMAGE_SET(StageHeadButton), UiStrings::kButtonHead, UiStrings::kTipHead}, 0);
    addPlayback({ID_PLAY_PREV, QZ_BUTTON_IMAGE_SET(StagePrevButton), UiStrings::kButtonPrev, UiStrings::kTipPrev},
                kPrevProportion);
    addPlayback({ID_PLAY_NEXT, QZ_BUTTON_IMAGE_SET(StageNextButton), UiStrings::kButtonNext, UiStrings::kTipNext}, 0);
    addPlayback({ID_PLAY_TAIL, QZ_BUTTON_IMAGE_SET(StageTailButton), UiStrings::kButtonTail, UiStrings::kTipTail}, 0);
    m_jump = new zowx::CZoSpinCtrl(this, ID_PLAY_JUMP, wxString(), wxDefaultPosition, wxSize(kJumpWidth, -1),
                                   wxSP_ARROW_KEYS | wxTE_PROCESS_ENTER, kJumpMin, kJumpMax, kJumpMin,
                                   zowx::CZoSpinCtrl::GetDefaultName());
    m_jump->SetToolTip(UiStrings::kButtonJump);
    // The field need not be as tall as the band, so it goes in with slices above and below it.
    AddWindowCentredOnBand(m_playback, m_jump, StageBand());
    addPlayback({ID_PLAY, QZ_BUTTON_IMAGE_SET(StagePlayButton), UiStrings::kButtonPlay, UiStrings::kTipPlay}, 0);
    addPlayback({ID_PAUSE, QZ_BUTTON_IMAGE_SET(StagePauseButton), UiStrings::kButtonPause, UiStrings::kTipPause}, 0);
    // The group's height is measured at this call, so it has to be complete by now; controls added
    // later would not be counted in the slices.
    AddCentredSizer(m_playback);

    // Takes the spare width, which pushes the grid, snap and zoom elements to the right end.
    AddStretch();
    const SStageButton right[] = {
        {ID_SHOW_GRID, QZ_BUTTON_IMAGE_SET(StageGridButton), UiStrings::kButtonShowGrid, UiStrings::kTipShowGrid},
        {ID_SNAP_TO_GRID, QZ_BUTTON_IMAGE_SET(StageSnapButton), UiStrings::kButtonSnapToGrid,
         UiStrings::kTipSnapToGrid},
        {ID_ZOOM_IN, QZ_BUTTON_IMAGE_SET(ZoomInButton), UiStrings::kButtonZoomIn, UiStrings::kTipZoomIn},
        {ID_ZOOM_OUT, QZ_BUTTON_IMAGE_SET(ZoomOutButton), UiStrings::kButtonZoomOut, UiStrings::kTipZoomOut},
    };
    for (const SStageButton& b : right) {
        AddCentredWindow(MakeButton(b.id, b.images, b.toolTip, b.helpText));
        AddFiller(kSmallGap);
    }

    auto* menu = new wxMenu;
    // Calling an empty std::function would throw; without one the menu simply stays empty.
    if (fillZoomMenu)
        fillZoomMenu(menu);
    // The label and the arrow button beside it open the same menu.
    m_zoomLabel = new CDropMenuStaticBitmap(this);
    m_zoomLabel->SetMenu(menu);
    // The label gets its picture before it is placed, because AddCentredWindow measures its height
    // once, on adding.
    UpdateZoomLabel(0.0, true);
    AddCentredWindow(m_zoomLabel);
    const SButtonImageSet arrow = QZ_BUTTON_IMAGE_SET(StageZoomMenuButton);
    AddCentredWindow(NToolPanelCreator::AddDropMenuButton(menu, owner, this, arrow.normal(), arrow.pressed(),
                                                          arrow.disabled(), arrow.hover()));
    AddFiller(kGap);
}

void CMainViewTitlePanel::UpdateZoomLabel(double zoom, bool fit)
{
    if (!m_zoomLabel)
        return;
    // The cast cuts the fraction: 1.5 shows 150 and 0.666 shows 66. With fit set, zoom is ignored.
    const wxString text = fit ? wxString(UiStrings::kZoomFit)
                              : wxString::Format(UiStrings::kZoomPercentFormat, static_cast<int>(zoom * 100));
    DrawZoomLabel(text);
}

void CMainViewTitlePanel::DrawZoomLabel(const wxString& text)
{
    // Matching text is not enough on its own: a label that has no valid picture yet must still be
    // drawn.
    if (text == m_zoomLabel->GetShownText() && m_zoomLabel->GetBitmap().IsOk())
        return;
    m_zoomLabel->SetShownText(text);
    const wxImage background = GetStageZoomLabelBackground();
    const wxColour& textColour = ZoomTextColour(background);
    const int cx = background.GetWidth() / 2;
    const int cy = background.GetHeight() / 2;
    // Solid background mode paints a box behind the text, and the background's middle colour makes
    // that box blend in.
    const wxColour middle(background.GetRed(cx, cy), background.GetGreen(cx, cy), background.GetBlue(cx, cy));
    wxBitmap bitmap(background, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetFont(CaptionFont());
        const wxSize extent = dc.GetTextExtent(text);
        // A text wider than the label starts at its left edge instead of at a negative position.
        // With a background 60 wide and a text 25 wide, x is 17.
        const int x = std::max(0, (background.GetWidth() - extent.GetWidth()) / 2);
        const int y = std::max(0, (background.GetHeight() - extent.GetHeight()) / 2) - 1;
        dc.SetTextForeground(textColour);
        dc.SetTextBackground(middle);
        dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
        dc.DrawText(text, x, y);
    }
    m_zoomLabel->SetBitmap(bitmap);
    ++m_zoomDraws;
}

// ShowItems also reaches nested sizers, so the Jump field and its band slices follow. Hidden items
// give up their room, which needs a new layout.
void CMainViewTitlePanel::ShowPlaybackControls(bool show)
{
    m_playback->ShowItems(show);
    Relayout();
}

// ---- Pane elements

bool IsWindowOrSizerShown(wxObject* object)
{
    // This is the window's own flag: a window on a hidden parent still counts as shown. A null
    // object fails both casts and gives false.
    if (auto* window = wxDynamicCast(object, wxWindow))
        return window->IsShown();
    // The first item can speak for the whole sizer because ShowItems sets all items alike; an
    // empty sizer counts as not shown. The cast to size_t is needed because a plain 0 could also
    // mean a null window or sizer pointer.
    if (auto* sizer = wxDynamicCast(object, wxSizer))
        return sizer->GetItemCount() > 0 && sizer->GetItem(static_cast<size_t>(0))->IsShown();
    return false;
}

// Changes visibility without a layout, so the caller must lay out the parent to close or open the
// gap.
void ShowWindowOrSizer(wxObject* object, bool show)
{
    if (auto* window = wxDynamicCast(object, wxWindow))
        window->Show(show);
    else if (auto* sizer = wxDynamicCast(object, wxSizer))
        sizer->ShowItems(show);
}
