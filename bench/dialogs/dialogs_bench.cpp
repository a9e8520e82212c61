// How long the animation chooser takes to open with its pictures loaded.
// Run under Xvfb:
//   xvfb-run -a -s '-screen 0 1280x1024x24' build/bin/dialogs_bench
// Figures (medians of the runs, milliseconds):
//   gif_decode_once_ms: decoding the 70 cell pictures of the catalog once,
//   the reference;
//   chooser_open_all_groups_ms: the chooser of each of the four groups (the
//   70 cells between them) built, shown and filled with its playing cells;
//   chooser_open_ratio: the two divided (goal <= 2.0);
//   chooser_on_screen_before_cells: whether the dialog was on screen before
//   its first cell was made (goal: yes).
#include "dialogs/AnimationCatalog.h"
#include "dialogs/AnimationDialog.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/gifdecod.h>
#include <wx/image.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{

constexpr int kRuns = 7;
const int kGroups[] = {ID_ANIMATION_GROUP_APPEAR, ID_ANIMATION_GROUP_DISAPPEAR, ID_ANIMATION_GROUP_MOVE,
                       ID_ANIMATION_GROUP_EFFECT};
// Every entry is offered.
constexpr int kNewestPlayer = 90;

double Ms(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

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

// Builds and shows the chooser of the group and runs the loop until its
// cells are made and drawn; whether it was on screen before that.
bool OpenChooser(int group)
{
    CAnimationDialog dialog(nullptr, group, kNewestPlayer);
    dialog.Show();
    auto* selector = dynamic_cast<CAnimationSelectorControl*>(dialog.GetSelectorWindow());
    const bool shownFirst = dialog.IsShown() && selector && !selector->IsFilled();
    while (selector && !selector->IsFilled())
        wxTheApp->Yield(true);
    dialog.Update();
    dialog.Hide();
    return shownFirst;
}

class CBenchApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        return true;
    }
};

int Run()
{
    const wxString configPath = wxFileName::CreateTempFileName("dialogs-bench");
    delete wxConfigBase::Set(new wxFileConfig("dialogs-bench", "", configPath));
    if (DecodeAllCellPictures() != GetAnimationCatalogSize()) {
        std::fprintf(stderr, "the previews are not beside the program (%s)\n",
                     GetEffectThumbnailFolderFile("").utf8_str().data());
        return 1;
    }
    // Once each, so that fonts and caches are warm for both figures.
    bool shownFirst = true;
    for (const int group : kGroups)
        shownFirst = OpenChooser(group) && shownFirst;
    std::vector<double> decode, open;
    for (int run = 0; run < kRuns; ++run) {
        decode.push_back(Ms([] { DecodeAllCellPictures(); }));
        open.push_back(Ms([&] {
            for (const int group : kGroups)
                shownFirst = OpenChooser(group) && shownFirst;
        }));
    }
    const double reference = Median(decode);
    std::printf("catalog_cells = %d\n", GetAnimationCatalogSize());
    std::printf("gif_decode_once_ms = %.2f\n", reference);
    std::printf("chooser_open_all_groups_ms = %.2f\n", Median(open));
    std::printf("chooser_open_ratio = %.3f (goal <= 2.0)\n", Median(open) / reference);
    std::printf("chooser_on_screen_before_cells = %s (goal: yes)\n", shownFirst ? "yes" : "no");
    delete wxConfigBase::Set(nullptr);
    wxRemoveFile(configPath);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new CBenchApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "wxWidgets failed to start (is there a display?)\n");
        return 2;
    }
    wxTheApp->CallOnInit();
    const int rc = Run();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
