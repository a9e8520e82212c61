#pragma once
// A view with a recording frame and scripted dialogs on the commands' bench
// document, for tests that drive the view's handlers.
#include "view_fakes.h"

#include "tests/commands/round_trip_bench.h"
#include "tests/foundation/TempDir.h"

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/file.h>
#include <wx/filename.h>

#include <algorithm>
#include <functional>

namespace view_test
{

// The bench document: root pages [0] (every item kind, a video among them)
// and [1]; library [1] a clip placed on both pages, [2] a drawing pad placed
// on page 0, [3] a clip placed nowhere, [4] a flip animation. A view on it
// with a recording frame and scripted dialogs, held by a document of the
// given class.
template <class Document> struct SViewOnBenchOf
{
    SViewOnBenchOf()
    {
        command_test::LoadBenchDocument(document);
        previousDialogs = SetViewDialogs(std::unique_ptr<CViewDialogs>(dialogs = new CScriptedDialogs(log)));
        view.SetDocument(&document);
        view.SetViewFrame(&frame);
        view.OnCreate(&document, 0);
    }
    ~SViewOnBenchOf() { SetViewDialogs(std::move(previousDialogs)); }

    void Select(const SelectionArgument& argument, int level)
    {
        view.SetSelection(argument);
        view.GetSelectionModel().SetLevel(level);
    }
    void Post(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        view.ProcessEvent(event);
    }
    bool Enabled(int id)
    {
        wxUpdateUIEvent update(id);
        view.ProcessEvent(update);
        return update.GetEnabled();
    }
    // The saved bytes with the page-id counter at the given value: new pages
    // take their ids when their command is built, and the counter stays.
    command_test::Bytes BytesWithPageCounter(int nextPageId)
    {
        const int now = Root()->GetInt(NPropId::kNextPageId);
        Root()->SetInt(NPropId::kNextPageId, nextPageId);
        const auto bytes = command_test::SavedBytes(document);
        Root()->SetInt(NPropId::kNextPageId, now);
        return bytes;
    }
    // Runs the action and checks do, undo and redo by the saved bytes.
    void ExpectRoundTrip(const std::function<void()>& action)
    {
        const int nextPageId = Root()->GetInt(NPropId::kNextPageId);
        const auto before = command_test::SavedBytes(document);
        action();
        const auto after = command_test::SavedBytes(document);
        ASSERT_NE(after, before) << "nothing was done";
        ASSERT_TRUE(document.GetCommandProcessor()->Undo());
        EXPECT_EQ(BytesWithPageCounter(nextPageId), before) << "undo";
        ASSERT_TRUE(document.GetCommandProcessor()->Redo());
        EXPECT_EQ(command_test::SavedBytes(document), after) << "redo";
    }
    void ExpectUnchanged(const std::function<void()>& action)
    {
        const auto before = command_test::SavedBytes(document);
        const bool couldUndo = document.GetCommandProcessor()->CanUndo();
        action();
        EXPECT_EQ(command_test::SavedBytes(document), before);
        EXPECT_EQ(document.GetCommandProcessor()->CanUndo(), couldUndo);
    }
    std::shared_ptr<CZoDocRoot> Root() { return document.GetDocRoot(); }
    // A file of that many bytes ('x'), or more where a sound or video name
    // needs its header at the start: the view reads no media file whose
    // header is not of its kind.
    wxString WriteFile(const wxString& name, std::size_t bytes)
    {
        const wxString path = temp.Path() + "/" + name;
        wxFile file(path, wxFile::write);
        std::string content(bytes, 'x');
        const wxString ext = wxFileName(name).GetExt().Lower();
        const std::string header = ext == "wav"   ? std::string("RIFF\0\0\0\0WAVE", 12)
                                   : ext == "mp3" ? std::string("\xFF\xFB\x90\x00", 4)
                                   : ext == "flv" ? std::string("FLV\x01\x05\0\0\0\x09", 9)
                                                  : std::string();
        content.replace(0, std::min(header.size(), content.size()), header);
        file.Write(content.data(), content.size());
        return path;
    }
    // The first item of the class on the page.
    template <class T> std::shared_ptr<T> FindOnPage(int page)
    {
        for (const auto& item : *Root()->GetPage(page)->GetItems())
            if (auto found = std::dynamic_pointer_cast<T>(item))
                return found;
        return nullptr;
    }
    // The first item of page 0 that has move units.
    int FirstItemWithMoves()
    {
        const auto page = Root()->GetPage(0);
        for (int i = 0; i < page->GetItemCount(); ++i)
            if (auto* moves = dynamic_cast<IZoMoveUnitOwner*>(page->GetItem(i).get()); moves && moves->GetCount())
                return i;
        return -1;
    }

    media_fakes::CScopedMediaReader media;
    wxDocManager manager;
    Document document;
    Log log;
    CFakeFrame frame{log};
    CMainView view;
    CScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<CViewDialogs> previousDialogs;
    CScratchDir temp;
};
using SViewOnBench = SViewOnBenchOf<CZoFlashDocument>;

}  // namespace view_test
