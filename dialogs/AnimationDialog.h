#pragma once
// The animation chooser: the catalog entries of one group as a grid of cells,
// each playing its animated preview above its name, a larger preview of the
// chosen entry and choice, and the entry's choices in a radio box. The cells
// are made in reply to an event the grid posts to itself, so the dialog is on
// screen before the pictures load. The dialog remembers its size.
#include "dialogs/AnimationWizards.h"

#include <wx/animate.h>
#include <wx/bitmap.h>
#include <wx/gifdecod.h>
#include <wx/image.h>
#include <wx/timer.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/longlong.h>
#include <wx/scrolwin.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <vector>

struct SAnimationSettingInfo;
class wxAnimationCtrl;
class wxBoxSizer;

// The event the grid posts to itself to fill after the dialog is shown.
class wxPostInitEvent : public wxEvent
{
public:
    wxPostInitEvent();
    wxEvent* Clone() const override { return new wxPostInitEvent(*this); }
};
wxDECLARE_EVENT(wxEVT_ANIMATION_POST_INIT, wxPostInitEvent);

// A cell's animated picture, decoded once before its cell is made. Frames
// are turned into bitmaps only when first drawn (and composed then, but for
// a first frame prepared ahead), so cells that are never on screen send
// nothing to the display.
class CCellPicture
{
public:
    // False (and an empty picture) when the file is missing or no GIF.
    bool Load(const wxString& path);
    bool IsOk() const { return !m_frames.empty(); }
    wxSize GetSize() const { return m_size; }
    unsigned GetFrameCount() const { return static_cast<unsigned>(m_frames.size()); }
    // The frame's delay in milliseconds, 1 for a delay of 0.
    int GetTimerDelay(unsigned frame) const;
    // The whole picture as it shows at the frame, over the background.
    const wxBitmap& GetFrameBitmap(unsigned frame, const wxColour& background);
    // Composes the first frame over the background ahead of its bitmap;
    // touches no window, so a worker thread can do it.
    void PrepareFirstFrame(const wxColour& background);

private:
    struct SFrame
    {
        wxPoint position;
        wxAnimationDisposal disposal = wxANIM_UNSPECIFIED;
        long delay = 0;
        wxBitmap composed;
    };
    wxImage ComposeNext();
    void ComposeUpTo(unsigned frame);

    // Keeps the decoded frames in their compact form until they are composed.
    std::unique_ptr<wxGIFDecoder> m_decoder;
    std::vector<SFrame> m_frames;
    wxSize m_size;
    // The picture as the next uncomposed frame is drawn onto.
    wxImage m_canvas;
    unsigned m_composed = 0;
    wxColour m_background;
    // The first frame as prepared, until its bitmap is made.
    wxImage m_firstFrame;
};

class CAnimationDialog : public wxDialog, public CAnimationTypeHolder
{
public:
    class IAnimationItem
    {
    public:
        virtual ~IAnimationItem() = default;
        virtual void RefreshCell() = 0;
        virtual const SAnimationSettingInfo* GetEntry() const = 0;
    };
    class IAnimationSelectorControl
    {
    public:
        virtual ~IAnimationSelectorControl() = default;
        virtual void StopAllPreviews() = 0;
    };

    // Ends with wxID_OK, wxID_CANCEL or wxID_BACKWARD.
    CAnimationDialog(wxWindow* parent, int group, int targetPlayerCode);

    // The chosen entry (none when no cell was chosen) and choice.
    const SAnimationSettingInfo* GetEntry() const { return m_selected ? m_selected->GetEntry() : nullptr; }
    int GetChoice() const { return m_choice; }
    // The document's target player, which decides the entries offered.
    int GetTargetPlayerCode() const { return m_targetPlayerCode; }
    IAnimationItem* GetSelectedCell() const { return m_selected; }
    // A cell chose itself (a click), or the dialog's OK (a double click).
    void SelectCell(IAnimationItem* cell);
    void RunOk();
    // The grid and the preview, for tests and the benchmark.
    wxWindow* GetSelectorWindow() const;
    wxAnimationCtrl* GetPreviewControl() const { return m_preview; }

    void EndModal(int result) override;
    // Lays the dialog out and keeps the client size it was laid out at.
    bool Layout() override;

    // The stored size, limited to the screen and at least the minimum.
    static wxSize ReadDialogSize();

private:
    void BuildOptions();
    void ReloadPreview();
    void OnOk(wxCommandEvent& event);
    void OnBack(wxCommandEvent& event);
    void OnRadio(wxCommandEvent& event);
    void OnUpdateOk(wxUpdateUIEvent& event);
    void OnSize(wxSizeEvent& event);

    wxBoxSizer* m_options = nullptr;
    IAnimationItem* m_selected = nullptr;
    wxAnimationCtrl* m_preview = nullptr;
    IAnimationSelectorControl* m_selector = nullptr;
    int m_choice = 0;
    int m_targetPlayerCode = 0;
    // Every change of the contents lays the dialog out at once, so a size
    // event at this size has nothing to fit.
    wxSize m_laidOutClientSize;

    wxDECLARE_EVENT_TABLE();
};

// What a cell offers the grid, which passes it the pointer's doings.
class IUpdateBackgroundColour
{
public:
    virtual ~IUpdateBackgroundColour() = default;
    virtual void UpdateBackgroundColour() = 0;
    virtual void RefreshCell() = 0;
    virtual void OnCellLeftDown() = 0;
    virtual void OnCellLeftUp() = 0;
    virtual void OnCellDoubleClick() = 0;
};

class CAnimationButton;

// The grid of cells. It is one window that draws every cell itself and
// hands the mouse to the cell under the pointer: a child window per cell
// would cost the toolkit a widget, a style and a paint each.
class CAnimationSelectorControl : public wxScrolledWindow, public CAnimationDialog::IAnimationSelectorControl
{
public:
    CAnimationSelectorControl(CAnimationDialog* dialog, int group, int targetPlayerCode);
    ~CAnimationSelectorControl() override;
    void StopAllPreviews() override;
    std::vector<CAnimationButton*> GetCells() const;
    // True once the cells are made.
    bool IsFilled() const { return m_filled; }
    // The cell at the point of the window, none between the cells.
    CAnimationButton* CellAt(const wxPoint& point) const;
    CAnimationButton* GetHoveredCell() const { return m_hovered; }

    // The mouse held for the cell between its button's press and release.
    void CaptureFor(CAnimationButton* cell);
    void ReleaseFor(CAnimationButton* cell);
    bool IsCapturedBy(const CAnimationButton* cell) const;
    // Repaints the part of the grid's whole area.
    void RefreshArea(const wxRect& area);

private:
    void StartDecoding();
    // Decodes the pictures no thread has taken yet, on the calling thread.
    void DecodeWaitingPictures();
    // Waits for the workers; helping (the cells wait for the pictures) makes
    // the calling thread decode what is still waiting first.
    void WaitForDecoding(bool helping);
    void OnPostInit(wxPostInitEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void Hover(CAnimationButton* cell);
    // Breaks every cell's name into the lines that fit across it, all cells
    // as tall as the longest name needs.
    void WrapNames();
    // Places the cells and sets the scrollable area, fitting the scroll
    // bars to it unless the caller has that done.
    void LayoutCells(bool fitScrollBars = true);

    CAnimationDialog* m_dialog;
    std::vector<std::unique_ptr<CAnimationButton>> m_cells;
    CAnimationButton* m_hovered = nullptr;
    CAnimationButton* m_captured = nullptr;
    // The entries offered and their pictures, decoded by the workers until
    // the cells take them.
    std::vector<const SAnimationSettingInfo*> m_entries;
    std::vector<std::wstring> m_paths;
    std::vector<CCellPicture> m_pictures;
    std::vector<std::future<void>> m_decoding;
    // The next picture a thread takes to decode.
    std::atomic<std::size_t> m_nextPicture{0};
    // The pictures decoded (or found missing or broken) so far.
    std::atomic<std::size_t> m_decoded{0};
    int m_group;
    int m_targetPlayerCode;
    bool m_filled = false;

    wxDECLARE_EVENT_TABLE();
};

// One cell of the grid: the entry's picture playing above its name. It is
// drawn by the grid and owns the timer that moves its picture on.
class CAnimationButton : public wxEvtHandler, public IUpdateBackgroundColour, public CAnimationDialog::IAnimationItem
{
public:
    CAnimationButton(CAnimationSelectorControl* grid, CAnimationDialog* dialog, const SAnimationSettingInfo* entry,
                     CCellPicture&& decoded);
    ~CAnimationButton() override;

    void UpdateBackgroundColour() override;
    void RefreshCell() override;
    void OnCellLeftDown() override;
    void OnCellLeftUp() override;
    void OnCellDoubleClick() override;
    const SAnimationSettingInfo* GetEntry() const override { return m_entry; }
    // The entry's index, as the cell's id.
    int GetId() const;
    // Where the cell lies on the grid's whole (scrollable) area.
    wxRect GetRect() const { return m_rect; }
    wxSize GetSize() const { return m_rect.GetSize(); }
    void Move(const wxPoint& position) { m_rect.SetPosition(position); }
    // A point of the cell (from its top left corner) on the screen.
    wxPoint ClientToScreen(const wxPoint& point) const;
    // Where the picture plays within the cell, and which frame shows.
    wxRect GetPictureRect() const;
    unsigned GetCurrentFrame() const { return m_frame; }
    bool IsPlaying() const { return m_timer.IsRunning(); }
    void StopPreview() { m_timer.Stop(); }
    // Draws the cell at its place; the DC works in the grid's whole area,
    // with the names' font and colour chosen.
    void Draw(wxDC& dc);
    // The name as drawn, a line each, `lineHeight` apart; the cell grows
    // to hold `lineCount` lines (at least these) below its picture.
    void SetNameLines(std::vector<wxString> lines, int lineHeight, int lineCount);
    const std::vector<wxString>& GetNameLines() const { return m_nameLines; }
    // The room a line of the name has across the cell.
    int GetNameWidth() const;
    // Where the name's lines begin within the cell.
    wxPoint GetNamePosition() const;

private:
    void OnFrameTimer(wxTimerEvent& event);

    CAnimationSelectorControl* m_grid;
    CAnimationDialog* m_dialog;
    CCellPicture m_picture;
    // Frames advance on this one-shot timer, restarted with each frame's delay.
    wxTimer m_timer;
    unsigned m_frame = 0;
    const SAnimationSettingInfo* m_entry;
    wxRect m_rect;
    // White until the first UpdateBackgroundColour.
    wxColour m_colour = *wxWHITE;
    // When the left button last went down on the cell, 0 for not lately.
    wxLongLong m_lastDown = 0;
    std::vector<wxString> m_nameLines;
    int m_lineHeight = 0;
};
