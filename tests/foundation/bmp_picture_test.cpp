// The program's own reader of BMPs with a colour table: on sound files it
// gives what the toolkit's reader gives, and run-length data that moves or
// writes outside the picture (which the toolkit's reader follows out of its
// buffer) stays inside it.
#include "foundation/base/BmpPicture.h"
#include "foundation/base/PictureFiles.h"
#include "tests/foundation/PictureCompare.h"
#include "tests/support/hostile_files.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <array>
#include <random>
#include <utility>
#include <vector>

namespace
{

using Bytes = hostile::Bytes;

struct SBmpSpec
{
    int width = 1, height = 1, bits = 8;
    int compression = 0;
    int colours = 0;       // in the header; 0 for all of them
    int tableColours = 0;  // written; 0 for 1 << bits
    Bytes data;            // the pixel data as stored
};

Bytes MakeBmp(const SBmpSpec& spec, unsigned seed = 1)
{
    const int table = spec.tableColours ? spec.tableColours : 1 << spec.bits;
    const std::size_t offset = 54 + 4u * static_cast<std::size_t>(table);
    Bytes b(offset, 0);
    b[0] = 'B';
    b[1] = 'M';
    hostile::PutLe(b, 10, offset, 4);
    hostile::PutLe(b, 14, 40, 4);
    hostile::PutLe(b, 18, static_cast<std::uint32_t>(spec.width), 4);
    hostile::PutLe(b, 22, static_cast<std::uint32_t>(spec.height), 4);
    hostile::PutLe(b, 26, 1, 2);
    hostile::PutLe(b, 28, static_cast<std::uint32_t>(spec.bits), 2);
    hostile::PutLe(b, 30, static_cast<std::uint32_t>(spec.compression), 4);
    hostile::PutLe(b, 46, static_cast<std::uint32_t>(spec.colours), 4);
    std::mt19937 random(seed);
    for (std::size_t at = 54; at < offset; ++at)
        b[at] = (at - 54) % 4 == 3 ? 0 : static_cast<std::uint8_t>(random() & 0xFF);
    b.insert(b.end(), spec.data.begin(), spec.data.end());
    hostile::PutLe(b, 2, b.size(), 4);
    return b;
}

// Rows of random indices below `colours`, padded to four bytes.
Bytes Rows(int width, int height, int bits, int colours, unsigned seed)
{
    std::mt19937 random(seed);
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    Bytes data(rowBytes * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned index = random() % static_cast<unsigned>(colours);
            const std::size_t bit = static_cast<std::size_t>(x) * bits;
            data[static_cast<std::size_t>(y) * rowBytes + bit / 8] |=
                static_cast<std::uint8_t>(index << (8 - bits - bit % 8));
        }
    return data;
}

class BmpPictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP))
            wxInitAllImageHandlers();
    }
};

TEST_F(BmpPictureTest, SoundFilesDecodeAsTheToolkitsReaderDecodesThem)
{
    struct SCase
    {
        const char* name;
        SBmpSpec spec;
    };
    // Row 0: a run of three 7s and three literal pixels; row 1: a run of
    // two 9s and an end of line; row 2: a move of two right, a run of two
    // 4s and the end. Then the same picture at 4 bits.
    const Bytes runs8 = {3, 7, 0, 3, 1, 2, 3, 0, 2, 9, 0, 0, 0, 2, 2, 0, 2, 4, 0, 1};
    const Bytes runs4 = {3, 0x71, 0, 3, 0x12, 0x30, 2, 0x99, 0, 0, 0, 2, 2, 0, 2, 0x45, 0, 1};
    const SCase cases[] = {
        {"1 bit", {13, 5, 1, 0, 0, 0, Rows(13, 5, 1, 2, 1)}},
        {"4 bits", {7, 6, 4, 0, 0, 0, Rows(7, 6, 4, 16, 2)}},
        {"8 bits", {9, 4, 8, 0, 0, 0, Rows(9, 4, 8, 256, 3)}},
        {"8 bits, 20 colours", {5, 5, 8, 0, 20, 20, Rows(5, 5, 8, 20, 4)}},
        {"8 bits, top down", {6, -3, 8, 0, 0, 0, Rows(6, 3, 8, 256, 5)}},
        {"8-bit runs", {6, 3, 8, 1, 0, 0, runs8}},
        {"4-bit runs", {6, 3, 4, 2, 0, 0, runs4}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bmp = MakeBmp(c.spec);
        const wxImage theirs = qztest::ToolkitDecode(bmp, wxBITMAP_TYPE_BMP);
        ASSERT_TRUE(theirs.IsOk());
        const std::optional<wxImage> ours = zowx::DecodeColourTableBmp(bmp.data(), bmp.size());
        ASSERT_TRUE(ours.has_value());
        EXPECT_TRUE(qztest::SameImage(*ours, theirs));
        EXPECT_TRUE(qztest::SameImage(zowx::LoadPictureFromMemory(bmp.data(), bmp.size()).image, theirs));
    }
}

// Moves and literal runs that leave the picture (the toolkit's reader
// writes them before or after its buffer) keep to it here, and data that
// ends early is refused; BMPs without a colour table are not ours.
TEST_F(BmpPictureTest, RunsThatLeaveThePictureStayInsideIt)
{
    // A move 255 rows up, then a run; a literal run of 254 pixels in a
    // picture of six.
    const Bytes wayUp = {0, 2, 0, 255, 255, 5, 0, 1};
    Bytes longLiteral = {0, 254};
    longLiteral.resize(2 + 254, 5);
    longLiteral.insert(longLiteral.end(), {0, 1});
    const std::pair<Bytes, wxSize> cases[] = {{MakeBmp({3000, 2, 8, 1, 0, 0, wayUp}), wxSize(3000, 2)},
                                              {MakeBmp({3, 2, 8, 1, 0, 0, longLiteral}), wxSize(3, 2)},
                                              {MakeBmp({3, 2, 4, 2, 0, 0, longLiteral}), wxSize(3, 2)}};
    for (const auto& [bmp, size] : cases) {
        const zowx::SPictureLoad load = zowx::LoadPictureFromMemory(bmp.data(), bmp.size());
        ASSERT_TRUE(load.image.IsOk());
        EXPECT_EQ(load.image.GetSize(), size);
    }
    const Bytes cut = MakeBmp({4, 4, 8, 0, 0, 0, Bytes(10, 1)});
    EXPECT_FALSE(zowx::LoadPictureFromMemory(cut.data(), cut.size()).image.IsOk());
    const Bytes runsCut = MakeBmp({4, 4, 8, 1, 0, 0, Bytes{0, 5, 1, 2}});
    EXPECT_FALSE(zowx::LoadPictureFromMemory(runsCut.data(), runsCut.size()).image.IsOk());
    const Bytes trueColour = hostile::Bmp(1, 1);
    EXPECT_FALSE(zowx::DecodeColourTableBmp(trueColour.data(), trueColour.size()).has_value());
}

// An index past a short colour table is black (the toolkit's reader reads
// past its table for it).
TEST_F(BmpPictureTest, AnIndexPastTheTableIsBlack)
{
    const Bytes bmp = MakeBmp({2, 1, 8, 0, 2, 2, Bytes{1, 200, 0, 0}});
    const wxImage image = zowx::LoadPictureFromMemory(bmp.data(), bmp.size()).image;
    ASSERT_TRUE(image.IsOk());
    using Rgb = std::array<int, 3>;
    const auto at = [&image](int x) { return Rgb{image.GetRed(x, 0), image.GetGreen(x, 0), image.GetBlue(x, 0)}; };
    EXPECT_EQ(at(0), (Rgb{bmp[54 + 4 + 2], bmp[54 + 4 + 1], bmp[54 + 4]}));
    EXPECT_EQ(at(1), (Rgb{0, 0, 0}));
}

}  // namespace
