/*
 * Lets a test send commands to a view and read from one shared log, in order, what reached the
 * stage, title strip and timeline. The fakes also keep plain public state, such as the zoom or the
 * page number, which a test can set without leaving a log entry. The frame hands them out through
 * the getters the view asks, or a null pointer when the matching part is switched off. The bench
 * joins document, view and frame, and clears the log once the view is created, so a test starts
 * with an empty one. The timeline writes its zoom back into the view, so the frame's view pointer
 * has to be set before that happens.
 */
#pragma once
// Recording stand-ins for the frame's zoomable stage, the stage title
// strip's zoom label and page field, the timeline's zoom and folders and
// the property pane's owner, over the fakes of view_fakes.h. A view on a
// small document (the root's page; library [1] a clip of five pages, [2] a
// drawing pad, [3] a flip animation of four pages, three frames each) with
// such a frame.
#include "view_fakes.h"

#include "view/ViewControls.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPageOwner.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace view_test
{

class CZoomStage : public CFakeStage, public IViewStageZoom
{
public:
    explicit CZoomStage(Log& log) : CFakeStage(log), m_log(log) {}
    double GetZoom() const override { return zoom; }
    bool IsFitToWindow() const override { return fit; }
    // An explicit zoom ends the fit mode. The number is written with a decimal point in every
    // locale, so SetZoom(1.5, true) logs "zoom 1.5 refresh".
    void SetZoom(double value, bool refresh) override
    {
        fit = false;
        zoom = value;
        m_log.push_back("zoom " + wxString::FromCDouble(value).ToStdString() + (refresh ? " refresh" : ""));
    }
    // Turns the fit mode on but leaves the zoom value as it was, so a test that needs another
    // value must set it. A size of 640 by 480 logs "fit 640x480".
    void FitToWindow(const std::pair<int, int>& size, bool) override
    {
        fit = true;
        m_log.push_back("fit " + std::to_string(size.first) + "x" + std::to_string(size.second));
    }
    void CenterView(bool) override { m_log.push_back("centre"); }
    void UpdateScene() override { m_log.push_back("scene"); }
    void FinishOpenPath() override { m_log.push_back("finish path"); }
    void RebuildPathOverlay() override { m_log.push_back("path overlay"); }
    void SetStageCursor(const wxCursor&) override { m_log.push_back("cursor"); }

    double zoom = 1;
    bool fit = false;

private:
    Log& m_log;
};

class CControlsTitle : public CFakeTitle, public IViewStageTitleControls
{
public:
    explicit CControlsTitle(Log& log) : CFakeTitle(log, "title"), m_log(log) {}
    // Fit wins over the number. Adding 0.5 rounds to the nearest percent: 1.15 * 100 comes out
    // just under 115 in binary, and the cast alone would print 114.
    void UpdateZoomLabel(double zoom, bool fit) override
    {
        m_log.push_back(fit ? std::string("label Fit")
                            : "label " + std::to_string(static_cast<int>(zoom * 100 + 0.5)) + " %");
    }
    int GetPageNumber() const override { return number; }
    // Logs even when the value is the same, so a needless write to the field shows up in a test.
    void SetPageNumber(int value) override
    {
        number = value;
        m_log.push_back("field " + std::to_string(value));
    }

    int number = 1;

private:
    Log& m_log;
};

class CControlsTimeline : public CFakePane, public IViewTimelineControls
{
public:
    // Takes a reference to the frame's pointer, not its value: the pointer is still null while the
    // frame is being built and is filled in by the bench later.
    CControlsTimeline(Log& log, CMainView*& view) : CFakePane(log, 2), m_log(log), m_view(view) {}
    bool IsTimelineEnabled() const override { return enabled; }
    // Stores the index in the view before logging it. The view pointer is not checked here, so it
    // must be set by then.
    void SetZoomLevel(int index) override
    {
        m_view->SetTimelineZoomIndex(index);
        m_log.push_back("timeline zoom " + std::to_string(index));
    }
    void OpenAllFolders(bool open) override { m_log.push_back(open ? "open folders" : "close folders"); }

    bool enabled = true;

private:
    Log& m_log;
    CMainView*& m_view;
};

class COwnerPropertyPane : public CFakePropertyPane, public IViewPropertyPaneOwner
{
public:
    explicit COwnerPropertyPane(Log& log) : CFakePropertyPane(log) {}
    // Empty by default, which is a third answer besides true and false.
    std::optional<bool> GetDrawingPadFlag() const override { return padFlag; }
    // Counted instead of logged, so commits do not disturb comparisons of the whole log.
    void CommitAllControls() override { ++commits; }
    bool HasModifiedControl() const override { return modified; }
    std::optional<bool> padFlag;
    bool modified = false;
    int commits = 0;
};

// The stage, title and pane switches come from the base fake and can be flipped at any time, as
// they are read on each call.
class CControlsFrame : public CFakeFrame
{
public:
    explicit CControlsFrame(Log& log) : CFakeFrame(log), zoomStage(log), title(log), timeline(log, view), owned(log) {}
    IViewStage* GetStage() override { return withStage ? &zoomStage : nullptr; }
    IViewTitlePanel* GetStageTitlePanel() override { return withTitles ? &title : nullptr; }
    IViewPropertyPane* GetPropertyPane() override { return withPanes ? &owned : nullptr; }
    IViewPane* GetPane(int number) override
    {
        // The cast fixes the interface through which the timeline is turned into a pane pointer.
        if (withPanes && number == NViewPane::kTimeline)
            return static_cast<IViewTimelinePane*>(&timeline);
        return CFakeFrame::GetPane(number);
    }

    CMainView* view = nullptr;
    CZoomStage zoomStage;
    CControlsTitle title;
    CControlsTimeline timeline;
    COwnerPropertyPane owned;
};

// Library entries of the small document.
constexpr int kEntryRoot = 0;
// These numbers follow the order in which the bench appends the entries, after 0 for the root.
// Appending in another order would make Show open the wrong entry.
constexpr int kEntryClip = 1;
constexpr int kEntryPad = 2;
constexpr int kEntryFlip = 3;
constexpr int kClipPages = 5;
constexpr int kFlipPages = 4;
constexpr int kFlipExposure = 3;

struct SControlsBench
{
    SControlsBench()
    {
        // The built-in pictures (the cursors) are decoded once, on first use.
        wxInitAllImageHandlers();
        root = document.GetDocRoot();
        for (int j = 0; j < kClipPages; ++j)
            clip->AppendPage(CZoPage::Create());
        // This flag is what sets the pad apart from the flip animation, which is an object of the
        // same class.
        pad->SetDrawingPad(true);
        pad->AppendPage(CZoPage::Create());
        for (int j = 0; j < kFlipPages; ++j)
            flip->AppendPage(CZoPage::Create());
        flip->SetInt(NPropId::kFramesPerExposure, kFlipExposure);
        root->AppendEntry(clip);
        root->AppendEntry(pad);
        root->AppendEntry(flip);
        previousDialogs = SetViewDialogs(std::make_unique<CScriptedDialogs>(log));
        view.SetDocument(&document);
        // The frame must be known before OnCreate, and the timeline can reach the view only after
        // the next line.
        view.SetViewFrame(&frame);
        frame.view = &view;
        view.OnCreate(&document, 0);
        log.clear();
    }
    ~SControlsBench()
    {
        // The view is destroyed after this body has run, and then finds no frame to work on.
        view.SetViewFrame(nullptr);
        // The scripted dialogs write to the bench's log, so they are taken out of service before
        // the log goes.
        SetViewDialogs(std::move(previousDialogs));
    }

    // Selects the entry's page (level 1).
    void Show(int entry, int page)
    {
        view.SetSelection({{entry}, {page}});
        view.GetSelectionModel().SetLevel(NSelectionLevel::kPages);
    }
    int PageShown() const { return view.GetCurrentPageIndex(); }
    void Post(int id, int integer = 0)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetInt(integer);
        view.ProcessEvent(event);
    }
    // The update-UI answer: enabled, checked, and the event's integer.
    struct SUpdate
    {
        bool enabled;
        bool checked;
        int integer;
    };
    // The integer travels both ways: it is given to the handler and read back afterwards, so a
    // handler can answer by changing it.
    SUpdate Update(int id, int integer = 0)
    {
        wxUpdateUIEvent update(id);
        update.SetInt(integer);
        view.ProcessEvent(update);
        return {update.GetEnabled(), update.GetChecked(), update.GetInt()};
    }

    wxDocManager manager;
    CTestDocument document;
    std::shared_ptr<CZoDocRoot> root;
    // The entries are created by their initializers, so the constructor body can fill them with
    // pages straight away.
    std::shared_ptr<CZoMovieClip> clip = CZoMovieClip::Create();
    std::shared_ptr<CZoDrawingPad> pad = CZoDrawingPad::Create();
    std::shared_ptr<CZoDrawingPad> flip = CZoDrawingPad::Create();
    // Declared before the frame, whose fakes hold references to it.
    Log log;
    CControlsFrame frame{log};
    CMainView view;
    std::unique_ptr<CViewDialogs> previousDialogs;
};

}  // namespace view_test
