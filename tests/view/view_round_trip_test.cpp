// The view's adding and deleting commands on the document that holds every
// item kind: each runs through the view's handler, undo gives back the bytes
// before it and redo the bytes after it. Also the refusals, which leave the
// document as it was.
#include "view_bench.h"

#include "view/NewItemRules.h"
#include "foundation/base/CommandIds.h"
#include "foundation/base/Format.h"
#include "foundation/base/UiStrings.h"

#include <algorithm>

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/file.h>

#include <functional>

using namespace view_test;

namespace
{

// Covers commands posted by id as well as calls made straight on the view, since files, pictures
// and clip instances need arguments that a posted command does not carry.
TEST(ViewRoundTrip, EveryAddAndDeleteUndoesAndRedoesByTheBytes)
{
    const struct
    {
        const char* name;
        // Up to three paths: the library cell, the page, and the row in the timeline. Cell 0 is
        // the document itself, so {{0}, {1}} is the document's second page.
        SelectionArgument selection;
        // Which pane the command acts on: 0 for the library, 1 for the pages, 2 for the rows.
        // wxID_DELETE depends on it, as the rows below use the same command for items, a page and
        // a clip.
        int level;
        // Takes the bench as an argument because the table is built before any bench exists; each
        // row gets its bench in the loop.
        std::function<void(SViewOnBench&)> action;
    } rows[] = {
        {"rectangle", {{0}, {1}}, 1, [](SViewOnBench& t) { t.Post(ID_ADD_RECTANGLE); }},
        {"circle", {{0}, {1}}, 1, [](SViewOnBench& t) { t.Post(ID_ADD_CIRCLE); }},
        {"polygon", {{1}, {0}}, 1, [](SViewOnBench& t) { t.Post(ID_ADD_POLYGON); }},
        {"star on the pad", {{2}, {0}}, 1, [](SViewOnBench& t) { t.Post(ID_ADD_STAR); }},
        {"line", {{0}, {0}}, 1, [](SViewOnBench& t) { t.Post(ID_ADD_LINE); }},
        {"folder", {{0}, {0}}, 2, [](SViewOnBench& t) { t.Post(ID_ADD_FOLDER); }},
        {"new page of the document", {{0}}, 0, [](SViewOnBench& t) { t.Post(ID_NEW_PAGE); }},
        {"new page of the pad", {{2}}, 0, [](SViewOnBench& t) { t.Post(ID_NEW_PAGE); }},
        {"picture", {{0}, {1}}, 1,
         [](SViewOnBench& t) { t.view.AddImageItem(t.view.GetCurrentPage(), {5, 5}, wxImage(4, 3), 8383); }},
        {"clip instance", {{0}, {1}}, 1,
         [](SViewOnBench& t) { EXPECT_TRUE(t.view.AddLibraryItemInstance(t.view.GetCurrentPage(), {9, 9}, 2, 8383)); }},
        {"sound file", {{0}, {1}}, 1,
         [](SViewOnBench& t) {
             // An empty optional means the file was added; a value would be a refusal. The
             // extension in capitals checks that the type is recognized regardless of case.
             const auto page = t.view.GetCurrentPage();
             EXPECT_FALSE(t.view.AddSoundFromFile(page, t.WriteFile("beep.WAV", 15), ID_ADD_SOUND).has_value());
         }},
        {"video file", {{0}, {1}}, 1,
         [](SViewOnBench& t) {
             // The video's rate of 24 equals the document's. With another rate the view would ask
             // whether to change the document, and agreeing to that is not undone, so the byte
             // comparison would fail.
             t.media.reader->video = SZoVideoInfo{30, 24.0, 320, 240};
             EXPECT_FALSE(t.view.AddVideoFromFile(t.view.GetCurrentPage(), t.WriteFile("clip.flv", 40), ID_ADD_VIDEO)
                              .has_value());
         }},
        {"delete rows", {{0}, {0}, {0}}, 2,
         [](SViewOnBench& t) {
             // Row 0 is selected by the table already. Adding row 3 leaves two separate rows, so
             // the deletion has to cope with a gap between them.
             t.view.AddToSelection({{0}, {0}, {3}});
             t.Post(wxID_DELETE);
         }},
        {"delete a unit row", {{0}, {0}}, 2,
         [](SViewOnBench& t) {
             // The path reads item, kind of unit, index: the first move of that item. It is put
             // straight into the set of selected rows, which exists because exactly one page is
             // selected.
             t.view.GetSelectedItemPaths()->insert({t.FirstItemWithMoves(), 0, 0});
             t.Post(ID_DELETE_ITEM);
         }},
        {"delete a page", {{0}, {1}}, 1, [](SViewOnBench& t) { t.Post(wxID_DELETE); }},
        {"delete an unused clip", {{3}}, 0, [](SViewOnBench& t) { t.Post(wxID_DELETE); }},
        {"delete the flip animation from the page level", {{4}}, 1,
         [](SViewOnBench& t) { t.Post(ID_DELETE_LIBRARY_ITEM); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from an unchanged document with an empty history, so a failure in one
        // cannot spoil the next.
        SViewOnBench t;
        // Selecting comes before the round trip, so that only the action itself lies between the
        // compared states.
        t.Select(row.selection, row.level);
        t.ExpectRoundTrip([&] { row.action(t); });
    }
}

TEST(ViewRoundTrip, NewItemsGetTheirLengthAndPlace)
{
    SViewOnBench t;
    t.Select({{0}, {1}}, 1);
    t.Post(ID_ADD_RECTANGLE);
    const auto page = t.Root()->GetPage(1);
    const auto rect = t.FindOnPage<CZoRectItem>(1);
    // Asserted because the pointer is used below; a missing item should end the test instead of
    // crashing it.
    ASSERT_TRUE(rect);
    EXPECT_DOUBLE_EQ(rect->GetCenter().x, 128);
    EXPECT_DOUBLE_EQ(rect->GetSize().y, 96);

    // 1.5 s at 24 frames per second (the fake reader: a tenth per byte).
    t.view.AddSoundFromFile(page, t.WriteFile("tone.mp3", 15), ID_ADD_SOUND);
    const auto sound = t.FindOnPage<CZoSoundItem>(1);
    ASSERT_TRUE(sound);
    // The file has 15 bytes, which the fake reader takes as 1.5 seconds, and 1.5 times 24 gives 36
    // frames.
    EXPECT_EQ(sound->GetInt(NPropId::kFrameCount), 36);
    // 12.5 times 1.5 is 18.75, so the frame count is cut off and not rounded up to 19.
    EXPECT_EQ(GetSoundFrameCount(12.5, 1.5), 18);
}

TEST(ViewRoundTrip, VideosOnePerPageAndTheFrameRateQuestion)
{
    SViewOnBench t;
    // 15 frames per second against the document's 24 is what brings up the question about the
    // frame rate further down.
    t.media.reader->video = SZoVideoInfo{30, 15.0, 320, 240};
    t.Select({{0}, {0}}, 1);
    // From here the log is kept to the end of the test, because the last line counts the frame
    // rate questions over all three attempts.
    t.log.clear();
    t.ExpectUnchanged([&] {
        const auto refused = t.view.AddVideoFromFile(t.view.GetCurrentPage(), t.WriteFile("a.flv", 10), ID_ADD_VIDEO);
        // Inside a lambda a failed ASSERT returns from the lambda only. That is enough to protect
        // the dereference on the next line, but the rest of the test still runs.
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(*refused, UiStrings::kMsgOneVideoPerPage);
    });

    // Declining keeps the document's rate and still adds the video.
    t.Select({{0}, {1}}, 1);
    t.dialogs->questionAnswer = wxNO;
    EXPECT_FALSE(t.view.AddVideoFromFile(t.view.GetCurrentPage(), t.WriteFile("b.flv", 10), ID_ADD_VIDEO).has_value());
    EXPECT_DOUBLE_EQ(t.Root()->GetDouble(NPropId::kFrameRate), 24.0);
    EXPECT_TRUE(t.document.GetCommandProcessor()->CanUndo());
    // Takes the video off the page again. Without this the next attempt would meet the limit of
    // one video per page and never get to the question.
    ASSERT_TRUE(t.document.GetCommandProcessor()->Undo());

    // Agreeing changes the rate at once and outside the history; undoing
    // the video leaves a document that differs from the saved one.
    t.dialogs->questionAnswer = wxYES;
    // Clears the modified flag, so that the flag found set after the undo must come from the
    // changed rate.
    t.document.Modify(false);
    EXPECT_FALSE(t.view.AddVideoFromFile(t.view.GetCurrentPage(), t.WriteFile("c.flv", 10), ID_ADD_VIDEO).has_value());
    EXPECT_DOUBLE_EQ(t.Root()->GetDouble(NPropId::kFrameRate), 15.0);
    ASSERT_TRUE(t.document.GetCommandProcessor()->Undo());
    // The undo removes the video alone. The rate stays at 15, which is why the document must still
    // count as modified.
    EXPECT_DOUBLE_EQ(t.Root()->GetDouble(NPropId::kFrameRate), 15.0);
    EXPECT_TRUE(t.document.IsModified());
    // One question for the declined and one for the accepted video. The attempt refused on the
    // first page asked nothing, so the page is checked before the rate.
    EXPECT_EQ(std::count(t.log.begin(), t.log.end(), "message " + UiStrings::kMsgVideoFrameRate.ToStdString()), 2);
}

TEST(ViewRoundTrip, FilesAreAddedOneByOneAndTenAreRefused)
{
    SViewOnBench t;
    t.Select({{0}, {1}}, 1);
    const auto page = t.view.GetCurrentPage();
    wxArrayString ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back(t.WriteFile(wxString::Format("f%d.wav", i), 5));
    t.log.clear();
    // Ten files are turned down as a whole: one beep, one message naming the number, and none of
    // the files is tried.
    t.ExpectUnchanged([&] { EXPECT_FALSE(t.view.AddFiles(page, {1, 1}, ten, 0)); });
    EXPECT_EQ(t.log, (Log{"beep", "message " + zolib::FormatText(UiStrings::kMsgTooManyFilesFormat, 10).ToStdString()}));

    wxArrayString nine;
    // Nine is the largest number accepted. The unknown extension makes each file fail by itself,
    // which shows that one refusal does not stop the others.
    for (int i = 0; i < 9; ++i)
        nine.push_back(t.WriteFile(wxString::Format("g%d.xyz", i), 5));
    t.log.clear();
    // The result is true although not one file was added; it says that the batch was processed,
    // not that it succeeded.
    t.ExpectUnchanged([&] { EXPECT_TRUE(t.view.AddFiles(page, {1, 1}, nine, 0)); });
    // Nine files with a beep and a message each make 18 entries. For i = 3 the pair is at 6 and 7.
    ASSERT_EQ(t.log.size(), 18u);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(t.log[2 * i], "beep");
        EXPECT_EQ(t.log[2 * i + 1], "message " + zolib::FormatText(UiStrings::kMsgWithFileNameFormat,
                                                                  UiStrings::kMsgFormatNotSupported, nine[i])
                                                   .ToStdString());
    }

    // A wav through "All files" is a sound; an mp4 is no sound and says nothing.
    EXPECT_FALSE(t.view.AddSoundFromFile(page, t.WriteFile("x.wav", 5), ID_ADD_SOUND).has_value());
    // The result has three meanings: no value for success, a text to be shown, and an empty text
    // for a refusal without a message. A caller has to tell the last two apart before opening a
    // message box.
    const auto mp4 = t.view.AddSoundFromFile(page, t.WriteFile("x.mp4", 5), ID_ADD_SOUND);
    ASSERT_TRUE(mp4.has_value());
    EXPECT_TRUE(mp4->empty());
    // The same kind of file, offered without saying what it should become, is refused with a text
    // this time.
    EXPECT_EQ(*t.view.AddItemFromFile(page, {0, 0}, t.WriteFile("x.mp4", 5), 0), UiStrings::kMsgFormatNotSupported);
}

TEST(ViewRoundTrip, RefusalsLeaveTheDocumentAsItWas)
{
    SViewOnBench t;
    // A clip into itself, while it is edited.
    t.Select({{1}, {0}}, 1);
    t.log.clear();
    // The 0 is an index among the library entries and not a library cell. Entry 0 sits in cell 1,
    // because cell 0 is the document, and cell 1 is what is being edited.
    t.ExpectUnchanged([&] { EXPECT_FALSE(t.view.AddLibraryItemInstance(t.view.GetCurrentPage(), {0, 0}, 0, 8383)); });
    EXPECT_EQ(t.log, (Log{"message " + UiStrings::kMsgAddMovieClipRecursive.ToStdString()}));

    // A picture too large for the file refuses with the limit.
    t.Select({{0}, {1}}, 1);
    t.ExpectUnchanged([&] {
        // One pixel wider than the limit of 16384 that the message has to mention; the height of 1
        // keeps the picture small in memory.
        const auto refused = t.view.AddImageItem(t.view.GetCurrentPage(), {0, 0}, wxImage(16385, 1), 8383);
        ASSERT_TRUE(refused.has_value());
        EXPECT_NE(refused->Find("16384"), wxNOT_FOUND);
    });

    // The clip placed on the document's pages cannot be deleted.
    t.Select({{1}}, 0);
    t.log.clear();
    t.ExpectUnchanged([&] { t.Post(wxID_DELETE); });
    // Exactly one message is expected, and the assertion protects the index on the next line.
    ASSERT_EQ(t.log.size(), 1u);
    EXPECT_NE(t.log[0].find("could not be deleted"), std::string::npos);

    // Shapes outside the five, and creation without a page, do nothing.
    t.Select({{0}, {0}}, 1);
    t.ExpectUnchanged([&] {
        t.Post(8290);
        t.Post(8297);
    });
    // Written directly into the tree, this is an entry without a page. Selecting another entry in
    // the usual way would bring its first page along.
    t.view.GetSelectionModel().GetTree() = {{{0}, {}}};
    EXPECT_FALSE(t.Enabled(ID_ADD_RECTANGLE));
    // The commands are posted although adding is disabled, so the handlers themselves have to cope
    // with the absence of a page.
    t.ExpectUnchanged([&] {
        t.Post(ID_ADD_RECTANGLE);
        t.Post(ID_ADD_FOLDER);
    });
}

TEST(ViewRoundTrip, EnablingOfAddNewAndDelete)
{
    SViewOnBench t;
    t.Select({{0}, {0}}, 1);
    EXPECT_TRUE(t.Enabled(ID_ADD_RECTANGLE));
    EXPECT_TRUE(t.Enabled(ID_ADD_ITEM_FROM_FILE));
    EXPECT_TRUE(t.Enabled(ID_NEW_PAGE));
    EXPECT_TRUE(t.Enabled(ID_DELETE_PAGE));
    const struct
    {
        // Written into the document as it is. Besides values offered in the choice, such as 90, 70
        // and 21, there are others: 1 and 42 behave like 90, while 3 and 5 allow neither sound nor
        // video.
        int stored;
        bool sound, video;
    } players[] = {{90, true, true}, {70, true, false}, {21, false, false}, {1, true, true}, {3, false, false},
                   {5, false, false}, {42, true, true}};
    for (const auto& p : players) {
        t.Root()->SetInt(NPropId::kFlashVersion, p.stored);
        EXPECT_EQ(t.Enabled(ID_ADD_SOUND), p.sound) << p.stored;
        EXPECT_EQ(t.Enabled(ID_ADD_VIDEO), p.video) << p.stored;
    }
    // With two entries selected there is no single place for a new page, and with the cleared tree
    // below there is none at all.
    t.view.GetSelectionModel().GetTree() = {{{0}, {}}, {{1}, {}}};
    EXPECT_FALSE(t.Enabled(ID_NEW_PAGE));
    t.view.GetSelectionModel().GetTree().clear();
    EXPECT_FALSE(t.Enabled(ID_NEW_PAGE));
    t.Select({{2}}, 0);
    EXPECT_TRUE(t.Enabled(wxID_DELETE));
    EXPECT_TRUE(t.Enabled(ID_DELETE_LIBRARY_ITEM));
    // At the library level no rows are selected, so deleting items is off while the general delete
    // command applies to the entry.
    EXPECT_FALSE(t.Enabled(ID_DELETE_ITEM));
}

TEST(ViewRoundTrip, NewFolderIdsFollowTheLargest)
{
    SViewOnBench t;
    t.Select({{0}, {1}}, 2);
    auto page = t.Root()->GetPage(1);
    // The gap after 2 is deliberate. The new id must be 6, one more than the largest, and neither
    // the free 3 nor the number of folders plus one.
    for (int id : {1, 2, 5}) {
        auto folder = CZoFolderItem::Create();
        folder->SetInt(NPropId::kFolderId, id);
        // Appended directly to the page, so these folders are not part of the undo history and
        // stand behind what the page already held.
        page->AppendItem(folder);
    }
    t.Post(ID_ADD_FOLDER);
    // Three folders from the loop, the new one, and the one item the page had before.
    ASSERT_EQ(page->GetItemCount(), 5);
    // A new item goes to the front of the page, unlike the appended ones, so it is looked for at
    // index 0.
    const auto folder = std::dynamic_pointer_cast<CZoFolderItem>(page->GetItem(0));
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->GetInt(NPropId::kFolderId), 6);
    EXPECT_EQ(folder->GetFrameCount(), 1);
}

TEST(ViewRoundTrip, SoundsAndVideosChosenInTheirDialogs)
{
    SViewOnBench t;
    t.Select({{0}, {1}}, 1);
    const struct
    {
        int command;
        // Empty stands for a dialog that was cancelled; the loop then leaves the list of chosen
        // files empty.
        wxString file;
        // The complete log expected. The missing files add a warning, while files of the wrong
        // type leave just the entry of the file dialog.
        Log shown;
    } cases[] = {
        {ID_ADD_SOUND, "", {"choose " + UiStrings::kTitleSelectSound.ToStdString()}},
        {ID_ADD_SOUND, t.temp.Path() + "/missing.mp3",
         {"choose " + UiStrings::kTitleSelectSound.ToStdString(),
          "message " + UiStrings::kMsgLoadSoundFailed.ToStdString() + " (warning)"}},
        {ID_ADD_SOUND, t.WriteFile("film.mp4", 4), {"choose " + UiStrings::kTitleSelectSound.ToStdString()}},
        {ID_ADD_VIDEO, t.WriteFile("song.mp3", 4), {"choose " + UiStrings::kTitleSelectVideo.ToStdString()}},
        {ID_ADD_VIDEO, t.temp.Path() + "/missing.flv",
         {"choose " + UiStrings::kTitleSelectVideo.ToStdString(),
          "message " + UiStrings::kMsgLoadVideoFailed.ToStdString() + " (warning)"}},
    };
    for (const auto& c : cases) {
        // The dialogs object is shared by all cases, so the choice of the previous one has to be
        // removed first.
        t.dialogs->chosenFiles.clear();
        if (!c.file.empty())
            t.dialogs->chosenFiles.push_back(c.file);
        t.log.clear();
        t.ExpectUnchanged([&] { t.Post(c.command); });
        EXPECT_EQ(t.log, c.shown) << c.file;
    }
    // A chosen sound is added with the command's id.
    t.dialogs->chosenFiles = wxArrayString(1, t.WriteFile("ok.mp3", 8));
    t.ExpectRoundTrip([&] { t.Post(ID_ADD_SOUND); });
}

TEST(ViewRoundTrip, NewLibraryObjectsThroughTheirDialogs)
{
    SViewOnBench t;
    // Reads the root at each call, so later uses see the current number and not the one at this
    // point.
    const auto counter = [&t](const NPropId::TTag<int>& tag) { return t.Root()->GetInt(tag); };
    const int clips = counter(NPropId::kNextMovieClipNumber);

    // Cancel: nothing, not even the counter.
    t.dialogs->acceptLibraryObject = false;
    t.ExpectUnchanged([&] { t.Post(ID_NEW_MOVIE_CLIP); });
    EXPECT_EQ(counter(NPropId::kNextMovieClipNumber), clips);
    // The dialog did open with its proposal; the counter is raised only after it has been
    // accepted.
    EXPECT_EQ(t.log.back(), "dialog Movie Clip2 100x100");

    // The proposal follows the largest number after the kind's word.
    t.Root()->GetEntry(2)->SetString(NPropId::kTitle, "Movie Clip3");
    // A title without the kind's word and a number must not disturb the proposal. With "Movie
    // Clip3" as the largest, the next one is "Movie Clip4".
    auto intro = CZoMovieClip::Create();
    intro->SetString(NPropId::kTitle, "Intro");
    t.Root()->AppendEntry(intro);
    t.dialogs->acceptLibraryObject = true;
    t.dialogs->editLibraryObject = [](SNewLibraryObject& values) { values.title = "Typed"; };
    // Taken after Intro was appended, so this is also the index at which the new clip will stand.
    const int entries = t.Root()->GetEntryCount();
    t.log.clear();
    // A counter that was not stored must later be removed and not set back, because a stored value
    // would change the saved bytes even if it equals the default.
    const bool counterStored = t.Root()->HasNumericValue(NPropId::kNextMovieClipNumber);
    // Kept because creating the clip can move the page counter too, and that must not count as a
    // difference in the comparison of bytes below.
    const int nextPageId = t.Root()->GetInt(NPropId::kNextPageId);
    const auto before = command_test::SavedBytes(t.document);
    t.document.Modify(false);
    t.Post(ID_NEW_MOVIE_CLIP);
    EXPECT_EQ(t.log.front(), "dialog Movie Clip4 100x100");
    ASSERT_EQ(t.Root()->GetEntryCount(), entries + 1);
    EXPECT_EQ(t.Root()->GetEntry(entries)->GetString(NPropId::kTitle), "Typed");
    // The counter rises by one although the proposed title was replaced by a typed one.
    EXPECT_EQ(counter(NPropId::kNextMovieClipNumber), clips + 1);
    // The new clip is at index entries, and its library cell is one higher since cell 0 is the
    // document.
    EXPECT_NE(std::find(t.log.begin(), t.log.end(), "show cell " + std::to_string(entries + 1) + " of 0"),
              t.log.end());
    EXPECT_NE(std::find(t.log.begin(), t.log.end(), "show 8221 on"), t.log.end());
    // Undo takes the clip away; the counter stays raised.
    ASSERT_TRUE(t.document.GetCommandProcessor()->Undo());
    EXPECT_EQ(counter(NPropId::kNextMovieClipNumber), clips + 1);
    EXPECT_TRUE(t.document.IsModified()) << "the counter moved: the saved file is out of date";
    if (counterStored)
        t.Root()->SetInt(NPropId::kNextMovieClipNumber, clips);
    else
        t.Root()->RemoveNumericValue(NPropId::kNextMovieClipNumber);
    // With both counters put back, the remaining bytes must equal those from before the command,
    // so undo has left nothing else of the clip behind.
    EXPECT_EQ(t.BytesWithPageCounter(nextPageId), before);

    // A drawing pad hides the page pane; a flip animation takes its frames.
    t.dialogs->editLibraryObject = nullptr;
    // Clearing here makes the first entry below the dialog of this command.
    t.log.clear();
    t.Post(ID_NEW_DRAWING_PAD);
    EXPECT_EQ(t.log.front(), "dialog Drawing Pad1 640x480");
    EXPECT_NE(std::find(t.log.begin(), t.log.end(), "show 8221 off"), t.log.end());
    // Values at the edges: 16000 is also the upper limit of the spin control for the frames per
    // exposure, and 0 exposures must still lead to an entry.
    t.dialogs->editLibraryObject = [](SNewLibraryObject& values) {
        values.frames = 16000;
        values.exposures = 0;
    };
    t.dialogs->libraryKind = 2;
    t.log.clear();
    t.Post(ID_NEW_LIBRARY_ITEM);
    EXPECT_EQ(t.log.front(), "dialog Flip Animation1 320x240");
    // Pads and flip animations share this class, so the cast alone does not tell them apart;
    // IsDrawingPad does.
    const auto flip = std::dynamic_pointer_cast<CZoDrawingPad>(t.Root()->GetEntry(t.Root()->GetEntryCount() - 1));
    ASSERT_TRUE(flip);
    EXPECT_FALSE(flip->IsDrawingPad());
    EXPECT_EQ(flip->GetInt(NPropId::kFramesPerExposure), 16000);
    EXPECT_EQ(counter(NPropId::kNextFlipAnimationNumber), 2);
}

}  // namespace
