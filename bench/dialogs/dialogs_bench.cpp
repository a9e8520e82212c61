// How long the animation chooser takes to open with its pictures loaded.
// Run under Xvfb:
//   xvfb-run -a -s '-screen 0 1280x1024x24' build/bin/dialogs_bench
// Figures (medians of the runs, milliseconds):
//   gif_decode_once_ms: decoding the 70 cell pictures of the catalog once,
//   the reference;
//   chooser_open_all_groups_ms: the chooser of each of the four groups (the
//   70 cells between them) built, shown and filled with its playing cells;
//   chooser_open_ratio: the two divided (goal <= 2.0);
//   chooser_closing_part_ms: how much of chooser_open_all_groups_ms is
//   hiding and destroying the four choosers again;
//   chooser_without_cells_ms: four choosers of a group with no entries, the
//   part of the opening that is the dialog itself (no pictures, no cells),
//   and chooser_without_cells_ratio, that part against the reference;
//   chooser_open_ratio_to_decode_from_memory: the opening against decoding
//   the pictures read whole first, as the chooser reads them (a stricter
//   reference than the decoder reading the file itself);
//   chooser_on_screen_before_cells: whether the dialog was on screen before
//   its first cell was made (goal: yes);
//   text_dialog_100_chars_ms and text_dialog_10000_chars_ms: typing 100 and
//   10,000 characters into the new-text dialog's field with key presses,
//   each waited for until the field has it (the short one the median of
//   warm runs, after a first dialog); text_dialog_typing_ratio: the two
//   divided (goal <= 100, as much work per key at either length);
//   text_dialog_100_keys_in_a_new_field_ms, text_dialog_100_keys_after_10000_ms
//   and text_dialog_typing_ratio_side_by_side: 100 keys into a new dialog's
//   field and 100 more into the field of 10,000 characters, in turns while
//   that field is still shown (medians), and the second against the first
//   times 100 (the short figure above is the median of short runs, the long
//   one a single run that takes every disturbance of the machine).
#include "bench/support/GuiBench.h"
#include "dialogs/AnimationCatalog.h"
#include "dialogs/AnimationDialog.h"
#include "dialogs/TextItemDialogs.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/gifdecod.h>
#include <wx/image.h>
#include <wx/file.h>
#include <wx/mstream.h>
#include <wx/frame.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace
{

constexpr int kRuns = 7;
const int kGroups[] = {ID_ANIMATION_GROUP_APPEAR, ID_ANIMATION_GROUP_DISAPPEAR, ID_ANIMATION_GROUP_MOVE,
                       ID_ANIMATION_GROUP_EFFECT};
// A group no entry belongs to: the chooser stays empty.
constexpr int kNoGroup = 0;
// Every entry is offered.
constexpr int kNewestPlayer = 90;

using qzbench::Median;
using qzbench::Ms;

// Decodes every cell picture of the catalog; the number decoded.
int DecodeAllCellPictures()
{
    int decoded = 0;
    for (int index = 0; const SAnimationSettingInfo* entry = BuildAnimationCatalog(index); ++index) {
        wxFileInputStream in(GetAnimationPreviewPath(*entry));
        wxGIFDecoder decoder;
        if (in.IsOk() && decoder.LoadGIF(in) == wxGIF_OK)
            ++decoded;
    }
    return decoded;
}

// The same, each file read whole first, as the cells read them.
int DecodeAllCellPicturesFromMemory()
{
    int decoded = 0;
    for (int index = 0; const SAnimationSettingInfo* entry = BuildAnimationCatalog(index); ++index) {
        wxFile file(GetAnimationPreviewPath(*entry));
        std::vector<char> bytes(file.IsOpened() ? static_cast<std::size_t>(file.Length()) : 0);
        if (bytes.empty() || file.Read(bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            continue;
        wxMemoryInputStream in(bytes.data(), bytes.size());
        wxGIFDecoder decoder;
        if (decoder.LoadGIF(in) == wxGIF_OK)
            ++decoded;
    }
    return decoded;
}

// Builds and shows the chooser of the group and runs the loop until its
// cells are made and drawn, then hides and destroys it; whether it was on
// screen before its cells. The hiding and destroying add to closingMs.
bool OpenChooser(int group, double& closingMs)
{
    auto dialog = std::make_unique<CAnimationDialog>(nullptr, group, kNewestPlayer);
    dialog->Show();
    auto* selector = dynamic_cast<CAnimationSelectorControl*>(dialog->GetSelectorWindow());
    const bool shownFirst = dialog->IsShown() && selector && !selector->IsFilled();
    while (selector && !selector->IsFilled())
        wxTheApp->Yield(true);
    dialog->Update();
    closingMs += Ms([&] {
        dialog->Hide();
        dialog.reset();
    });
    return shownFirst;
}

// Sends the key's down, character and up events to the window, as the
// toolkit hands a key press over.
void PressKey(wxWindow& window, char key)
{
    for (const wxEventType type : {wxEVT_KEY_DOWN, wxEVT_CHAR, wxEVT_KEY_UP}) {
        wxKeyEvent event(type);
        event.m_keyCode = key;
        event.m_uniChar = static_cast<wxChar>(key);
        event.SetEventObject(&window);
        window.HandleWindowEvent(event);
    }
}

// Types count keys into the field from the letters' place, one key press
// at a time, letting the dialog draw after each; the milliseconds.
double TypeKeys(zowx::MyRichTextCtrl& field, int count, int from)
{
    const char letters[] = "abcdefghij ";
    return Ms([&] {
        for (int typed = from; typed < from + count; ++typed) {
            PressKey(field, letters[typed % (sizeof letters - 1)]);
            field.Update();
            wxTheApp->Yield(true);
        }
    });
}

// Types count characters into a shown new-text dialog's field, one key
// press at a time, letting the dialog draw after each; then, while the
// dialog is still shown, runs the work given.
double TypeIntoTextDialog(int count, const std::function<void(zowx::MyRichTextCtrl&)>& after = {})
{
    wxFrame frame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(200, 100));
    frame.Show();
    CNewTextDialog2 dialog;
    if (!dialog.Create(&frame))
        return -1;
    dialog.Show();
    zowx::MyRichTextCtrl* field = dialog.GetField();
    field->SetFocus();
    for (int i = 0; i < 20; ++i)
        wxTheApp->Yield(true);
    const double ms = TypeKeys(*field, count, 0);
    if (field->GetLastPosition() != count)
        std::fprintf(stderr, "the field holds %ld of %d characters\n", field->GetLastPosition(), count);
    if (after)
        after(*field);
    return ms;
}

int Run()
{
    const wxString configPath = wxFileName::CreateTempFileName("dialogs-bench");
    delete wxConfigBase::Set(new wxFileConfig("dialogs-bench", "", configPath));
    if (DecodeAllCellPictures() != GetAnimationCatalogSize()) {
        std::fprintf(stderr, "the previews are not beside the program (%s)\n",
                     GetEffectThumbnailFolderFile("").utf8_str().data());
        return 1;
    }
    // The first dialog warms fonts and caches; the short figure is the
    // median of warm runs, so that it is not flattered by a cold start.
    TypeIntoTextDialog(100);
    std::vector<double> shortRuns;
    for (int run = 0; run < kRuns; ++run)
        shortRuns.push_back(TypeIntoTextDialog(100));
    const double typed100 = Median(shortRuns);
    // The same keys side by side: in turns, 100 into a new dialog's field
    // and 100 more into the field that holds 10,000, so that both figures
    // meet the same load of the machine.
    std::vector<double> newField, longField;
    const double typed10000 = TypeIntoTextDialog(10000, [&](zowx::MyRichTextCtrl& field) {
        for (int run = 0; run < kRuns; ++run) {
            newField.push_back(TypeIntoTextDialog(100));
            field.SetFocus();
            wxTheApp->Yield(true);
            longField.push_back(TypeKeys(field, 100, int(field.GetLastPosition())));
        }
    });
    std::printf("text_dialog_100_chars_ms = %.2f\n", typed100);
    std::printf("text_dialog_10000_chars_ms = %.2f\n", typed10000);
    std::printf("text_dialog_typing_ratio = %.1f (goal <= 100)\n", typed10000 / typed100);
    std::printf("text_dialog_100_keys_in_a_new_field_ms = %.2f\n", Median(newField));
    std::printf("text_dialog_100_keys_after_10000_ms = %.2f\n", Median(longField));
    std::printf("text_dialog_typing_ratio_side_by_side = %.1f\n", 100 * Median(longField) / Median(newField));
    // Once each, so that fonts and caches are warm for both figures.
    bool shownFirst = true;
    double closing = 0;
    for (const int group : kGroups)
        shownFirst = OpenChooser(group, closing) && shownFirst;
    std::vector<double> decode, decodeFromMemory, open, closingOfOpen, withoutCells;
    for (int run = 0; run < kRuns; ++run) {
        decode.push_back(Ms([] { DecodeAllCellPictures(); }));
        decodeFromMemory.push_back(Ms([] { DecodeAllCellPicturesFromMemory(); }));
        closing = 0;
        open.push_back(Ms([&] {
            for (const int group : kGroups)
                shownFirst = OpenChooser(group, closing) && shownFirst;
        }));
        closingOfOpen.push_back(closing);
        withoutCells.push_back(Ms([&] {
            for (std::size_t group = 0; group < std::size(kGroups); ++group)
                OpenChooser(kNoGroup, closing);
        }));
    }
    const double reference = Median(decode);
    std::printf("catalog_cells = %d\n", GetAnimationCatalogSize());
    std::printf("gif_decode_once_ms = %.2f\n", reference);
    std::printf("gif_decode_once_from_memory_ms = %.2f\n", Median(decodeFromMemory));
    std::printf("chooser_open_all_groups_ms = %.2f\n", Median(open));
    std::printf("chooser_open_ratio = %.3f (goal <= 2.0)\n", Median(open) / reference);
    std::printf("chooser_closing_part_ms = %.2f\n", Median(closingOfOpen));
    std::printf("chooser_without_cells_ms = %.2f\n", Median(withoutCells));
    std::printf("chooser_without_cells_ratio = %.3f\n", Median(withoutCells) / reference);
    std::printf("chooser_open_ratio_to_decode_from_memory = %.3f\n", Median(open) / Median(decodeFromMemory));
    std::printf("chooser_on_screen_before_cells = %s (goal: yes)\n", shownFirst ? "yes" : "no");
    delete wxConfigBase::Set(nullptr);
    wxRemoveFile(configPath);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    return qzbench::RunWithToolkit(argc, argv, &Run);
}
