/*
 * Prepares a folder from which the player shell plays a movie. The shell's header is patched to
 * the movie's frame rate, then the shell, its images and a line of settings are written, in that
 * order. The movie is not copied; the settings line refers to it one folder up. CPreviewFolder
 * records what it wrote and removes just that, and its Create must succeed before anything can be
 * written. The zoom and size functions work out beforehand how large the player may be.
 */
#include "view/preview/PreviewFiles.h"

#include "view/preview/PreviewAssets.h"
#include "foundation/base/UiStrings.h"
#include "foundation/files/AtomicFile.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <zlib.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace NSwfPreview
{

namespace
{

// Must run from large to small, because ChooseZoomStep takes the first step that fits.
constexpr int kZoomSteps[] = {100, 50, 25, 20, 10, 5, 4, 2, 1};
constexpr int kSmallestZoom = 1;

constexpr size_t kHeaderSize = 8;
constexpr uint8_t kCompressedSignature = 'C';
constexpr uint8_t kPlainSignature = 'F';
// RECT: a 5-bit field width, then four fields of that width.
constexpr int kRectWidthBits = 5;
constexpr int kRectFields = 4;
// The frame rate's two bytes and the frame count's two after the RECT.
constexpr size_t kRateAndCountSize = 4;
// A movie body is at most the length field's range; inflation stops there.
constexpr size_t kMaxMovieSize = 0xFFFFFFFFu;

// Files and folders are open to their owner alone.
constexpr mode_t kFileMode = 0600;
constexpr mode_t kFolderMode = 0700;
const char kImagesFolder[] = "images";
const char kInfoFileName[] = "previewinfo.txt";

bool IsMovieSignature(const std::vector<uint8_t>& bytes)
{
    // The size is tested first, so the bytes read here and in LengthField exist.
    return bytes.size() >= kHeaderSize && (bytes[0] == kCompressedSignature || bytes[0] == kPlainSignature) &&
           bytes[1] == 'W' && bytes[2] == 'S';
}

uint32_t LengthField(const std::vector<uint8_t>& bytes)
{
    // The lowest byte comes first: 10 01 00 00 in hexadecimal is 0x110, or 272.
    return uint32_t(bytes[4]) | uint32_t(bytes[5]) << 8 | uint32_t(bytes[6]) << 16 | uint32_t(bytes[7]) << 24;
}

// The inflated body after the header, or false.
bool Inflate(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& body)
{
    const size_t expected = std::min<size_t>(LengthField(bytes), kMaxMovieSize);
    // The length field counts the header too, so 272 gives a body of 264 bytes. A field of 8 or
    // less leaves an empty body, which PatchFrameRate refuses.
    body.assign(expected > kHeaderSize ? expected - kHeaderSize : 0, 0);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = const_cast<Bytef*>(bytes.data() + kHeaderSize);
    stream.avail_in = static_cast<uInt>(bytes.size() - kHeaderSize);
    stream.next_out = body.data();
    stream.avail_out = static_cast<uInt>(body.size());
    // Input and output are both complete in memory, so one call does the whole job; the space left
    // over tells how much was produced.
    const int result = inflate(&stream, Z_FINISH);
    const size_t produced = body.size() - stream.avail_out;
    inflateEnd(&stream);
    // A body shorter than the length field says is taken as it is; the RECT
    // check below refuses one too short to patch.
    if (result != Z_STREAM_END && result != Z_BUF_ERROR && result != Z_OK)
        return false;
    body.resize(produced);
    return true;
}

bool IsUnreserved(unsigned char c)
{
    // The slash is let through so that paths stay readable. Bytes of non-ASCII characters match
    // none of the ranges and get escaped.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

std::string Number(long value)
{
    return std::to_string(value);
}

}  // namespace

int ChooseZoomStep(const wxRect& nearestWorkArea, const wxRect& primaryWorkArea, int captionHeight, const wxSize& movie)
{
    // An area without extent falls back to the primary one, and the minimums below keep a tiny
    // area from forcing the zoom down further.
    const wxRect area = nearestWorkArea.width < 1 || nearestWorkArea.height < 1 ? primaryWorkArea : nearestWorkArea;
    const long usableWidth = std::max(area.width, kMinUsableWidth);
    const long usableHeight = std::max(area.height, kMinUsableHeight);
    const long extraHeight = long(captionHeight) + NPreviewAssets::kBarHeight;
    for (const int zoom : kZoomSteps) {
        // A size equal to the usable one does not fit. A 1600 by 1200 movie with a caption of 30,
        // on an area of 1920 by 1080, needs 1200 + 77 in height at 100 and fails; at 50 it needs
        // 800 by 677 and fits. If no step fits, the smallest is used anyway.
        if (long(movie.x) * zoom / 100 < usableWidth && long(movie.y) * zoom / 100 + extraHeight < usableHeight)
            return zoom;
    }
    return kSmallestZoom;
}

wxSize PlayerSizeFor(const wxSize& movie, int zoom)
{
    const int width = int(long(movie.x) * zoom / 100);
    // Only the width has a lower limit; the bar's height is added unscaled, so a movie height of
    // 1200 at 50 gives 647.
    return wxSize(std::max(width, kMinPlayerWidth), int(long(movie.y) * zoom / 100) + NPreviewAssets::kBarHeight);
}

bool PatchFrameRate(std::vector<uint8_t>& bytes, double frameRate)
{
    // The whole part must fit one byte, hence the limit of 256. On each failure the caller's bytes
    // stay unchanged, since they are swapped only at the end.
    if (!IsMovieSignature(bytes) || !std::isfinite(frameRate) || frameRate < 0 || frameRate >= 256)
        return false;
    std::vector<uint8_t> body;
    if (bytes[0] == kCompressedSignature) {
        if (!Inflate(bytes, body))
            return false;
    } else {
        body.assign(bytes.begin() + kHeaderSize, bytes.end());
    }
    if (body.empty())
        return false;
    const int fieldBits = body[0] >> (8 - kRectWidthBits);
    // The RECT is rounded up to whole bytes: a field width of 15 takes 5 + 60 = 65 bits, so 9
    // bytes, and the rate sits at body[9] and body[10].
    const size_t rectBytes = size_t(kRectWidthBits + kRectFields * fieldBits + 7) / 8;
    if (body.size() < rectBytes + kRateAndCountSize)
        return false;
    const int whole = static_cast<int>(frameRate);
    // The fraction in 256ths precedes the whole part: 12.5 is written as 128, then 12.
    body[rectBytes] = static_cast<uint8_t>(static_cast<int>((frameRate - whole) * 256));
    body[rectBytes + 1] = static_cast<uint8_t>(whole);
    std::vector<uint8_t> patched(bytes.begin(), bytes.begin() + kHeaderSize);
    // The body is now plain even if it came compressed, so the signature must say so. The length
    // field can stay, as it counts uncompressed bytes in both kinds.
    patched[0] = kPlainSignature;
    patched.insert(patched.end(), body.begin(), body.end());
    bytes.swap(patched);
    return true;
}

// Works on UTF-8 bytes: "a b&c" becomes "a%20b%26c", and "é" becomes "%C3%A9".
std::string EncodeValue(const wxString& value)
{
    static const char digits[] = "0123456789ABCDEF";
    const wxScopedCharBuffer utf8 = value.utf8_str();
    std::string encoded;
    for (size_t i = 0; i < utf8.length(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8.data()[i]);
        if (IsUnreserved(c)) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += digits[c >> 4];
            encoded += digits[c & 15];
        }
    }
    return encoded;
}

std::string MakePreviewInfoLine(const wxString& movieFileName, const wxSize& movie, int backgroundColor, int zoom,
                                bool loop)
{
    // The path is encoded because "&" and "=" separate the fields. A result looks like
    // movie_path=../intro.swf&w=550&h=400&bgcol=16777215&scale=100&loop=1.
    return "movie_path=" + EncodeValue("../" + movieFileName) + "&w=" + Number(movie.x) + "&h=" + Number(movie.y) +
           "&bgcol=" + Number(backgroundColor) + "&scale=" + Number(zoom) + "&loop=" + (loop ? "1" : "0");
}

// ---- The folder -------------------------------------------------------------------

CPreviewFolder::~CPreviewFolder()
{
    RemoveWritten();
}

bool CPreviewFolder::Create()
{
    // An empty path marks a folder that was not made; WriteFile and MakeFolder then refuse to
    // work.
    m_path = m_creator.Create();
    return !m_path.empty();
}

bool CPreviewFolder::WriteFile(const wxString& relative, const void* bytes, size_t size)
{
    if (m_path.empty())
        return false;
    const wxString path = m_path + "/" + relative;
    // An existing name, a planted link included, is refused rather than
    // written through or replaced.
    struct stat existing;
    // lstat looks at the link itself, so even a link whose target is missing counts as existing.
    if (lstat(path.fn_str(), &existing) == 0) {
        wxLogDebug("cannot create %s: it exists", path);
        return false;
    }
    const NAtomicFile::SOutcome outcome = NAtomicFile::Write(
        std::string(path.fn_str()), [&](const NAtomicFile::BytesSink& sink) { return sink(bytes, size); }, kFileMode);
    if (outcome.status != NAtomicFile::EStatus::kWritten) {
        wxLogDebug("cannot write %s: %s", path, strerror(outcome.error));
        return false;
    }
    // Recorded only after a complete write, so RemoveWritten does not touch a file that was
    // already there.
    m_files.push_back(path);
    return true;
}

bool CPreviewFolder::MakeFolder(const wxString& relative)
{
    if (m_path.empty())
        return false;
    const wxString path = m_path + "/" + relative;
    // mkdir also fails on an existing name, so a folder made by someone else is not recorded for
    // removal.
    if (mkdir(path.fn_str(), kFolderMode) != 0)
        return false;
    m_folders.push_back(path);
    return true;
}

void CPreviewFolder::RemoveWritten()
{
    // Files go before folders because rmdir removes only empty ones, and the reverse order takes
    // inner folders before outer ones. Clearing the lists makes a second call harmless.
    for (auto it = m_files.rbegin(); it != m_files.rend(); ++it)
        unlink(it->fn_str());
    for (auto it = m_folders.rbegin(); it != m_folders.rend(); ++it)
        rmdir(it->fn_str());
    m_files.clear();
    m_folders.clear();
}

bool WritePreviewFolder(CPreviewFolder& folder, const wxString& moviePath, const wxSize& movie, double frameRate,
                        int backgroundColor, int zoom, bool loop)
{
    // The asset is constant, so the frame rate is patched in a copy.
    std::vector<uint8_t> shell(NPreviewAssets::kShell.bytes,
                               NPreviewAssets::kShell.bytes + NPreviewAssets::kShell.size);
    if (!PatchFrameRate(shell, frameRate))
        return false;
    // The images folder must exist before the loop below writes into it. A failure at any step
    // leaves the earlier files in place until the folder object removes them.
    if (!folder.WriteFile(UiStrings::kPreviewFileName, shell.data(), shell.size()) || !folder.MakeFolder(kImagesFolder))
        return false;
    for (const NPreviewAssets::SAsset& image : NPreviewAssets::kImages)
        if (!folder.WriteFile(wxString(kImagesFolder) + "/" + image.name, image.bytes, image.size))
            return false;
    const std::string line =
        MakePreviewInfoLine(wxFileName(moviePath).GetFullName(), movie, backgroundColor, zoom, loop);
    return folder.WriteFile(kInfoFileName, line.data(), line.size());
}

}  // namespace NSwfPreview
