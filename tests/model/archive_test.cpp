// The archive's primitives, containers and images: golden bytes, round trips,
// version gates and the failures of short or hostile streams.
#include "archive_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <list>
#include <map>

using namespace archive_test;

namespace {

// Point types shaped like the model's (public x, y, flag; three parts and a
// kind for Bezier points), so the container forms can be tested here: lists
// of points by value, with or without reserve.
struct TestPoint
{
    // The fields carry defaults because loaders grow a list with fresh points. flag starts true,
    // so a test that reads false back knows the load wrote it and did not leave the default.
    double x = 0;
    double y = 0;
    bool flag = true;
};
// One of these takes 64 bytes in a stream: three parts of 20 bytes (two doubles and a 4-byte flag)
// and a 4-byte kind.
struct TestBezier
{
    TestPoint parts[3];
    std::int32_t kind = 0;
};
// Both accessors return references, so the same call can hand out a value to store or a place to
// load into. i must be 0 to 2, the bounds of parts.
TestPoint& ZoBezierPart(TestBezier& b, int i) { return b.parts[i]; }
std::int32_t& ZoBezierKind(TestBezier& b) { return b.kind; }

// Takes the length from the string and not from a terminator, so zero bytes inside the text or at
// its end become part of the block.
zolib::CByteBuffer Block(const std::string& text)
{
    return zolib::CByteBuffer(text.data(), static_cast<int>(text.size()));
}

} // namespace

// Pins the exact layout, which a round trip cannot do: a change made alike to storing and loading
// would still round-trip, yet would no longer read files already written.
TEST(ArchiveFormat, GoldenBytesOfPrimitivesAndMaps)
{
    // The archive calls take non-const references because the same call loads, so even constants
    // have to sit in named variables here.
    const Bytes bytes = Store([](CZoArchive& ar) {
        std::int32_t i = -2;
        double d = 1.5;
        bool t = true, f = false;
        ar.ArchiveInt(i);
        ar.ArchiveDouble(d);
        ar.ArchiveBool(t);
        ar.ArchiveBool(f);
        // The explicit 7 counts three letters and four zeros. Without it the string constructor
        // would stop at the first zero and the block would hold 3 bytes.
        zolib::CByteBuffer abc = Block(std::string("abc\0\0\0\0", 7));
        zolib::CByteBuffer empty;
        ar.ArchiveBytes(abc);
        ar.ArchiveBytes(empty);
        // The ids are given out of order on purpose of the check below: std::map sorts them, so 3
        // with 65536 (00 00 01 00) comes before 0x2110 with -1.
        std::map<int, std::int32_t> numbers{{0x2110, -1}, {3, 65536}};
        ArchiveNumericMap(ar, numbers);
        std::map<int, zolib::CByteBuffer> strings{{9, Block("z")}};
        ArchiveStringMap(ar, strings);
        // One point makes 24 bytes: the count 1, then 2.0 ending in 00 40, -0.5 ending in e0 bf,
        // and the flag as a 4-byte zero.
        std::list<TestPoint> points{TestPoint{2.0, -0.5, false}};
        ArchiveListPoints(ar, points);
    });
    // Comparing hex text makes a mismatch readable in the test output. The first word reads low
    // byte first: 0x000A5E00 is 679424.
    EXPECT_EQ(Hex(bytes),
              "00 5e 0a 00"                         // version 679424
              " fe ff ff ff"                        // int32 -2
              " 00 00 00 00 00 00 f8 3f"            // double 1.5
              " 01 00 00 00 00 00 00 00"            // true, false
              " 07 00 00 00 61 62 63 00 00 00 00"   // block "abc" + four zero bytes
              " 00 00 00 00"                        // empty block
              " 02 00 00 00 03 00 00 00 00 00 01 00 10 21 00 00 ff ff ff ff" // ascending ids
              " 01 00 00 00 09 00 00 00 01 00 00 00 7a"
              " 01 00 00 00 00 00 00 00 00 00 00 40 00 00 00 00 00 00 e0 bf 00 00 00 00");
}

TEST(ArchiveFormat, PrimitivesRoundTrip)
{
    const std::int32_t ints[] = {0, 1, -1, 4096, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
    // The values include some that a detour through text or float would damage: negative zero, a
    // fraction with no exact binary form, the smallest subnormal and infinity.
    const double doubles[] = {0.0, -0.0, 1.0 / 3.0, -123456.789, 5e-324, 1e308,
                              std::numeric_limits<double>::infinity()};
    const Bytes bytes = Store([&](CZoArchive& ar) {
        for (std::int32_t v : ints)
            ar.ArchiveInt(v);
        for (double v : doubles)
            ar.ArchiveDouble(v);
        // NaN is kept out of the list because it never equals itself, so the EXPECT_EQ in the loop
        // below would fail on a correct read.
        double nan = std::nan("");
        ar.ArchiveDouble(nan);
    });
    // The version word, six ints, and eight doubles (the seven listed and the NaN) give 4 + 24 +
    // 64 = 92 bytes, with no padding or type marks between them.
    EXPECT_EQ(bytes.size(), 4u + 4 * 6 + 8 * 8);
    EXPECT_EQ(Load(bytes, [&](CZoArchive& ar) {
                  EXPECT_FALSE(ar.IsStoring());
                  for (std::int32_t expected : ints) {
                      // Starts at 7, a value in neither list, so a read that leaves its argument
                      // alone shows up as a mismatch.
                      std::int32_t v = 7;
                      ar.ArchiveInt(v);
                      EXPECT_EQ(v, expected);
                  }
                  for (double expected : doubles) {
                      double v = 7;
                      ar.ArchiveDouble(v);
                      // 0.0 == -0.0 is true, so the equality test alone would miss a lost sign.
                      EXPECT_EQ(std::signbit(v), std::signbit(expected));
                      EXPECT_EQ(v, expected);
                  }
                  double nan = 0;
                  ar.ArchiveDouble(nan);
                  EXPECT_TRUE(std::isnan(nan));
              }),
              -1);
}

TEST(ArchiveFormat, AnyNonZeroFlagReadsTrue)
{
    // 256 is stored as 00 01 00 00. A reader that looked at the low byte alone would call it
    // false, so this value proves that the whole word counts.
    const Bytes bytes = Stream().I32(0).I32(1).I32(-7).I32(256).bytes;
    std::vector<bool> read;
    EXPECT_EQ(Load(bytes, [&](CZoArchive& ar) {
                  for (int i = 0; i < 4; ++i) {
                      // Each variable starts as the opposite of what is expected: true before the
                      // zero word, false before the other three.
                      bool v = i == 0;
                      ar.ArchiveBool(v);
                      read.push_back(v);
                  }
              }),
              -1);
    EXPECT_EQ(read, (std::vector<bool>{false, true, true, true}));
}

TEST(ArchiveFormat, VersionWordIsCheckedFirst)
{
    struct Case
    {
        // Wider than the stored word, so the limits can be computed without narrowing; Stream cuts
        // it to 32 bits.
        std::int64_t version;
        int code;
    };
    const Case cases[] = {
        {kZoFormatVersion + 1, CZoArchive::kErrNewerVersion},
        // A word of 0 or below is no version any program wrote (a file of
        // zeros starts so); 1 is the oldest file.
        {0, CZoArchive::kErrOutOfRange},
        {-1, CZoArchive::kErrOutOfRange},
        {1, -1},
        {kZoFormatVersion, -1},
    };
    for (const Case& c : cases) {
        std::int32_t seen = 0;
        std::size_t consumed = 0;
        // The callback runs after the archive has been constructed. When the version is refused
        // there, seen stays 0, which is why it is compared for the successful cases alone.
        EXPECT_EQ(Load(Stream(c.version).I32(5).bytes, [&](CZoArchive& ar) { seen = ar.GetVersion(); },
                       &consumed),
                  c.code)
            << c.version;
        if (c.code < 0) {
            EXPECT_EQ(seen, c.version);
        }
        // The stream holds 8 bytes because of the extra I32(5). A position of 4 shows that the
        // word after the version is left to the caller, on refusal as well as on success.
        EXPECT_EQ(consumed, 4u) << "nothing after the version word is read";
    }
    // Two bytes cannot fill the version word. The callback does nothing, so the failure has to
    // come from constructing the archive.
    EXPECT_EQ(Load({0x00, 0x5e}, [](CZoArchive&) {}), CZoArchive::kErrStream);
    EXPECT_EQ(CZoArchive::GetCurrentVersion(), 679424.0);
}

TEST(ArchiveFormat, PointFormDependsOnVersion)
{
    // Below the current version a point is int32 x and y with no flag.
    for (std::int64_t version : {std::int64_t(kVersionPointLists), std::int64_t(kZoFormatVersion - 1)}) {
        // After the version come the count 2, two points of 8 bytes and the 99. Reading these
        // points in the 20-byte form would need 40 bytes where 20 are left.
        const Bytes bytes = Stream(version).I32(2).I32(1250).I32(-3).I32(7).I32(8).I32(99).bytes;
        std::deque<TestPoint> points;
        std::int32_t sentinel = 0;
        EXPECT_EQ(Load(bytes, [&](CZoArchive& ar) {
                      ArchiveListPoints(ar, points);
                      // The int after the list proves that the list took exactly its own bytes:
                      // one byte too many or too few and it would not read as 99.
                      ar.ArchiveInt(sentinel);
                  }),
                  -1);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_EQ(points[0].x, 1250.0);
        EXPECT_EQ(points[0].y, -3.0);
        // A new TestPoint has flag true, so the load has to clear it for points whose form stores
        // none.
        EXPECT_FALSE(points[0].flag);
        EXPECT_FALSE(points[1].flag);
        EXPECT_EQ(sentinel, 99);
    }
    // The current version holds doubles and a flag, 20 bytes a point.
    const Bytes bytes = Stream().I32(1).F64(12.5).F64(-0.25).I32(3).I32(99).bytes;
    std::vector<TestPoint> points;
    std::int32_t sentinel = 0;
    EXPECT_EQ(Load(bytes, [&](CZoArchive& ar) {
                  ArchiveListPoints(ar, points);
                  ar.ArchiveInt(sentinel);
              }),
              -1);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].x, 12.5);
    EXPECT_EQ(points[0].y, -0.25);
    EXPECT_TRUE(points[0].flag);
    EXPECT_EQ(sentinel, 99);
}

// Runs the four container kinds one after another through a single stream, so an error in the
// length of one also spoils those after it.
TEST(ArchiveFormat, ContainersRoundTripAndAppend)
{
    std::map<int, std::int32_t> numbers{{1, 10}, {5, -5}};
    std::map<int, zolib::CByteBuffer> strings{{2, Block(std::string("text\0\0\0\0", 8))}, {4, zolib::CByteBuffer()}};
    std::list<TestPoint> points;
    std::vector<TestBezier> beziers;
    points.push_back(TestPoint{1.5, 2.5, true});
    TestBezier b;
    b.parts[0] = {1, 2, true};
    b.parts[1] = {3, 4, false};
    b.parts[2] = {5, 6, true};
    b.kind = 2;
    beziers.push_back(b);
    const Bytes bytes = Store([&](CZoArchive& ar) {
        ArchiveStringMap(ar, strings);
        ArchiveNumericMap(ar, numbers);
        ArchiveListPoints(ar, points);
        ArchiveBezierPoints(ar, beziers);
    });
    // Each string entry has an id and a length (8 bytes) before its contents, here 8 and 0 bytes.
    // The parts are 28, 20, 24 and 68, which with the version word make 144.
    EXPECT_EQ(bytes.size(), 4u + (4 + 2 * 8 + 8 + 0) + (4 + 2 * 8) + (4 + 20) + (4 + 64));

    // Entries already present stay; an id in the file replaces the old value;
    // points are appended to what the lists hold.
    std::map<int, std::int32_t> numbersIn{{5, 99}, {7, 70}};
    std::map<int, zolib::CByteBuffer> stringsIn{{3, Block("keep")}};
    std::list<TestPoint> pointsIn{TestPoint()};
    std::vector<TestBezier> beziersIn;
    EXPECT_EQ(Load(bytes, [&](CZoArchive& ar) {
                  ArchiveStringMap(ar, stringsIn);
                  ArchiveNumericMap(ar, numbersIn);
                  ArchiveListPoints(ar, pointsIn);
                  ArchiveBezierPoints(ar, beziersIn);
              }),
              -1);
    EXPECT_EQ(numbersIn, (std::map<int, std::int32_t>{{1, 10}, {5, -5}, {7, 70}}));
    // The size is asserted before the lookups because operator[] adds a missing id as an empty
    // block, which would make the length check for id 4 pass on an entry that was never loaded.
    ASSERT_EQ(stringsIn.size(), 3u);
    EXPECT_TRUE(stringsIn[2] == strings[2]);
    EXPECT_EQ(stringsIn[3].GetLength(), 4);
    EXPECT_EQ(stringsIn[4].GetLength(), 0);
    // The default point put in beforehand is still first, so back() is the loaded one.
    ASSERT_EQ(pointsIn.size(), 2u);
    EXPECT_EQ(pointsIn.back().x, 1.5);
    EXPECT_TRUE(pointsIn.back().flag);
    ASSERT_EQ(beziersIn.size(), 1u);
    EXPECT_EQ(beziersIn[0].kind, 2);
    EXPECT_EQ(beziersIn[0].parts[1].x, 3);
    EXPECT_FALSE(beziersIn[0].parts[1].flag);
    EXPECT_EQ(beziersIn[0].parts[2].y, 6);
}

// Lists longer than one read block (4096 points) come back whole and in
// order, in lists of values without room left over, and store the same bytes.
TEST(ArchiveFormat, LongPointListsReadInBlocks)
{
    // 4096 fills one block exactly, 4097 leaves a single point for a second, and 10000 makes two
    // full blocks and 1808 points more.
    for (const std::size_t count : {std::size_t(4096), std::size_t(4097), std::size_t(10000)}) {
        SCOPED_TRACE(count);
        std::vector<TestPoint> points;
        std::vector<TestBezier> beziers;
        for (std::size_t i = 0; i < count; ++i) {
            points.push_back(TestPoint{i * 0.5, -double(i), i % 3 == 0});
            TestBezier b;
            b.parts[1] = {double(i), 1.0, i % 2 == 0};
            b.kind = static_cast<std::int32_t>(i % 3);
            beziers.push_back(b);
        }
        const Bytes bytes = Store([&](CZoArchive& ar) {
            ArchiveListPoints(ar, points);
            ArchiveBezierPoints(ar, beziers);
        });
        // The two target types differ on purpose of coverage: std::vector has reserve and
        // std::deque does not, and both have to give the same result.
        std::vector<TestPoint> pointsIn;
        std::deque<TestBezier> beziersIn;
        ASSERT_EQ(Load(bytes, [&](CZoArchive& ar) {
                      ArchiveListPoints(ar, pointsIn);
                      ArchiveBezierPoints(ar, beziersIn);
                  }),
                  -1);
        ASSERT_EQ(pointsIn.size(), count);
        ASSERT_EQ(beziersIn.size(), count);
        // Allows an eighth of spare room: 4609 for 4097 points. Growth by doubling from 4096 would
        // give 8192 and fail here.
        EXPECT_LE(pointsIn.capacity(), count + count / 8);
        // A step of 997 is a multiple of neither 2 nor 3, so the samples meet both flag values and
        // the different kinds. The bytes compared at the end cover the elements skipped here.
        for (std::size_t i = 0; i < count; i += 997) {
            EXPECT_EQ(pointsIn[i].x, points[i].x);
            EXPECT_EQ(pointsIn[i].flag, points[i].flag);
            EXPECT_EQ(beziersIn[i].parts[1].x, beziers[i].parts[1].x);
            EXPECT_EQ(beziersIn[i].kind, beziers[i].kind);
        }
        EXPECT_EQ(pointsIn.back().y, points.back().y);
        const Bytes again = Store([&](CZoArchive& ar) {
            ArchiveListPoints(ar, pointsIn);
            ArchiveBezierPoints(ar, beziersIn);
        });
        EXPECT_EQ(again, bytes);
    }
}

TEST(ArchiveFormat, ByteBlockReplacesPreviousContents)
{
    const Bytes bytes = Stream().I32(3).Raw({1, 2, 3}).I32(0).bytes;
    // Both buffers start with contents, the first longer than the 3 bytes it receives, so
    // leftovers would show in the length. The zero length has to empty the second one, not skip
    // it.
    zolib::CByteBuffer first = Block("previous contents");
    zolib::CByteBuffer second = Block("gone");
    EXPECT_EQ(Load(bytes, [&](CZoArchive& ar) {
                  ar.ArchiveBytes(first);
                  ar.ArchiveBytes(second);
              }),
              -1);
    ASSERT_EQ(first.GetLength(), 3);
    EXPECT_EQ(first.GetData()[2], 3);
    EXPECT_EQ(second.GetLength(), 0);
}

TEST(ArchiveFormat, LongByteBlockRoundTrips)
{
    // Longer than one read step, so the block arrives in pieces.
    zolib::CByteBuffer big(nullptr, (3 << 20) + 17);
    for (int i = 0; i < big.GetLength(); ++i)
        big.GetData()[i] = static_cast<std::uint8_t>(i * 7);
    const Bytes bytes = Store([&](CZoArchive& ar) { ar.ArchiveBytes(big); });
    zolib::CByteBuffer back;
    EXPECT_EQ(Load(bytes, [&](CZoArchive& ar) { ar.ArchiveBytes(back); }), -1);
    EXPECT_TRUE(back == big);
}

// The archive reads its stream ahead in blocks; whatever it did not take is
// the caller's again when the load ends, whether the load succeeded, failed
// or met the stream's end, and an end met only by reading ahead is no error.
TEST(ArchiveFormat, TheStreamGoesOnRightAfterTheLastFieldRead)
{
    const struct
    {
        const char* name;
        std::size_t tail;  // bytes after the archive's fields
        bool fails;        // the record asks for one field more than there is
    } cases[] = {
        {"nothing after", 0, false},
        {"a few bytes after", 5, false},
        {"more than a block after", (1u << 16) + 3, false},
        {"a failed read", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ByteWriter w = Stream().I32(3).Raw({1, 2, 3}).I32(-7).F64(2.5);
        // The fields take 23 bytes: version 4, block length 4, its 3 bytes, int 4 and double 8.
        // This is where the caller should find the stream afterwards.
        const std::size_t fields = w.bytes.size();
        for (std::size_t i = 0; i < c.tail; ++i)
            w.bytes.push_back(static_cast<std::uint8_t>(i * 13 + 1));
        wxMemoryInputStream in(w.bytes.data(), w.bytes.size());
        int code = -1;
        try {
            // Built here and not through Load, because the stream is used again later. The archive
            // is destroyed at the end of the try block, so the checks below see the stream as it
            // leaves it.
            CZoArchive ar(in, CZoArchive::OpenForLoading());
            zolib::CByteBuffer block;
            std::int32_t i = 0;
            double d = 0;
            ar.ArchiveBytes(block);
            ar.ArchiveInt(i);
            ar.ArchiveDouble(d);
            EXPECT_EQ(i, -7);
            EXPECT_EQ(d, 2.5);
            if (c.fails)
                ar.ArchiveInt(i);
        } catch (CZoArchive::failed_to_archive failure) {
            code = failure;
        }
        EXPECT_EQ(code, c.fails ? CZoArchive::kErrStream : -1);
        if (c.fails)
            continue;
        // With no tail, reading ahead runs into the end of the stream. That must not stay behind
        // as an error state for the caller.
        EXPECT_EQ(in.GetLastError(), wxSTREAM_NO_ERROR);
        EXPECT_EQ(static_cast<std::size_t>(in.TellI()), fields);
        // Asks for one byte more than the tail, so LastRead shows that exactly the tail was left,
        // neither less nor more. It also keeps the buffer non-empty when the tail is 0.
        Bytes rest(c.tail + 1);
        in.Read(rest.data(), rest.size());
        ASSERT_EQ(in.LastRead(), c.tail);
        rest.resize(c.tail);
        EXPECT_TRUE(std::equal(rest.begin(), rest.end(), w.bytes.begin() + fields));
    }
}

// Lengths and counts from the file: limits are unsigned, and a length the
// stream cannot deliver fails with a stream error instead of allocating it.
TEST(ArchiveHostile, LengthsAndCounts)
{
    using Op = std::function<void(CZoArchive&)>;
    const Op block = [](CZoArchive& ar) {
        zolib::CByteBuffer b;
        ar.ArchiveBytes(b);
    };
    const Op numeric = [](CZoArchive& ar) {
        std::map<int, std::int32_t> m;
        ArchiveNumericMap(ar, m);
    };
    const Op strings = [](CZoArchive& ar) {
        std::map<int, zolib::CByteBuffer> m;
        ArchiveStringMap(ar, m);
    };
    const Op points = [](CZoArchive& ar) {
        std::vector<TestPoint> l;
        ArchiveListPoints(ar, l);
    };
    const Op beziers = [](CZoArchive& ar) {
        std::vector<TestBezier> l;
        ArchiveBezierPoints(ar, l);
    };
    struct Case
    {
        const char* name;
        Op op;
        // What follows the version word; the loop at the end puts a current version in front of
        // it.
        Bytes tail;
        int code;
    };
    // 2^30 is the largest length or count accepted, so it passes the limit and fails later for
    // lack of data, while 2^30+1 is refused at once. -1 is 0xFFFFFFFF when read as unsigned and so
    // is over the limit too.
    const Case cases[] = {
        {"block 2^30+1", block, ByteWriter().I32(0x40000001).bytes, CZoArchive::kErrOutOfRange},
        {"block -1", block, ByteWriter().I32(-1).bytes, CZoArchive::kErrOutOfRange},
        {"block 2^30, 8 bytes there", block, ByteWriter().I32(0x40000000).I32(1).I32(2).bytes,
         CZoArchive::kErrStream},
        {"block 2^20, 3 bytes there", block, ByteWriter().I32(1 << 20).Raw({1, 2, 3}).bytes,
         CZoArchive::kErrStream},
        {"block one byte short", block, ByteWriter().I32(4).Raw({1, 2, 3}).bytes, CZoArchive::kErrStream},
        {"no length", block, {1, 0}, CZoArchive::kErrStream},
        {"numeric map 2^30", numeric, ByteWriter().I32(0x40000000).I32(1).bytes, CZoArchive::kErrStream},
        {"numeric map 2^30+1", numeric, ByteWriter().I32(0x40000001).bytes, CZoArchive::kErrOutOfRange},
        {"numeric map -1", numeric, ByteWriter().I32(-1).bytes, CZoArchive::kErrOutOfRange},
        {"string map 2^30+1", strings, ByteWriter().I32(0x40000001).bytes, CZoArchive::kErrOutOfRange},
        {"string map, entry block -1", strings, ByteWriter().I32(1).I32(5).I32(-1).bytes,
         CZoArchive::kErrOutOfRange},
        {"points 2^30", points, ByteWriter().I32(0x40000000).bytes, CZoArchive::kErrStream},
        {"points 2^30+1", points, ByteWriter().I32(0x40000001).bytes, CZoArchive::kErrOutOfRange},
        {"point cut in a double", points, ByteWriter().I32(1).F64(1).Raw({0, 0, 0}).bytes,
         CZoArchive::kErrStream},
        {"beziers -1", beziers, ByteWriter().I32(-1).bytes, CZoArchive::kErrOutOfRange},
        {"bezier without kind", beziers,
         ByteWriter().I32(1).F64(0).F64(0).I32(0).F64(0).F64(0).I32(0).F64(0).F64(0).I32(0).bytes,
         CZoArchive::kErrStream},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Load(Stream().Raw(c.tail).bytes, c.op), c.code) << c.name;
}

namespace {

// An output stream that accepts a fixed number of bytes and then fails, as a
// full disk does.
class LimitedOutput : public wxOutputStream
{
public:
    explicit LimitedOutput(std::size_t room) : m_room(room) {}

protected:
    // Takes a write whole or not at all. Setting m_lasterror lets the caller tell a refusal from a
    // write of nothing.
    size_t OnSysWrite(const void*, size_t size) override
    {
        if (size > m_room) {
            m_lasterror = wxSTREAM_WRITE_ERROR;
            return 0;
        }
        // Cannot wrap below zero, since a size above m_room has already returned.
        m_room -= size;
        return size;
    }

private:
    std::size_t m_room;
};

} // namespace

TEST(ArchiveHostile, WriteFailureIsAStreamError)
{
    // The version word and the double need 4 + 8 = 12 bytes. Room for 0 or 3 cannot hold the
    // version, 4 holds just that, and 9 ends inside the double.
    for (std::size_t room : {0u, 3u, 4u, 9u}) {
        LimitedOutput out(room);
        int code = -1;
        try {
            // Constructed inside the try block because storing the version word can already fail.
            CZoArchive ar(out);
            double d = 1;
            ar.ArchiveDouble(d);
        } catch (CZoArchive::failed_to_archive failure) {
            code = failure;
        }
        EXPECT_EQ(code, room >= 12 ? -1 : CZoArchive::kErrStream) << room;
    }
}

// Fields are taken in place from the blocks read ahead of them when they are
// all there, and copied together across the end of a block: every kind of
// field read the same wherever a block ends inside or just before it.
TEST(ArchiveFormat, FieldsReadAlikeWhereverAReadAheadBlockEnds)
{
    constexpr std::size_t kBlock = 1u << 16;
    constexpr std::size_t kHead = 8;  // the version word and the filler's length
    std::vector<TestPoint> points;
    // Thirds have no exact binary form, so most y values use their low bytes too, and a byte lost
    // or shifted at a block's end changes the number.
    for (int i = 0; i < 300; ++i)
        points.push_back(TestPoint{i * 1.25 - 7.0, -i / 3.0, i % 4 == 1});
    const std::map<int, std::int32_t> numbers{{0x2000, 7}, {0x2110, -65536}, {0x2111, 0x7FFFFFFF}};
    // The filler ends this many bytes before offset 65536. From there the int takes bytes 0 to 3,
    // the double 4 to 11, the map 12 to 39 and the list 40 to 6043. So 1 and 3 cut the int, 4
    // falls between fields, 5, 8 and 11 cut the double, 20 splits a map entry, 6000 falls before
    // the flag of point 297 and 6030 cuts the last point's x.
    for (const std::size_t before : {1, 3, 4, 5, 8, 11, 20, 40, 6000, 6030}) {
        SCOPED_TRACE(before);
        zolib::CByteBuffer filler(std::string(kBlock - kHead - before, 'f').data(),
                                  static_cast<int>(kBlock - kHead - before));
        const Bytes bytes = Store([&](CZoArchive& ar) {
            // Copies are archived because the calls need non-const references, and the originals
            // are what the loaded values are compared with.
            zolib::CByteBuffer out = filler;
            ar.ArchiveBytes(out);
            std::int32_t i = -123456789;
            double d = -0.1;
            ar.ArchiveInt(i);
            ar.ArchiveDouble(d);
            std::map<int, std::int32_t> map = numbers;
            ArchiveNumericMap(ar, map);
            std::vector<TestPoint> list = points;
            ArchiveListPoints(ar, list);
            std::int32_t last = 42;
            ar.ArchiveInt(last);
        });
        zolib::CByteBuffer fillerIn;
        std::int32_t i = 0, last = 0;
        double d = 0;
        std::map<int, std::int32_t> map;
        std::vector<TestPoint> list;
        ASSERT_EQ(Load(bytes,
                       [&](CZoArchive& ar) {
                           ar.ArchiveBytes(fillerIn);
                           ar.ArchiveInt(i);
                           ar.ArchiveDouble(d);
                           ArchiveNumericMap(ar, map);
                           ArchiveListPoints(ar, list);
                           ar.ArchiveInt(last);
                       }),
                  -1);
        EXPECT_EQ(fillerIn.GetLength(), filler.GetLength());
        EXPECT_EQ(i, -123456789);
        // Exact equality is right even for -0.1, because the eight bytes are carried over
        // unchanged and nothing is rounded.
        EXPECT_EQ(d, -0.1);
        EXPECT_EQ(map, numbers);
        ASSERT_EQ(list.size(), points.size());
        for (std::size_t p = 0; p < points.size(); ++p) {
            EXPECT_EQ(list[p].x, points[p].x) << p;
            EXPECT_EQ(list[p].y, points[p].y) << p;
            EXPECT_EQ(list[p].flag, points[p].flag) << p;
        }
        // Stored after the list, so it reads as 42 only if the 300 points before it used up
        // exactly their own bytes.
        EXPECT_EQ(last, 42);
    }
}
