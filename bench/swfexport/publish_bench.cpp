// Cost of publishing: a document of 100 pages of 24 frames, each with 40
// rectangles that move and half of which fade, published into an
// uncompressed movie; the time beside zlib at level 9 over the same body, and
// the file size beside the size the same fields would take at their minimal
// bit widths (rectangles, matrices, colour transforms, shape moves and
// edges, as the test reader reads them back).
//
// The publish and the zlib-9 pass are each timed seven times, in turns (a
// publish, then zlib over its body), and the median of each is printed: a
// single pass of either swings with what else the machine does, and taking
// them in turns lets a slow stretch weigh on both alike. The first publish is
// printed too. Every publish must write the same bytes.
#include "swfexport/SwfPublish.h"
#include "tests/swfexport/moving_rectangles.h"
#include "tests/swfkit/swf_reader.h"

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

const int kPages = 100;
const int kPlayerCode = 90;
const int kDefineShape3 = 32;
const int kPlaceObject2 = 26;
const int kPlaceObject3 = 70;
const int kSwfHeaderBytes = 8;
const int kMinEdgeBits = 2;
const int kDefaultRuns = 7;

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

std::vector<uint8_t> ReadFile(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Bits a signed field needs to hold every value (0 for none but zeros).
int SignedBits(std::initializer_list<int64_t> values)
{
    int bits = 0;
    for (int64_t v : values) {
        int n = 1;
        while (v < -(int64_t(1) << (n - 1)) || v >= (int64_t(1) << (n - 1)))
            ++n;
        if (v != 0)
            bits = std::max(bits, n);
    }
    return bits;
}

int64_t RectSaving(const swfread::Rect& r)
{
    return 4 * int64_t(r.nbits - SignedBits({r.xmin, r.xmax, r.ymin, r.ymax}));
}

int64_t MatrixSaving(const swfread::Matrix& m)
{
    int64_t saved = 2 * int64_t(m.translateBits - SignedBits({m.tx, m.ty}));
    if (m.hasScale)
        saved += 2 * int64_t(m.scaleBits - SignedBits({m.scaleX, m.scaleY}));
    if (m.hasRotate)
        saved += 2 * int64_t(m.rotateBits - SignedBits({m.skew0, m.skew1}));
    return saved;
}

int64_t CxformSaving(const swfread::Cxform& c)
{
    int fields = 0;
    int bits = 0;
    for (int i = 0; i < 4; ++i) {
        if (c.hasMul)
            bits = std::max(bits, SignedBits({c.mul[i]})), ++fields;
        if (c.hasAdd)
            bits = std::max(bits, SignedBits({c.add[i]})), ++fields;
    }
    return int64_t(fields) * (c.nbits - bits);
}

int64_t ShapeSaving(const swfread::Shape& shape)
{
    int64_t saved = 0;
    for (const swfread::ShapeRecord& r : shape.records) {
        if (r.kind == swfread::ShapeRecord::Style) {
            if (r.hasMove)
                saved += 2 * int64_t(r.moveBits - SignedBits({r.moveX, r.moveY}));
            continue;
        }
        if (r.kind == swfread::ShapeRecord::Curve) {
            saved += 4 * int64_t(r.numBits - std::max(kMinEdgeBits, SignedBits({r.cx, r.cy, r.ax, r.ay})));
            continue;
        }
        const int stored = 1 + (r.general ? 2 * r.numBits : 1 + r.numBits);
        const int need = std::max(kMinEdgeBits, SignedBits({r.dx, r.dy}));
        saved += stored - (r.dx != 0 && r.dy != 0 ? 1 + 2 * need : 2 + need);
    }
    return saved;
}

int64_t SavingBits(const swfread::Movie& movie)
{
    int64_t saved = RectSaving(movie.frame);
    for (const swfread::Tag& tag : movie.tags) {
        if (tag.code == kDefineShape3) {
            const swfread::DefineShape shape = swfread::readDefineShape3(tag);
            saved += RectSaving(shape.bounds) + ShapeSaving(shape.shape);
        } else if (tag.code == kPlaceObject2 || tag.code == kPlaceObject3) {
            const swfread::Place place = swfread::readPlace(tag, movie.version);
            if (place.hasMatrix)
                saved += MatrixSaving(place.matrix);
            if (place.hasCxform)
                saved += CxformSaving(place.cxform);
        }
    }
    return saved;
}

}  // namespace

// With `--keep <path>` the published movie is also copied to path, so that
// two builds can be compared byte for byte; `--runs <n>` times n publishes
// instead of seven (one, for a profiler).
int main(int argc, char** argv)
{
    std::string keepPath;
    int runs = kDefaultRuns;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--keep")
            keepPath = argv[i + 1];
        if (std::string(argv[i]) == "--runs")
            runs = std::max(1, std::atoi(argv[i + 1]));
    }
    wxInitializer init;
    if (!init.IsOk())
        return 2;
    wxLog::SetActiveTarget(new wxLogStderr);
    const std::shared_ptr<CZoDocRoot> root = qztest::MakeMovingRectanglesDocument(kPages);
    const wxString path = wxFileName::CreateTempFileName("qzbench") + ".swf";

    std::vector<uint8_t> file;
    std::vector<double> publishRuns;
    std::vector<double> zlibRuns;
    for (int run = 0; run < runs; ++run) {
        const auto started = std::chrono::steady_clock::now();
        CSwfPublish publish(root);
        if (!publish.Publish(std::nullopt, root, path, root, kPlayerCode, 0)) {
            std::fprintf(stderr, "publish failed: %s\n", publish.GetFailureReason().utf8_str().data());
            return 1;
        }
        publishRuns.push_back(Seconds(started));

        std::vector<uint8_t> written = ReadFile(path);
        wxRemoveFile(path);
        if (run == 0) {
            file = std::move(written);
        } else if (written != file) {
            std::fprintf(stderr, "publish %d wrote other bytes than the first\n", run + 1);
            return 1;
        }
        const std::vector<uint8_t> body(file.begin() + kSwfHeaderBytes, file.end());
        std::vector<uint8_t> packed(compressBound(body.size()));
        uLongf packedSize = packed.size();
        const auto zipStarted = std::chrono::steady_clock::now();
        if (compress2(packed.data(), &packedSize, body.data(), body.size(), 9) != Z_OK)
            return 1;
        zlibRuns.push_back(Seconds(zipStarted));
    }
    if (!keepPath.empty()) {
        std::ofstream keep(keepPath, std::ios::binary | std::ios::trunc);
        keep.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        if (!keep) {
            std::fprintf(stderr, "could not write %s\n", keepPath.c_str());
            return 1;
        }
    }
    const double publishSeconds = Median(publishRuns);
    const double zlibSeconds = Median(zlibRuns);

    const swfread::Movie movie = swfread::readMovie(file);
    const int64_t minimalBytes = int64_t(file.size()) - SavingBits(movie) / 8;

    std::printf("pages = %d\nframes_per_page = %d\nshapes_per_page = %d\n", kPages, qztest::kMovingRectangleFrames,
                qztest::kMovingRectanglesPerPage);
    std::printf("runs = %d\n", runs);
    std::printf("publish_seconds = %.3f (median)\n", publishSeconds);
    std::printf("zlib9_body_seconds = %.3f (median)\n", zlibSeconds);
    // The first publish of the run also grows the heap it works in.
    std::printf("publish_first_seconds = %.3f\n", publishRuns.front());
    std::printf("publish_over_zlib9 = %.2f (goal at most 1.2)\n", publishSeconds / zlibSeconds);
    std::printf("file_bytes = %zu\n", file.size());
    std::printf("minimal_width_bytes = %lld\n", static_cast<long long>(minimalBytes));
    std::printf("size_over_minimal = %.3f (goal 1.00)\n", double(file.size()) / double(minimalBytes));
    return 0;
}
