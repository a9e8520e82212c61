// Saves and loads a whole generated document of about 100 MB (a few hundred
// pages, tens of thousands of items with moves, strokes and colours, six
// large pictures) through buffered file streams, and prints each figure
// beside `cp` and `cat` of the same file timed in the same run, and the peak
// memory of loading it as a multiple of the file size; then the load, its
// reference and their ratio once more as `name = value` lines. A load is
// timed with the freeing of the document it made, as a program that opens
// one document in place of another pays both.
// Usage: document_bench [--pages N] [--keep]; the --load-only mode is the
// child process whose peak memory is measured.
#include "model/archive/Archive.h"
#include "model/document/ZoDocRoot.h"
#include "model/document/ZoPage.h"
#include "model/items/ZoColor.h"
#include "model/items/ZoItemClasses.h"
#include "model/units/ZoUnits.h"

#include <wx/ffile.h>
#include <wx/init.h>
#include <wx/stream.h>
#include <wx/wfstream.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

constexpr int kDefaultPages = 300;
constexpr int kItemsPerPage = 100;
constexpr int kStrokePoints = 300;
constexpr int kPictures = 6;
constexpr int kPictureWidth = 1600;
constexpr int kPictureHeight = 1200;
constexpr int kRuns = 3;
// A document is opened through a buffered file stream of this many bytes, as
// the program opens one (view/document/ZoShellDocument.cpp).
constexpr std::size_t kOpenReadBufferBytes = 1 << 16;

// A picture with smooth areas and fine grain, so that its PNG is about as
// large as a photograph's.
wxImage MakePicture(unsigned seed)
{
    std::mt19937 random(seed);
    wxImage image(kPictureWidth, kPictureHeight);
    unsigned char* p = image.GetData();
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x) {
            const unsigned grain = random() & 15;
            *p++ = static_cast<unsigned char>((x / 7 + seed * 40) + grain);
            *p++ = static_cast<unsigned char>((y / 5) + grain);
            *p++ = static_cast<unsigned char>(((x + y) / 11) ^ grain);
        }
    return image;
}

std::shared_ptr<CZoItem> MakeShape(int page, int index)
{
    std::shared_ptr<CZoGeometryItem> item;
    switch (index % 3) {
    case 0: {
        auto pencil = CZoPencilItem::Create();
        for (int p = 0; p < kStrokePoints; ++p)
            pencil->AppendListPoint(p * 1.25, (p * 37 % 200) * 0.5, true);
        item = pencil;
        break;
    }
    case 1:
        item = CZoRectItem::Create();
        break;
    default:
        item = CZoOvalItem::Create();
        break;
    }
    item->SetStartFrame(index % 40);
    item->SetFrameCount(20 + index % 60);
    item->SetDouble(NPropId::kCenterX, (index * 13) % 640);
    item->SetDouble(NPropId::kCenterY, (page * 7 + index) % 480);
    item->SetDouble(NPropId::kWidth, 10 + index % 200);
    item->SetDouble(NPropId::kHeight, 10 + page % 200);
    item->SetDouble(NPropId::kRotation, index % 360);
    item->SetString(NPropId::kTitle, wxString::Format("Shape %d.%d", page, index));
    item->IZoMoveUnitOwner::CreateUnitAt(10);
    if (auto colours = std::dynamic_pointer_cast<CZoColorOwner>(item))
        colours->SetSingleColor(static_cast<int>(index * 2654435761u & 0xFFFFFF));
    return item;
}

std::shared_ptr<CZoDocRoot> MakeDocument(int pages)
{
    auto root = CZoDocRoot::Create();
    std::vector<wxImage> pictures;
    for (int i = 0; i < kPictures; ++i)
        pictures.push_back(MakePicture(unsigned(i + 1)));
    for (int p = 0; p < pages; ++p) {
        auto page = CZoPage::Create();
        page->SetString(NPropId::kTitle, wxString::Format("Page%d", p + 1));
        for (int i = 0; i < kItemsPerPage; ++i)
            page->AppendItem(MakeShape(p, i));
        if (p % (pages / kPictures + 1) == 0) {
            auto image = CZoImageItem::Create();
            image->SetImage(pictures[std::size_t(p / (pages / kPictures + 1))]);
            page->AppendItem(image);
        }
        root->AppendPage(page);
    }
    return root;
}

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

template <class TFunction>
double BestOf(TFunction&& function)
{
    double best = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        function();
        best = std::min(best, Seconds(std::chrono::steady_clock::now() - start));
    }
    return best;
}

// Saves the way a document is saved: to a temporary file beside it, renamed
// over it once complete.
bool SaveDocument(const std::shared_ptr<CZoDocRoot>& root, const std::string& path)
{
    const std::string temp = path + ".tmp";
    {
        wxFFileOutputStream file(temp);
        if (!file.IsOk())
            return false;
        wxBufferedOutputStream out(file);
        try {
            CZoArchive ar(out);
            root->Serialize(ar);
        } catch (CZoArchive::failed_to_archive) {
            return false;
        }
        if (!out.Close() || !file.Close())
            return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

std::shared_ptr<CZoDocRoot> LoadDocument(const std::string& path)
{
    wxFileInputStream file(path);
    wxBufferedInputStream in(file, kOpenReadBufferBytes);
    auto root = CZoDocRoot::Create();
    try {
        CZoArchive ar(in, CZoArchive::OpenForLoading());
        root->Serialize(ar);
    } catch (CZoArchive::failed_to_archive code) {
        std::fprintf(stderr, "load failed with code %d\n", int(code));
        return nullptr;
    }
    root->FixUpAfterLoad();
    return root;
}

bool Shell(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

// The peak resident memory of this process so far, in bytes (the high-water
// mark of its own address space, which starts anew at exec).
long long OwnPeak()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    long long kb = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %lld kB", &kb) == 1)
            break;
    std::fclose(status);
    return kb < 0 ? -1 : kb * 1024;
}

// The peak memory of this program run in a mode of its own, which prints it.
long long ChildPeak(const std::string& self, const char* mode, const std::string& path)
{
    FILE* child = popen(("'" + self + "' " + mode + " '" + path + "'").c_str(), "r");
    if (!child)
        return -1;
    long long peak = -1;
    if (std::fscanf(child, "%lld", &peak) != 1)
        peak = -1;
    return pclose(child) == 0 ? peak : -1;
}

std::string TempFolder()
{
    const char* base = std::getenv("TMPDIR");
    std::string folder = std::string(base && *base ? base : "/tmp") + "/qz_document_bench_XXXXXX";
    return mkdtemp(&folder[0]) ? folder : std::string();
}

long long FileSize(const std::string& path)
{
    wxFFile file(path, "rb");
    return file.IsOpened() ? static_cast<long long>(file.Length()) : -1;
}

int Measure(int pages, bool keep)
{
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return 1;
    const std::string folder = TempFolder();
    if (folder.empty())
        return 1;
    const std::string path = folder + "/document.zof";
    const std::string copy = folder + "/copy.zof";

    const auto root = MakeDocument(pages);
    bool ok = true;
    const double save = BestOf([&] { ok = SaveDocument(root, path) && ok; });
    const long long size = FileSize(path);
    const double cp = BestOf([&] { ok = Shell("cp '" + path + "' '" + copy + "'") && ok; });
    // The first load gives the pictures their datastreams: saving a loaded
    // document is the case that writes them without encoding.
    const auto loaded = LoadDocument(path);
    ok = loaded && ok;
    const double saveLoaded = BestOf([&] { ok = loaded && SaveDocument(loaded, copy) && ok; });
    const double load = BestOf([&] { ok = LoadDocument(path) && ok; });
    // Loading what was saved from a loaded document and saving it again
    // gives the same file.
    const std::string again = folder + "/again.zof";
    const auto reloaded = LoadDocument(copy);
    ok = reloaded && SaveDocument(reloaded, again) && ok;
    const double cat = BestOf([&] { ok = Shell("cat '" + path + "' > /dev/null") && ok; });
    const long long idle = ChildPeak(self, "--idle", path);
    const long long peak = ChildPeak(self, "--load-only", path);
    const bool same = Shell("cmp -s '" + copy + "' '" + again + "'");
    if (!keep)
        Shell("rm -rf '" + folder + "'");
    if (!ok || size <= 0 || idle < 0 || peak < 0) {
        std::fprintf(stderr, "document_bench: a step failed\n");
        return 1;
    }

    const double mb = size / 1e6;
    std::printf("document = %.1f MB (%d pages, %d items, %d pictures of %d x %d)\n", mb, pages,
                pages * kItemsPerPage + kPictures, kPictures, kPictureWidth, kPictureHeight);
    std::printf("save new = %.3f s (%.0f MB/s)    cp = %.3f s (%.0f MB/s)    ratio = %.1f x\n", save, mb / save, cp,
                mb / cp, save / cp);
    std::printf("save loaded = %.3f s (%.0f MB/s)    cp = %.3f s    ratio = %.1f x (goal 15 x)\n", saveLoaded,
                mb / saveLoaded, cp, saveLoaded / cp);
    std::printf("load = %.3f s (%.0f MB/s)    cat = %.3f s (%.0f MB/s)    ratio = %.1f x (goal 15 x)\n", load,
                mb / load, cat, mb / cat, load / cat);
    std::printf("load peak memory = %.1f MB above an idle run = %.2f x the file size (goal 3 x)\n",
                (peak - idle) / 1e6, double(peak - idle) / double(size));
    std::printf("saved again after loading = %s\n", same ? "identical file" : "DIFFERENT FILE");
    // The load beside its reference, one figure a line.
    std::printf("archive_load_s = %.3f\n", load);
    std::printf("cat_s = %.3f\n", cat);
    std::printf("archive_load_over_cat = %.2f (goal at most 15)\n", load / cat);
    return same ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    if (argc == 3 && std::strcmp(argv[1], "--idle") == 0) {
        std::printf("%lld\n", OwnPeak());
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--load-only") == 0) {
        const bool loaded = LoadDocument(argv[2]) != nullptr;
        std::printf("%lld\n", OwnPeak());
        return loaded ? 0 : 1;
    }
    int pages = kDefaultPages;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--pages") == 0 && i + 1 < argc)
            pages = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--keep") == 0)
            keep = true;
    }
    return Measure(pages, keep);
}
