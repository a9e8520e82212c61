// The grid the animation dialog chooses from: cell pictures, cell buttons and the control laying them out.

#include "dialogs/AnimationDialog.h"

#include "dialogs/AnimationCatalog.h"
#include "foundation/base/UiStrings.h"
#include "foundation/base/UsableCores.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/config.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/radiobox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/time.h>
#include <wx/tooltip.h>
#include <wx/utils.h>
#include <wx/valgen.h>

#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/hashmap.h>
#include <wx/gifdecod.h>
#include <wx/file.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <thread>
#include <unordered_map>

namespace
{

constexpr int kVirtualSide = 1600;
constexpr int kScrollStep = 32;
constexpr int kCellGap = 5;
constexpr int kPictureInset = 5;
constexpr int kCellExtraWidth = 10;
constexpr int kCellExtraHeight = 30;
constexpr int kNameLeft = 7;
constexpr int kNameGap = 3;
// Room kept right of a name's lines, inside the chosen cell's frame.
constexpr int kNameRight = 3;
// Room below the name's last line, as a one-line name has in a cell of the
// picture's height plus 30.
constexpr int kNameBottom = 5;
constexpr int kFrameWidth = 2;
// How far a line's width added up from its words may lie from the room of
// a cell's name before the line is measured whole.
constexpr int kNameWidthTolerance = 4;
constexpr int kOutOfView = -3200;
// A cell picture is a small file; anything larger is not read.
constexpr wxFileOffset kMaxPictureBytes = 8 * 1024 * 1024;
// Threads that decode a grid's pictures; small pictures, so a few suffice.
constexpr unsigned kDecodingWorkers = 4;
// The cores the decoding leaves to the GUI thread, which builds the dialog
// meanwhile and waits on the display server.
constexpr unsigned kCoresForTheGui = 1;
// When the system does not say how quick a double click is.
constexpr long kDoubleClickMs = 400;
const wxColour kCellColour(238, 238, 238);
const wxColour kCellHoverColour(238, 238, 238);
const wxColour kSelectedFrameColour(255, 153, 0);

// The text in lines no wider than `width` as `measure` finds them: broken
// between words, and inside a word only where the word alone is too wide.
template <class TMeasure> std::vector<wxString> WrapText(const wxString& text, int width, TMeasure measure)
{
    std::vector<wxString> lines;
    wxString line;
    const auto place = [&](const wxString& word) {
        const wxString joined = line.empty() ? word : line + " " + word;
        if (line.empty() || measure(joined) <= width) {
            line = joined;
            return;
        }
        lines.push_back(line);
        line = word;
    };
    for (const wxString& word : wxSplit(text, ' ', '\0')) {
        if (word.empty())
            continue;
        if (measure(word) <= width) {
            place(word);
            continue;
        }
        // A word wider than the cell: as many of its letters as fit a line.
        wxString piece;
        for (const wxUniChar c : word) {
            if (!piece.empty() && measure(piece + c) > width) {
                place(piece);
                lines.push_back(line);
                line.clear();
                piece.clear();
            }
            piece += c;
        }
        place(piece);
    }
    if (!line.empty() || lines.empty())
        lines.push_back(line);
    return lines;
}

// Enough workers for the pictures without taking the GUI thread's core,
// but one at least while there are pictures.
std::size_t DecodingWorkers(std::size_t pictures)
{
    return zowx::SpareWorkers(static_cast<unsigned>(pictures), kCoresForTheGui, kDecodingWorkers);
}

}  // namespace

// ---- CCellPicture

bool CCellPicture::Load(const wxString& path)
{
    m_frames.clear();
    m_composed = 0;
    m_firstFrame = wxImage();
    if (!wxFileName::FileExists(path))
        return false;
    // Read whole: the decoder asks for a few bytes at a time.
    wxFile file(path);
    const wxFileOffset length = file.IsOpened() ? file.Length() : 0;
    if (length <= 0 || length > kMaxPictureBytes)
        return false;
    std::vector<char> bytes(static_cast<std::size_t>(length));
    if (file.Read(bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        return false;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    auto decoder = std::make_unique<wxGIFDecoder>();
    if (!in.IsOk() || decoder->LoadGIF(in) != wxGIF_OK || decoder->GetFrameCount() == 0)
        return false;
    m_size = decoder->GetAnimationSize();
    m_frames.resize(decoder->GetFrameCount());
    for (unsigned index = 0; index < m_frames.size(); ++index) {
        SFrame& frame = m_frames[index];
        frame.position = decoder->GetFramePosition(index);
        frame.disposal = decoder->GetDisposalMethod(index);
        frame.delay = decoder->GetDelay(index);
    }
    m_decoder = std::move(decoder);
    return true;
}

int CCellPicture::GetTimerDelay(unsigned frame) const
{
    const long delay = frame < m_frames.size() ? m_frames[frame].delay : 0;
    return delay > 0 ? static_cast<int>(delay) : 1;
}

// Draws the next frame onto the canvas, as a player does: over what the
// previous ones left, then its disposal. The picture as that frame shows it.
wxImage CCellPicture::ComposeNext()
{
    if (m_composed == 0) {
        m_canvas.Create(m_size.x, m_size.y, false);
        m_canvas.SetRGB(wxRect(m_size), m_background.Red(), m_background.Green(), m_background.Blue());
    }
    const SFrame& current = m_frames[m_composed];
    wxImage part;
    m_decoder->ConvertToImage(m_composed, &part);
    const wxImage before = current.disposal == wxANIM_TOPREVIOUS ? m_canvas.Copy() : wxImage();
    m_canvas.Paste(part, current.position.x, current.position.y);
    wxImage shown = m_canvas.Copy();
    if (current.disposal == wxANIM_TOBACKGROUND)
        m_canvas.SetRGB(wxRect(current.position, part.GetSize()), m_background.Red(), m_background.Green(),
                        m_background.Blue());
    else if (current.disposal == wxANIM_TOPREVIOUS)
        m_canvas = before;
    ++m_composed;
    return shown;
}

void CCellPicture::ComposeUpTo(unsigned frame)
{
    while (m_composed <= frame) {
        SFrame& current = m_frames[m_composed];
        current.composed = wxBitmap(ComposeNext());
    }
}

void CCellPicture::PrepareFirstFrame(const wxColour& background)
{
    if (!IsOk())
        return;
    m_background = background;
    m_composed = 0;
    m_firstFrame = ComposeNext();
}

const wxBitmap& CCellPicture::GetFrameBitmap(unsigned frame, const wxColour& background)
{
    if (background != m_background) {
        // Transparent parts show the cell's colour: compose afresh.
        m_background = background;
        m_composed = 0;
        m_firstFrame = wxImage();
        for (SFrame& each : m_frames)
            each.composed = wxNullBitmap;
    }
    frame = std::min<unsigned>(frame, GetFrameCount() - 1);
    if (frame == 0 && m_firstFrame.IsOk()) {
        // Composed while the picture was decoded; only the bitmap is new.
        m_frames[0].composed = wxBitmap(m_firstFrame);
        m_firstFrame = wxImage();
    }
    if (!m_frames[frame].composed.IsOk()) {
        if (frame < m_composed) {
            // The frame was composed before and its bitmap dropped: start again.
            m_composed = 0;
        }
        ComposeUpTo(frame);
    }
    return m_frames[frame].composed;
}

// ---- CAnimationButton

CAnimationButton::CAnimationButton(CAnimationSelectorControl* grid, CAnimationDialog* dialog,
                                   const SAnimationSettingInfo* entry, CCellPicture&& decoded)
    : m_grid(grid), m_dialog(dialog), m_picture(std::move(decoded)), m_timer(this), m_entry(entry),
      m_rect(wxPoint(kOutOfView, kOutOfView), m_picture.GetSize() + wxSize(kCellExtraWidth, kCellExtraHeight))
{
    Bind(wxEVT_TIMER, &CAnimationButton::OnFrameTimer, this);
    if (m_picture.IsOk())
        m_timer.Start(m_picture.GetTimerDelay(0), wxTIMER_ONE_SHOT);
    UpdateBackgroundColour();
}

CAnimationButton::~CAnimationButton()
{
    m_timer.Stop();
}

int CAnimationButton::GetId() const
{
    return m_entry->index;
}

wxPoint CAnimationButton::ClientToScreen(const wxPoint& point) const
{
    return m_grid->ClientToScreen(m_grid->CalcScrolledPosition(m_rect.GetPosition() + point));
}

wxRect CAnimationButton::GetPictureRect() const
{
    return wxRect(wxPoint(kPictureInset, kPictureInset), m_picture.GetSize());
}

int CAnimationButton::GetNameWidth() const
{
    return m_rect.GetWidth() - kNameLeft - kNameRight;
}

wxPoint CAnimationButton::GetNamePosition() const
{
    return wxPoint(kNameLeft, GetPictureRect().GetBottom() + 1 + kNameGap);
}

void CAnimationButton::SetNameLines(std::vector<wxString> lines, int lineHeight, int lineCount)
{
    m_nameLines = std::move(lines);
    m_lineHeight = lineHeight;
    const int count = std::max<int>(lineCount, static_cast<int>(m_nameLines.size()));
    const int height = GetNamePosition().y + count * lineHeight + kNameBottom;
    m_rect.SetHeight(std::max(m_picture.GetSize().GetHeight() + kCellExtraHeight, height));
}

void CAnimationButton::RefreshCell()
{
    m_grid->RefreshArea(m_rect);
}

// Next frame; after the last one the picture starts again at the first.
void CAnimationButton::OnFrameTimer(wxTimerEvent&)
{
    const unsigned count = m_picture.GetFrameCount();
    if (count == 0)
        return;
    m_frame = m_frame + 1 < count ? m_frame + 1 : 0;
    m_grid->RefreshArea(wxRect(m_rect.GetPosition() + GetPictureRect().GetPosition(), m_picture.GetSize()));
    m_timer.Start(m_picture.GetTimerDelay(m_frame), wxTIMER_ONE_SHOT);
}

void CAnimationButton::UpdateBackgroundColour()
{
    // While both states share one colour, whether the pointer is inside
    // changes nothing.
    const bool inside = kCellHoverColour != kCellColour && m_grid->GetHoveredCell() == this;
    const wxColour& colour = inside ? kCellHoverColour : kCellColour;
    if (m_colour == colour)
        return;
    m_colour = colour;
    RefreshCell();
}

void CAnimationButton::Draw(wxDC& dc)
{
    // The name stays within the cell, as in a window of its own.
    wxDCClipper clip(dc, m_rect);
    const wxPoint origin = m_rect.GetPosition();
    const wxColour background = m_colour;
    dc.SetBrush(wxBrush(background));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(m_rect);
    const wxRect picture(origin + GetPictureRect().GetPosition(), m_picture.GetSize());
    if (m_picture.IsOk())
        dc.DrawBitmap(m_picture.GetFrameBitmap(m_frame, background), picture.GetTopLeft());
    const wxPoint name = origin + GetNamePosition();
    // Straight to the graphics context (which shares the DC's coordinates)
    // where there is one: the DC would measure the text first only to track
    // the area drawn on.
    const std::vector<wxString> whole{m_entry->name};
    const std::vector<wxString>& lines = m_nameLines.empty() ? whole : m_nameLines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int y = name.y + static_cast<int>(i) * m_lineHeight;
        if (wxGraphicsContext* context = dc.GetGraphicsContext())
            context->DrawText(lines[i], name.x, y);
        else
            dc.DrawText(lines[i], name.x, y);
    }
    if (m_grid->IsCapturedBy(this) || m_dialog->GetSelectedCell() == this) {
        const wxSize size = m_rect.GetSize();
        dc.SetBrush(wxBrush(kSelectedFrameColour));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(origin.x, origin.y, size.x, kFrameWidth);
        dc.DrawRectangle(origin.x, origin.y + size.y - kFrameWidth, size.x, kFrameWidth);
        dc.DrawRectangle(origin.x, origin.y, kFrameWidth, size.y);
        dc.DrawRectangle(origin.x + size.x - kFrameWidth, origin.y, kFrameWidth, size.y);
    }
}

void CAnimationButton::OnCellLeftDown()
{
    // A second press on the chosen cell soon after the first counts as a
    // double click, whether or not the toolkit pairs the two presses.
    const wxLongLong now = wxGetLocalTimeMillis();
    const long doubleClickMs = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC, m_grid);
    if (m_dialog->GetSelectedCell() == this && m_lastDown != 0 &&
        now - m_lastDown <= (doubleClickMs > 0 ? doubleClickMs : kDoubleClickMs)) {
        m_lastDown = 0;
        OnCellDoubleClick();
        return;
    }
    m_lastDown = now;
    m_grid->CaptureFor(this);
    RefreshCell();
}

void CAnimationButton::OnCellLeftUp()
{
    if (!m_grid->IsCapturedBy(this))
        return;
    m_dialog->SelectCell(this);
    m_grid->ReleaseFor(this);
    RefreshCell();
}

void CAnimationButton::OnCellDoubleClick()
{
    m_dialog->RunOk();
}

// ---- CAnimationSelectorControl

// clang-format off
wxBEGIN_EVENT_TABLE(CAnimationSelectorControl, wxScrolledWindow)
    EVT_SIZE(CAnimationSelectorControl::OnSize)
    EVT_PAINT(CAnimationSelectorControl::OnPaint)
    EVT_MOUSE_EVENTS(CAnimationSelectorControl::OnMouse)
    EVT_MOUSE_CAPTURE_LOST(CAnimationSelectorControl::OnCaptureLost)
wxEND_EVENT_TABLE()
    // clang-format on

    CAnimationSelectorControl::CAnimationSelectorControl(CAnimationDialog* dialog, int group, int targetPlayerCode)
    : wxScrolledWindow(dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL, "panel"),
      m_dialog(dialog), m_group(group), m_targetPlayerCode(targetPlayerCode)
{
    SetBackgroundColour(*wxWHITE);
    // Every pixel is painted here, the white between the cells included.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The scroll steps and the virtual size, kept without fitting the scroll
    // bars to them: the window has no size yet, and its first size event
    // fits the bars (and lays the cells out) anyway. Fitting them now costs
    // the toolkit a round of scroll bar changes for nothing.
    m_xScrollPixelsPerLine = kScrollStep;
    m_yScrollPixelsPerLine = kScrollStep;
    wxWindowBase::DoSetVirtualSize(kVirtualSide, kVirtualSide);
    Bind(wxEVT_ANIMATION_POST_INIT, &CAnimationSelectorControl::OnPostInit, this);
    StartDecoding();
    wxPostEvent(this, wxPostInitEvent());
}

// Decoding touches no window, so the pictures are decoded on a few worker
// threads while the dialog is built and shown; the cells wait for them.
void CAnimationSelectorControl::StartDecoding()
{
    for (int index = 0;; ++index) {
        const SAnimationSettingInfo* entry = BuildAnimationCatalog(index);
        if (!entry)
            break;
        if (entry->group == m_group && entry->minPlayerCode <= m_targetPlayerCode)
            m_entries.push_back(entry);
    }
    // Finding the program's folder asks the system: once for all the cells.
    const wxString folder = GetEffectThumbnailFolderFile("");
    // Each path and picture is touched by the one thread that took it only,
    // until the workers are joined.
    for (const SAnimationSettingInfo* entry : m_entries)
        m_paths.push_back(wxString(folder + GetAnimationPreviewFileName(*entry)).wc_str());
    m_pictures.resize(m_entries.size());
    const std::size_t workers = DecodingWorkers(m_entries.size());
    for (std::size_t worker = 0; worker < workers; ++worker)
        m_decoding.push_back(std::async(std::launch::async, [this] { DecodeWaitingPictures(); }));
}

void CAnimationSelectorControl::DecodeWaitingPictures()
{
    // A colour of its own: copies of one colour share its data through a
    // count that is not safe across threads.
    const wxColour background(kCellColour.Red(), kCellColour.Green(), kCellColour.Blue());
    for (std::size_t picture = m_nextPicture++; picture < m_pictures.size(); picture = m_nextPicture++) {
        if (m_pictures[picture].Load(m_paths[picture]))
            m_pictures[picture].PrepareFirstFrame(background);
        ++m_decoded;
    }
}

void CAnimationSelectorControl::WaitForDecoding(bool helping)
{
    if (helping)
        DecodeWaitingPictures();
    else
        m_nextPicture = m_pictures.size();
    for (std::future<void>& worker : m_decoding)
        worker.wait();
    m_decoding.clear();
}

CAnimationSelectorControl::~CAnimationSelectorControl()
{
    WaitForDecoding(false);
    if (HasCapture())
        ReleaseMouse();
}

std::vector<CAnimationButton*> CAnimationSelectorControl::GetCells() const
{
    std::vector<CAnimationButton*> cells;
    for (const auto& cell : m_cells)
        cells.push_back(cell.get());
    return cells;
}

void CAnimationSelectorControl::OnPostInit(wxPostInitEvent&)
{
    {
        // The pointer shows the wait only where there is one: the workers
        // have mostly decoded every picture while the dialog was shown.
        std::optional<wxBusyCursor> busy;
        if (m_decoded < m_pictures.size())
            busy.emplace();
        // The GUI thread decodes beside the workers what they have not begun.
        WaitForDecoding(true);
    }
    for (std::size_t cell = 0; cell < m_entries.size(); ++cell)
        // A missing picture still gives a cell with its name.
        m_cells.push_back(
            std::make_unique<CAnimationButton>(this, m_dialog, m_entries[cell], std::move(m_pictures[cell])));
    m_pictures.clear();
    WrapNames();
    m_filled = true;
    LayoutCells();
}

void CAnimationSelectorControl::WrapNames()
{
    wxClientDC dc(this);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const int lineHeight = dc.GetCharHeight();
    // Each text is measured once, and a text of words first from the widths
    // of its words: measured whole only where that comes near the room,
    // so that the breaks fall where measuring each line whole puts them.
    std::unordered_map<wxString, int, wxStringHash, wxStringEqual> measured;
    const auto exact = [&](const wxString& text) {
        const auto [found, added] = measured.try_emplace(text, 0);
        if (added)
            found->second = dc.GetTextExtent(text).GetWidth();
        return found->second;
    };
    const int space = exact(" ");
    std::vector<std::vector<wxString>> lines;
    std::size_t most = 1;
    for (const auto& cell : m_cells) {
        const int room = cell->GetNameWidth();
        const auto measure = [&](const wxString& text) {
            int estimate = 0;
            std::size_t words = 0;
            for (const wxString& word : wxSplit(text, ' ', '\0')) {
                estimate += exact(word) + (words++ > 0 ? space : 0);
            }
            return words > 1 && std::abs(estimate - room) > kNameWidthTolerance ? estimate : exact(text);
        };
        lines.push_back(WrapText(cell->GetEntry()->name, room, measure));
        most = std::max(most, lines.back().size());
    }
    for (std::size_t i = 0; i < m_cells.size(); ++i)
        m_cells[i]->SetNameLines(std::move(lines[i]), lineHeight, static_cast<int>(most));
}

CAnimationButton* CAnimationSelectorControl::CellAt(const wxPoint& point) const
{
    const wxPoint onArea = CalcUnscrolledPosition(point);
    for (const auto& cell : m_cells)
        if (cell->GetRect().Contains(onArea))
            return cell.get();
    return nullptr;
}

void CAnimationSelectorControl::CaptureFor(CAnimationButton* cell)
{
    m_captured = cell;
    if (!HasCapture())
        CaptureMouse();
}

void CAnimationSelectorControl::ReleaseFor(CAnimationButton* cell)
{
    if (m_captured != cell)
        return;
    m_captured = nullptr;
    if (HasCapture())
        ReleaseMouse();
}

bool CAnimationSelectorControl::IsCapturedBy(const CAnimationButton* cell) const
{
    return m_captured == cell && HasCapture();
}

void CAnimationSelectorControl::RefreshArea(const wxRect& area)
{
    RefreshRect(wxRect(CalcScrolledPosition(area.GetPosition()), area.GetSize()), false);
}

void CAnimationSelectorControl::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    DoPrepareDC(dc);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    const wxRect update = GetUpdateClientRect();
    const wxRect onArea(CalcUnscrolledPosition(update.GetPosition()), update.GetSize());
    // One font for all the names.
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc.SetTextForeground(*wxBLACK);
    for (const auto& cell : m_cells)
        if (cell->GetRect().Intersects(onArea))
            cell->Draw(dc);
}

// The cell under the pointer learns that the pointer came or went.
void CAnimationSelectorControl::Hover(CAnimationButton* cell)
{
    if (cell == m_hovered)
        return;
    CAnimationButton* previous = m_hovered;
    m_hovered = cell;
    // The name whole in a tooltip too, as the cell under the pointer has it.
    if (cell)
        SetToolTip(cell->GetEntry()->name);
    else
        UnsetToolTip();
    if (previous)
        previous->UpdateBackgroundColour();
    if (cell)
        cell->UpdateBackgroundColour();
}

// A press goes to the cell under the pointer; the release to the cell
// that holds the mouse, wherever the pointer is by then.
void CAnimationSelectorControl::OnMouse(wxMouseEvent& event)
{
    event.Skip();
    const wxEventType type = event.GetEventType();
    CAnimationButton* under = type == wxEVT_LEAVE_WINDOW ? nullptr : CellAt(event.GetPosition());
    Hover(under);
    if (type == wxEVT_LEFT_DOWN && under)
        under->OnCellLeftDown();
    else if (type == wxEVT_LEFT_UP && m_captured)
        m_captured->OnCellLeftUp();
    else if (type == wxEVT_LEFT_DCLICK && under)
        under->OnCellDoubleClick();
}

void CAnimationSelectorControl::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    if (CAnimationButton* cell = m_captured) {
        m_captured = nullptr;
        cell->RefreshCell();
    }
}

void CAnimationSelectorControl::OnSize(wxSizeEvent& event)
{
    // The scroll helper fits the bars to the new size after this handler.
    LayoutCells(false);
    event.Skip();
}

// Rows of cells from the top left, 5 pixels apart, as many to a row as the
// width allows; the scrollable area ends below the lowest cell.
void CAnimationSelectorControl::LayoutCells(bool fitScrollBars)
{
    const int usable = GetSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) - kCellGap;
    bool moved = false;
    for (int pass = 0; pass < 2; ++pass) {
        int x = kCellGap;
        int y = kCellGap;
        int rowHeight = 0;
        int bottom = 0;
        for (const auto& cell : m_cells) {
            const wxSize size = cell->GetSize();
            if (x + size.x > usable) {
                y += rowHeight + kCellGap;
                x = kCellGap;
                rowHeight = 0;
            }
            if (pass == 1 && cell->GetRect().GetPosition() != wxPoint(x, y)) {
                cell->Move(wxPoint(x, y));
                moved = true;
            }
            rowHeight = std::max(rowHeight, size.y);
            bottom = std::max(bottom, y + size.y - kCellGap);
            x += size.x + kCellGap;
        }
        if (pass != 0)
            continue;
        const int height = bottom + wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this) + kCellGap;
        if (fitScrollBars)
            SetVirtualSize(usable, height);
        else
            wxWindowBase::DoSetVirtualSize(usable, height);
    }
    if (moved)
        Refresh(false);
}

void CAnimationSelectorControl::StopAllPreviews()
{
    for (const auto& cell : m_cells)
        cell->StopPreview();
}
