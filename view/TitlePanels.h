#pragma once
// The panel base of the frame's strips and the title bars of the panes: a
// caption rendered into a bitmap on the pane's band picture, band fillers
// between the elements, and the buttons of each pane.
#include "view/ToolPanelCreator.h"
#include "view/ViewControls.h"
#include "view/ViewFrame.h"

#include <wx/colour.h>
#include <wx/image.h>
#include <wx/panel.h>

#include <functional>

class CDropMenuStaticBitmap;
class CMainView;
class CMyBitmapButton;
class wxBoxSizer;
class wxMenu;
class wxGenericStaticBitmap;
namespace zowx
{
class CZoSpinCtrl;
}

// A panel that hands its owner window (the frame) on to the buttons it
// makes.
class CMyPanel : public wxPanel
{
public:
    CMyPanel(wxWindow* owner, wxWindow* parent, wxSizer* mainSizer, long style = wxTAB_TRAVERSAL);

    wxWindow* GetOwner() const { return m_owner; }
    wxSizer* GetMainSizer() const { return m_mainSizer; }

private:
    wxWindow* m_owner;
    wxSizer* m_mainSizer;
};

// The caption text in the colour, anti-aliased, on the band picture
// stretched to the text's width.
wxBitmap RenderCaptionImage(const wxString& text, const wxImage& band, const wxColour& colour);

class CPaneTitlePanel : public CMyPanel
{
public:
    // An empty caption makes no caption; a null band is the default pane
    // band; an invalid colour is black.
    CPaneTitlePanel(wxWindow* owner, wxWindow* parent, const wxString& caption, bool stretch,
                    const wxImage* band = nullptr, const wxColour& colour = wxNullColour);

    virtual wxImage GetBandImage() const { return m_band; }
    virtual wxColour GetCaptionColour() const { return m_colour; }
    virtual wxGenericStaticBitmap* CreateCaptionBitmap(const wxString& text, wxWindowID id, const wxColour& colour);
    // An empty text shows "Untitled".
    virtual void SetCaption(const wxString& text);

    void AddCentredWindow(wxWindow* window);
    void AddCentredSizer(wxSizer* sizer);

    wxGenericStaticBitmap* GetCaptionBitmap() const { return m_caption; }
    const wxString& GetCaptionText() const { return m_captionText; }
    wxBoxSizer* GetTitleSizer() const;

protected:
    // The panel's fillers, on its band: a fixed width, or the stretching one.
    void AddFiller(int width);
    void AddStretch();
    // A title-bar button, not yet placed.
    CMyBitmapButton* MakeButton(int id, const SButtonImageSet& images, const wxString& toolTip,
                                const wxString& helpText);
    void Relayout();

private:
    wxImage m_band;
    wxColour m_colour;
    wxGenericStaticBitmap* m_caption = nullptr;
    wxString m_captionText;
};

class CLibraryTitlePanel : public CPaneTitlePanel
{
public:
    CLibraryTitlePanel(wxWindow* owner, wxWindow* parent);
};

class CPropertyTitlePanel : public CPaneTitlePanel
{
public:
    CPropertyTitlePanel(wxWindow* owner, wxWindow* parent);
};

class CTimelineTitlePanel : public CPaneTitlePanel
{
public:
    CTimelineTitlePanel(wxWindow* owner, wxWindow* parent);
};

// The page list's bar: "Document", or "> " and the name of the movie clip or
// drawing pad being edited with the Back and Clip Preview buttons.
class CPageListTitlePanel : public CPaneTitlePanel, public IViewTitlePanel
{
public:
    CPageListTitlePanel(wxWindow* owner, wxWindow* parent);

    void SetCaption(const wxString& text) override { CPaneTitlePanel::SetCaption(text); }
    // Follows the view set with SetView.
    void UpdateOwnerCaption() override;

    void SetView(const CMainView* view) { m_view = view; }
    CMyBitmapButton* GetBackButton() const { return m_back; }
    CMyBitmapButton* GetClipPreviewButton() const { return m_clipPreview; }

private:
    CMyBitmapButton* m_back = nullptr;
    CMyBitmapButton* m_clipPreview = nullptr;
    const CMainView* m_view = nullptr;
};

// Names the view's page owner in the page list's bar.
void UpdateOwnerCaption(const CMainView* view, CPageListTitlePanel* panel);
// The same from the edit target kind and the owner's title.
void UpdateOwnerCaption(int editTargetKind, const wxString& ownerTitle, CPageListTitlePanel* panel);

// The stage's bar: page preview, page playback (shown while a flip animation
// is edited), grid, snap and zoom.
class CMainViewTitlePanel : public CPaneTitlePanel, public IViewTitlePanel, public IViewStageTitleControls
{
public:
    // fillZoomMenu fills the zoom label's menu with the zoom commands.
    CMainViewTitlePanel(wxWindow* owner, wxWindow* parent,
                        const std::function<void(wxMenu*)>& fillZoomMenu = std::function<void(wxMenu*)>());

    void SetCaption(const wxString& text) override { CPaneTitlePanel::SetCaption(text); }
    void UpdateOwnerCaption() override {}

    // "Fit", or the zoom in percent; redrawn only when the text changes.
    void UpdateZoomLabel(double zoom, bool fit) override;
    // The Jump field (1 the first page).
    int GetPageNumber() const override;
    void SetPageNumber(int number) override;
    void ShowPlaybackControls(bool show);

    CDropMenuStaticBitmap* GetZoomLabel() const { return m_zoomLabel; }
    wxSizer* GetPlaybackSizer() const { return m_playback; }
    zowx::CZoSpinCtrl* GetJumpControl() const { return m_jump; }
    // How often the zoom label was drawn.
    int GetZoomLabelDrawCount() const { return m_zoomDraws; }

private:
    void DrawZoomLabel(const wxString& text);

    CDropMenuStaticBitmap* m_zoomLabel = nullptr;
    wxSizer* m_playback = nullptr;
    zowx::CZoSpinCtrl* m_jump = nullptr;
    int m_zoomDraws = 0;
};

// A pane element, a window or a sizer: shown by its own state, or by its
// first item's; anything else is not shown and is left alone.
bool IsWindowOrSizerShown(wxObject* object);
void ShowWindowOrSizer(wxObject* object, bool show);
