// The program's own GIF decoder: on sound files it gives what the toolkit's
// reader gives (size, colours, mask), it reads what that reader refuses (a
// full table without a clear code), and damaged files that crashed the
// toolkit's reader are refused or decoded within their bounds.
#include "foundation/base/GifPicture.h"
#include "foundation/base/PictureFiles.h"
#include "tests/foundation/PictureCompare.h"
#include "tests/support/hostile_files.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace
{

using Bytes = hostile::Bytes;

// Packs LZW codes least significant bit first into data sub-blocks.
class CCodeWriter
{
public:
    void Put(int code, int bits)
    {
        m_buffer |= static_cast<std::uint32_t>(code) << m_bits;
        m_bits += bits;
        while (m_bits >= 8) {
            m_data.push_back(static_cast<std::uint8_t>(m_buffer & 0xFF));
            m_buffer >>= 8;
            m_bits -= 8;
        }
    }
    void Blocks(Bytes& out)
    {
        if (m_bits > 0)
            m_data.push_back(static_cast<std::uint8_t>(m_buffer & 0xFF));
        for (std::size_t at = 0; at < m_data.size(); at += 255) {
            const std::size_t n = std::min<std::size_t>(255, m_data.size() - at);
            out.push_back(static_cast<std::uint8_t>(n));
            out.insert(out.end(), m_data.begin() + static_cast<long>(at), m_data.begin() + static_cast<long>(at + n));
        }
        out.push_back(0);
    }

private:
    Bytes m_data;
    std::uint32_t m_buffer = 0;
    int m_bits = 0;
};

// A plain LZW encoder that never clears its table once it is full.
void EncodeLzw(const std::vector<std::uint8_t>& indices, int minCodeSize, Bytes& out)
{
    const int clear = 1 << minCodeSize;
    int bits = minCodeSize + 1, next = clear + 2;
    std::map<std::pair<int, int>, int> table;
    CCodeWriter writer;
    writer.Put(clear, bits);
    int current = indices.empty() ? -1 : indices[0];
    for (std::size_t i = 1; i < indices.size(); ++i) {
        const auto key = std::make_pair(current, int{indices[i]});
        const auto found = table.find(key);
        if (found != table.end()) {
            current = found->second;
            continue;
        }
        writer.Put(current, bits);
        if (next < 4096) {
            table[key] = next++;
            if (next > (1 << bits) && bits < 12)
                ++bits;
        }
        current = indices[i];
    }
    if (current >= 0)
        writer.Put(current, bits);
    // The decoder's table gains its entry for the last code before it reads
    // the end code, and may widen for it.
    if (current >= 0 && next == (1 << bits) && bits < 12)
        ++bits;
    writer.Put(clear + 1, bits);
    out.push_back(static_cast<std::uint8_t>(minCodeSize));
    writer.Blocks(out);
}

struct SGifSpec
{
    int width = 1, height = 1;
    std::vector<std::uint8_t> palette;  // global table, 3 bytes a colour
    std::vector<std::uint8_t> local;    // the frame's own table
    std::optional<int> transparent;
    bool interlaced = false;
    std::vector<std::uint8_t> indices;  // in data order
};

std::uint8_t TableFlags(const std::vector<std::uint8_t>& table)
{
    int size = 0;
    while ((3u << (size + 1)) < table.size())
        ++size;
    return static_cast<std::uint8_t>(0x80 | size);
}

void PutTable(const std::vector<std::uint8_t>& table, Bytes& out)
{
    out.insert(out.end(), table.begin(), table.end());
    out.resize(out.size() + (3u << ((TableFlags(table) & 7) + 1)) - table.size(), 0);
}

Bytes MakeGif(const SGifSpec& spec)
{
    Bytes out = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0};
    hostile::PutLe(out, 6, static_cast<std::uint32_t>(spec.width), 2);
    hostile::PutLe(out, 8, static_cast<std::uint32_t>(spec.height), 2);
    out[10] = spec.palette.empty() ? 0 : TableFlags(spec.palette);
    if (!spec.palette.empty())
        PutTable(spec.palette, out);
    if (spec.transparent)
        out.insert(out.end(), {0x21, 0xF9, 4, 1, 0, 0, static_cast<std::uint8_t>(*spec.transparent), 0});
    const std::size_t descriptor = out.size();
    out.insert(out.end(), {0x2C, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    hostile::PutLe(out, descriptor + 5, static_cast<std::uint32_t>(spec.width), 2);
    hostile::PutLe(out, descriptor + 7, static_cast<std::uint32_t>(spec.height), 2);
    out[descriptor + 9] = static_cast<std::uint8_t>((spec.local.empty() ? 0 : TableFlags(spec.local)) |
                                                    (spec.interlaced ? 0x40 : 0));
    if (!spec.local.empty())
        PutTable(spec.local, out);
    EncodeLzw(spec.indices, 8, out);
    out.push_back(0x3B);
    return out;
}

std::vector<std::uint8_t> Palette(int colours, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::uint8_t> palette(static_cast<std::size_t>(3 * colours));
    for (std::uint8_t& c : palette)
        c = static_cast<std::uint8_t>(random() & 0xFF);
    return palette;
}

// Colour indices in runs, so that the table holds strings of several.
std::vector<std::uint8_t> Indices(int count, int colours, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::uint8_t> indices;
    std::uint8_t index = 0;
    for (int i = 0; i < count; ++i) {
        if (random() % 3 == 0)
            index = static_cast<std::uint8_t>(random() % static_cast<unsigned>(colours));
        indices.push_back(index);
    }
    return indices;
}

class GifPictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_GIF))
            wxInitAllImageHandlers();
    }
};

// Sound files of the kinds the toolkit's reader handles: the two decoders
// agree pixel for pixel, mask included.
TEST_F(GifPictureTest, SoundFilesDecodeAsTheToolkitsReaderDecodesThem)
{
    struct SCase
    {
        const char* name;
        SGifSpec spec;
    };
    std::vector<std::uint8_t> magenta = Palette(16, 3);
    magenta[3 * 5] = 255, magenta[3 * 5 + 1] = 0, magenta[3 * 5 + 2] = 255;
    const SCase cases[] = {
        {"global table", {23, 17, Palette(16, 1), {}, std::nullopt, false, Indices(23 * 17, 16, 1)}},
        {"interlaced, 11 rows", {9, 11, Palette(4, 2), {}, std::nullopt, true, Indices(9 * 11, 4, 2)}},
        {"interlaced, one row", {5, 1, Palette(4, 2), {}, std::nullopt, true, Indices(5, 4, 3)}},
        {"transparent with a magenta of its own", {12, 8, magenta, {}, 2, false, Indices(12 * 8, 16, 4)}},
        {"local table over the global one", {6, 6, Palette(2, 5), Palette(8, 6), std::nullopt, false,
                                             Indices(36, 8, 5)}},
        {"a long run", {300, 2, Palette(2, 8), {}, std::nullopt, false, std::vector<std::uint8_t>(600, 1)}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes gif = MakeGif(c.spec);
        const wxImage theirs = qztest::ToolkitDecode(gif, wxBITMAP_TYPE_GIF);
        ASSERT_TRUE(theirs.IsOk());
        const wxImage ours = zowx::DecodeGifFirstFrame(gif.data(), gif.size());
        EXPECT_TRUE(qztest::SameImage(ours, theirs));
        EXPECT_TRUE(qztest::SameImage(zowx::LoadPictureFromMemory(gif.data(), gif.size()).image, theirs));
    }
}

// A picture with more strings than the table holds, encoded without a
// clear code once the table is full: the toolkit's reader refuses it, ours
// gives every pixel.
TEST_F(GifPictureTest, AFullTableWithoutAClearCodeStillDecodes)
{
    SGifSpec spec{120, 100, Palette(256, 9), {}, std::nullopt, false, Indices(120 * 100, 256, 9)};
    const Bytes gif = MakeGif(spec);
    const wxImage image = zowx::DecodeGifFirstFrame(gif.data(), gif.size());
    ASSERT_TRUE(image.IsOk());
    ASSERT_EQ(image.GetSize(), wxSize(120, 100));
    int wrong = 0;
    for (std::size_t i = 0; i < spec.indices.size(); ++i)
        wrong += !std::equal(image.GetData() + 3 * i, image.GetData() + 3 * i + 3, &spec.palette[3u * spec.indices[i]]);
    EXPECT_EQ(wrong, 0);
}

TEST_F(GifPictureTest, DamagedFramesAreRefused)
{
    SGifSpec spec{4, 4, Palette(4, 1), {}, std::nullopt, false, Indices(16, 4, 1)};
    const Bytes good = MakeGif(spec);
    // The header, the four colours and the descriptor come before it.
    const std::size_t codeSize = 13 + 3 * 4 + 10;
    ASSERT_EQ(good[codeSize], 8);
    Bytes badCodeSize = good, cutTable = good, noFrame = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B};
    badCodeSize[codeSize] = 9;
    cutTable.resize(20);
    SGifSpec wide = spec;
    wide.width = zowx::kMaxPictureSide + 1;
    wide.indices.assign(1, 0);
    // Clear, then a code of a table that holds no string yet.
    const Bytes unknownCode = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF,
                               0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x7C, 1, 0, 0x3B};
    const std::pair<const char*, Bytes> cases[] = {
        {"code size 9", badCodeSize}, {"colour table cut", cutTable}, {"no frame", noFrame},
        {"frame wider than the limit", MakeGif(wide)}, {"code not in the table", unknownCode},
        {"not a GIF", hostile::Text("GIF87 but not quite")},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(zowx::DecodeGifFirstFrame(bytes.data(), bytes.size()).IsOk());
    }
}

// Files found by fuzzing that made the toolkit's reader read outside its
// buffers or fail its internal checks: each is now refused or decoded
// within the limits, and no check of the toolkit fails.
TEST_F(GifPictureTest, FilesThatBrokeTheToolkitsReaderAreSafe)
{
    static int asserts = 0;
    const wxAssertHandler_t previous =
        wxSetAssertHandler([](const wxString&, int, const wxString&, const wxString&, const wxString&) { ++asserts; });
    for (const char* name : {"gif-wild-read.gif", "gif-read-before-buffer.gif", "gif-failed-check-in-decoder.gif"}) {
        SCOPED_TRACE(name);
        std::ifstream file(std::string(QZ_SOURCE_DIR "/tests/foundation/fuzz/picture_corpus/") + name,
                           std::ios::binary);
        ASSERT_TRUE(file.good());
        const Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const zowx::SPictureLoad load = zowx::LoadPictureFromMemory(bytes.data(), bytes.size());
        if (load.image.IsOk()) {
            EXPECT_TRUE(zowx::IsPictureSizeAllowed(load.image.GetWidth(), load.image.GetHeight()));
        }
    }
    wxSetAssertHandler(previous);
    EXPECT_EQ(asserts, 0);
}

}  // namespace
