// Peak memory of making a photo album from camera-size photos: 12 and 48
// generated 4000 x 3000 JPEGs go into the album template that ships beside
// the program, each run in a child process of its own so that its peak is
// its own. Beside them, the peak of decoding one such photo alone, measured
// the same way: the album should cost about that, whatever the photo count.
// Needs a display (Xvfb). Usage: album_memory_bench [--keep FOLDER]
#include "dialogs/PhotoAlbumCreator.h"
#include "foundation/base/Environment.h"
#include "model/document/ZoDocRoot.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

namespace
{
constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;
constexpr int kMostPhotos = 48;
constexpr int kFewPhotos = 12;

// The kilobytes of a field of /proc/self/status ("VmHWM", "VmRSS").
long StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, key.size(), key) == 0)
            return std::atol(line.c_str() + key.size());
    return -1;
}

// Starts a new peak from the present use.
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

wxString PhotoPath(const wxString& folder, int i)
{
    return folder + wxString::Format("/photo%02d.jpg", i);
}

// Sky, ground and noise, so that the files are the size real ones are.
bool WritePhotos(const wxString& folder)
{
    std::mt19937 random(7);
    wxImage image(kPhotoWidth, kPhotoHeight);
    unsigned char* rgb = image.GetData();
    for (int y = 0; y < kPhotoHeight; ++y)
        for (int x = 0; x < kPhotoWidth; ++x, rgb += 3) {
            const int noise = static_cast<int>(random() % 32);
            const bool sky = y < kPhotoHeight / 2 + (x % 700) / 4;
            rgb[0] = static_cast<unsigned char>((sky ? 90 : 70) + noise);
            rgb[1] = static_cast<unsigned char>((sky ? 150 : 120) + noise);
            rgb[2] = static_cast<unsigned char>((sky ? 230 : 50) + noise);
        }
    image.SetOption(wxIMAGE_OPTION_QUALITY, 85);
    for (int i = 0; i < kMostPhotos; ++i) {
        if (!wxFileName::FileExists(PhotoPath(folder, i)) && !image.SaveFile(PhotoPath(folder, i), wxBITMAP_TYPE_JPEG))
            return false;
    }
    return true;
}

wxString AlbumTemplate()
{
    wxFileName path(zowx::GetProgramFileName());
    path.SetFullName("Linen.zofd");
    path.AppendDir("digicam");
    path.AppendDir("album");
    path.AppendDir("doc");
    return path.GetFullPath();
}

// In the child: one album of the first count photos, or (count 0) one photo
// decoded. Prints the peak above the idle use in megabytes and the seconds.
int RunChild(int count, const wxString& folder)
{
    int argc = 1;
    char name[] = "album_memory_bench";
    char* argv[] = {name, nullptr};
    // A GUI application, so that the busy cursor has its display.
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv))
        return 1;
    wxInitAllImageHandlers();
    const long idleKb = StatusKb("VmRSS");
    ResetPeak();
    const auto start = std::chrono::steady_clock::now();
    bool ok = true;
    if (count == 0) {
        wxImage photo(PhotoPath(folder, 0), wxBITMAP_TYPE_JPEG);
        ok = photo.IsOk();
    } else {
        wxArrayString photos;
        for (int i = 0; i < count; ++i)
            photos.Add(PhotoPath(folder, i));
        const auto root = CDigiCamAlbumCreator::Create(AlbumTemplate(), photos, CDigiCamAlbumCreator::KindAlbum());
        ok = root && root->GetPageCount() > count;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.1f %.2f\n", (StatusKb("VmHWM") - idleKb) / 1024.0, seconds);
    wxEntryCleanup();
    return ok ? 0 : 1;
}

bool RunInChild(const char* self, int count, const wxString& folder, double& mb, double& seconds)
{
    const std::string command =
        std::string("'") + self + "' --child " + std::to_string(count) + " '" + folder.ToStdString() + "'";
    FILE* child = popen(command.c_str(), "r");
    if (!child)
        return false;
    const bool read = std::fscanf(child, "%lf %lf", &mb, &seconds) == 2;
    return pclose(child) == 0 && read;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--child")
        return RunChild(std::atoi(argv[2]), wxString::FromUTF8(argv[3]));
    wxInitializer init;
    wxInitAllImageHandlers();
    const bool keep = argc == 3 && std::string(argv[1]) == "--keep";
    const wxString folder = keep ? wxString::FromUTF8(argv[2]) : wxFileName::CreateTempFileName("album") + "_photos";
    if (!wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) || !WritePhotos(folder)) {
        std::fprintf(stderr, "cannot write the photos into %s\n", folder.utf8_str().data());
        return 1;
    }
    bool ok = true;
    double mb = 0;
    double seconds = 0;
    if ((ok = RunInChild(argv[0], 0, folder, mb, seconds)))
        std::printf("one_photo_decode_peak_mb = %.1f\n", mb);
    for (int count : {kFewPhotos, kMostPhotos}) {
        if (!RunInChild(argv[0], count, folder, mb, seconds)) {
            ok = false;
            continue;
        }
        std::printf("album_%d_photos_peak_mb = %.1f\n", count, mb);
        std::printf("album_%d_photos_seconds = %.2f\n", count, seconds);
    }
    std::printf("photos_held_at_full_size_%d_mb = %.1f\n", kMostPhotos,
                kMostPhotos * 3.0 * kPhotoWidth * kPhotoHeight / (1024.0 * 1024.0));
    if (!keep)
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    return ok ? 0 : 1;
}
