/*
 * Lets a test drive a view without windows and read what it did as plain strings. The frame builds
 * its stage, panes and titles on the log it is given and hands out pointers to them, or null for a
 * part that is switched off. Dialogs, document and command answer from public members that the
 * test sets before the call. The fakes that log keep only a reference, so the log must outlive
 * them. Some overrides are empty or return a constant and leave no entry.
 */
#pragma once
// Recording stand-ins for what a view talks to: the frame with its stage,
// panes, property pane and title strips, the dialogs, and commands whose
// answers a test sets. Everything they are asked goes into one log, so a
// test can check the order.
#include "view/MainView.h"
#include "view/ViewDialogs.h"
#include "view/ViewFrame.h"
#include "commands/CommandBase.h"
#include "commands/ZoFlashDocument.h"
#include "model/core/ZoObj.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoItemClasses.h"

#include <wx/docview.h>

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace view_test
{

typedef std::vector<std::string> Log;

// One class plays both the list panes and the timeline pane, so a single array in the frame serves
// for all three numbers.
class CFakePane : public IViewListPane, public IViewTimelinePane
{
public:
    CFakePane(Log& log, int number) : m_log(log), m_number(std::to_string(number)) {}
    void RepaintAll() override { m_log.push_back("pane " + m_number); }
    void UpdateVirtualSize() override { m_log.push_back("size " + m_number); }
    // Logged without the pane number, so the entry does not tell which pane was asked.
    void RebuildModels() override { m_log.push_back("timeline"); }
    void EnsureVisible(int cell) override { m_log.push_back("show cell " + std::to_string(cell) + " of " + m_number); }

private:
    Log& m_log;
    std::string m_number;
};

class CFakeStage : public IViewStage
{
public:
    explicit CFakeStage(Log& log) : m_log(log) {}
    void DrawFrame(int first, int limit, bool pageChanged, const std::shared_ptr<IZoPageOwner>&,
                   const std::shared_ptr<CZoPage>& page) override
    {
        // Only what departs from the usual is spelled out: a page with the frame range 0 to 0x7FFF
        // logs plain "stage", while a changed selection without a page logs "stage changed without
        // page".
        m_log.push_back(std::string("stage") + (pageChanged ? " changed" : "") + (page ? "" : " without page") +
                        (first == 0 && limit == 0x7FFF ? "" : " odd frames"));
    }
    // The empty overrides here only satisfy the interface; a test cannot see from the log whether
    // they were called.
    void FinishOpenPath() override {}
    void RebuildPathOverlay() override {}
    void SubmitPresceneSnapshot(const std::shared_ptr<IZoPageOwner>&) override {}
    // Returns the offset as it came, so the numbers a test passes in are the page offsets it gets.
    std::pair<double, double> CentreOffsetToPage(float dx, float dy) const override { return {dx, dy}; }
    void SetStageCursor(const wxCursor&) override {}

private:
    Log& m_log;
};

class CFakePropertyPane : public IViewPropertyPane
{
public:
    explicit CFakePropertyPane(Log& log) : m_log(log) {}
    void SetTargets(const std::set<std::shared_ptr<CZoObj>>& objects) override
    {
        m_log.push_back("props " + std::to_string(objects.size()));
        // The log holds just the count. The set is kept so that a test can check which objects
        // were meant, and it shares their ownership until the next call.
        targets = objects;
    }
    void CommitAllControls() override {}
    bool HasModifiedControl() const override { return false; }
    // The two directions have unlike texts: true logs "activate props", false logs "suspend".
    void SetActive(bool active) override { m_log.push_back(active ? "activate props" : "suspend"); }

    std::set<std::shared_ptr<CZoObj>> targets;

private:
    Log& m_log;
};

class CFakeTitle : public IViewTitlePanel
{
public:
    CFakeTitle(Log& log, const char* name) : m_log(log), m_name(name) {}
    void SetCaption(const wxString& caption) override { m_log.push_back(m_name + " " + caption.ToStdString()); }
    void UpdateOwnerCaption() override { m_log.push_back(m_name + " owner"); }

private:
    Log& m_log;
    std::string m_name;
};

// A frame with every part; a test may take parts away.
class CFakeFrame : public IViewFrame
{
public:
    explicit CFakeFrame(Log& log)
        : m_log(log), stage(log), properties(log), panes{{log, 0}, {log, 1}, {log, 2}}, stageTitle(log, "title"),
          pageListTitle(log, "pages")
    {
    }
    IViewStage* GetStage() override { return withStage ? &stage : nullptr; }
    // The same switch removes the property pane and the numbered panes together.
    IViewPropertyPane* GetPropertyPane() override { return withPanes ? &properties : nullptr; }
    IViewPane* GetPane(int number) override
    {
        // Numbers outside 0 to 2 give null, as does a frame without panes. The cast picks the list
        // pane base as the way to IViewPane.
        return withPanes && number >= 0 && number < 3 ? static_cast<IViewListPane*>(&panes[number]) : nullptr;
    }
    IViewTitlePanel* GetStageTitlePanel() override { return withTitles ? &stageTitle : nullptr; }
    IViewTitlePanel* GetPageListTitlePanel() override { return withTitles ? &pageListTitle : nullptr; }
    void ShowPanelItems(int id, bool show) override
    {
        m_log.push_back("show " + std::to_string(id) + (show ? " on" : " off"));
    }
    // Logs exactly like ShowPanelItems and drops the last argument, so the log does not tell the
    // two calls apart.
    void ShowPanes(int id, bool show, bool) override { ShowPanelItems(id, show); }
    void RepaintFrame() override { m_log.push_back("frame"); }
    void DeleteFrame() override
    {
        m_log.push_back("delete frame");
        // Nothing is destroyed; the fake only notes the request, and the test can go on reading
        // it.
        deleted = true;
    }

    // The switches are read at each request, so a part can also vanish in the middle of a test.
    bool withStage = true;
    bool withPanes = true;
    bool withTitles = true;
    bool deleted = false;

private:
    Log& m_log;

public:
    // Public, so a test can reach a part directly even while the getter returns null for it.
    CFakeStage stage;
    CFakePropertyPane properties;
    CFakePane panes[3];
    CFakeTitle stageTitle;
    CFakeTitle pageListTitle;
};

// Dialogs that record what they were asked and answer from a script.
class CScriptedDialogs : public CViewDialogs
{
public:
    explicit CScriptedDialogs(Log& log) : m_log(log) {}
    void Beep() override { m_log.push_back("beep"); }
    int ShowMessage(const wxString& text, long style) override
    {
        m_log.push_back("message " + text.ToStdString() + ((style & wxICON_WARNING) ? " (warning)" : ""));
        // The scripted answer is used only when the style has Yes or No buttons; other messages
        // return wxOK.
        return (style & wxYES_NO) ? questionAnswer : wxOK;
    }
    bool RunNewLibraryObjectDialog(wxWindow*, SNewLibraryObject& values) override
    {
        // Logged before the hook below runs, so the entry shows the values the view proposed and
        // not the edited ones.
        m_log.push_back("dialog " + values.title.ToStdString() + " " + std::to_string(values.width) + "x" +
                        std::to_string(values.height));
        // The edit also happens when the dialog is then declined, which lets a test check that
        // changed values are ignored after a cancel.
        if (editLibraryObject)
            editLibraryObject(values);
        return acceptLibraryObject;
    }
    // Leaves no log entry, unlike the other choices. Until a test sets a kind, the answer is
    // empty.
    std::optional<int> ChooseLibraryObjectKind(wxWindow*) override { return libraryKind; }

    // The answer to questions with Yes and No buttons.
    int questionAnswer = wxYES;
    bool acceptLibraryObject = true;
    std::function<void(SNewLibraryObject&)> editLibraryObject;
    std::optional<int> libraryKind;
    wxString ChooseFile(wxWindow*, const wxString& title, const wxString&, long) override
    {
        m_log.push_back("choose " + title.ToStdString());
        // Only the first file counts here, while ChooseFiles returns the whole list. With no files
        // set the path is empty.
        return chosenFiles.empty() ? wxString() : chosenFiles[0];
    }
    wxArrayString ChooseFiles(wxWindow*, const wxString& title, const wxString&) override
    {
        m_log.push_back("choose " + title.ToStdString());
        return chosenFiles;
    }
    wxArrayString chosenFiles;

    std::shared_ptr<CZoTextItem> RunNewTextDialog(wxWindow*) override
    {
        m_log.push_back("text dialog");
        // Runs while the dialog counts as open, so a test can change the document or selection
        // under the waiting view. The result is read afterwards, so the hook may still set it.
        if (duringTextDialog)
            duringTextDialog();
        // The same object is returned on each call; a test that runs the dialog twice must set a
        // new one in between.
        return newText;
    }
    std::shared_ptr<CZoDynamicTextItem> RunNewVariableTextDialog(wxWindow*, int kind) override
    {
        m_log.push_back("variable text dialog " + std::to_string(kind));
        if (duringTextDialog)
            duringTextDialog();
        return newVariableText;
    }
    std::optional<int> ChooseItemKindToAdd(wxWindow*) override
    {
        m_log.push_back("add item dialog");
        return itemKind;
    }
    // What the text dialogs give (empty: cancelled) and the add-item choice.
    std::shared_ptr<CZoTextItem> newText;
    std::shared_ptr<CZoDynamicTextItem> newVariableText;
    std::optional<int> itemKind;
    std::function<void()> duringTextDialog;

private:
    Log& m_log;
};

// A document whose save question the test answers.
class CTestDocument : public CZoFlashDocument
{
public:
    // Replaces the base question completely, so no message appears and only the counter shows that
    // it was asked.
    bool OnSaveModified() override
    {
        ++saveQuestions;
        return agreeToClose;
    }
    bool agreeToClose = true;
    int saveQuestions = 0;
};

// A command whose refresh answers the test sets; every query is logged.
class CHintCommand : public NZoCommand::CCommandBase
{
public:
    // The values index the answers array. kAnswerCount gives its size and has to stay last.
    enum EAnswer
    {
        kProperties,
        kLibrary,
        kPages,
        kItems,
        kPane0,
        kPane1,
        kStage,
        kSelectFlag,
        kPagesAndItems,
        kAnswerCount
    };
    // The queries may go to a log of their own, apart from the frame's, to keep questions and
    // repaints separate.
    CHintCommand(CZoFlashDocument& document, Log& queries) : CCommandBase(8300, &document), m_queries(queries) {}

    bool DoIt() override { return true; }
    bool UndoIt() override { return true; }
    // The flag is ignored here and in the queries below, so both of its values get the same
    // answer.
    CZoObjPtr GetObjectToSelect(bool) override
    {
        m_queries.push_back("object");
        return objectToSelect;
    }
    NZoCommand::ObjListPtr GetObjectsToSelectList() override
    {
        m_queries.push_back("list");
        return objectsToSelect;
    }
    bool ChangesProperties(bool) override { return Ask("properties", answers[kProperties]); }
    bool ChangesLibrary(bool) override { return Ask("library", answers[kLibrary]); }
    bool ChangesPages(bool) override { return Ask("pages", answers[kPages]); }
    bool ChangesItems(bool) override { return Ask("items", answers[kItems]); }
    bool ChangesPane0(bool) override { return Ask("pane0", answers[kPane0]); }
    bool ChangesPane1(bool) override { return Ask("pane1", answers[kPane1]); }
    bool ChangesStage(bool) override { return Ask("stage", answers[kStage]); }
    bool GetSelectFlag(bool) override { return Ask("select flag", answers[kSelectFlag]); }
    bool ChangesPagesAndItems(bool) override { return Ask("pages and items", answers[kPagesAndItems]); }

    // All false and both pointers null at the start, so a test sets only the answers it cares
    // about.
    bool answers[kAnswerCount] = {};
    CZoObjPtr objectToSelect;
    NZoCommand::ObjListPtr objectsToSelect;

private:
    // Every yes-or-no query passes through here, so the log keeps their order and also shows which
    // ones were never asked.
    bool Ask(const char* query, bool answer)
    {
        m_queries.push_back(query);
        return answer;
    }
    Log& m_queries;
};

}  // namespace view_test
