// The movie file: header fields, tag headers, compression, identifiers and
// the way the file is written.
#include "tests/swfkit/test_util.h"

#include <gtest/gtest.h>

#include <csignal>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>
#include <zlib.h>

using namespace transform;
using swftest::hex;

namespace {

// Encodes small movies and single tags and checks them byte by byte as hex, or field by field
// through swfread, then tests how the result is put on disk. Golden strings pin the exact layout,
// while the reader covers lengths, counts and nesting. This helper encodes the whole movie and
// cuts out count bytes; the range must lie inside the file, and it shows header fields as such
// only for an uncompressed movie. The file tests work in a temporary folder, whose listing reveals
// leftovers.
std::vector<uint8_t> headerBytes(const FSMovie& movie, size_t from, size_t count) {
    const std::vector<uint8_t> file = movie.encode();
    return std::vector<uint8_t>(file.begin() + long(from), file.begin() + long(from + count));
}

// Two frames and four tags. The 200 equal action bytes make the body shrink under zlib, which the
// size comparison in CompressionFromSwf6On relies on.
FSMovie smallMovie(bool compressed, int version) {
    FSMovie movie(compressed, version);
    movie.setFrameSize(FSBounds(0, 0, 640 * 20, 480 * 20));
    movie.add(std::make_shared<FSSetBackgroundColor>(FSColor(255, 0, 0)));
    movie.add(std::make_shared<FSShowFrame>());
    movie.add(std::make_shared<FSDoAction>(std::vector<uint8_t>(200, 0x07)));
    movie.add(std::make_shared<FSShowFrame>());
    return movie;
}

TEST(SwfMovie, GoldenHeaderFields) {
    FSMovie movie(false, 9);
    movie.setFrameSize(FSBounds(0, 0, 12800, 9600));
    // The largest edge, 12800, needs 14 bits and a sign, so RECT uses 15-bit fields. Five bits of
    // width plus four fields make 65 bits, padded to 9 bytes: offsets 8 to 16, with the rate at
    // 17.
    movie.setFrameRate(12.0f);
    // RECT of a 640 x 480 frame, then the rate, then the frame count.
    EXPECT_EQ(hex(headerBytes(movie, 8, 9)), "78 00 06 40 00 00 12 c0 00");
    // 12 * 256 = 3072 = 0x0C00, low byte first.
    EXPECT_EQ(hex(headerBytes(movie, 17, 2)), "00 0c");
    movie.setFrameRate(29.97f);
    // 29.97 * 256 is cut to 7672 = 0x1DF8.
    EXPECT_EQ(hex(headerBytes(movie, 17, 2)), "f8 1d");

    // An empty movie: header, no frames, End.
    const std::vector<uint8_t> file = movie.encode();
    // 8 bytes of signature, version and length, 9 of RECT, 2 of rate, 2 of frame count and 2 of
    // End. The length field repeats this 23 as 0x17.
    ASSERT_EQ(file.size(), 23u);
    EXPECT_EQ(hex(std::vector<uint8_t>(file.begin(), file.begin() + 8)), "46 57 53 09 17 00 00 00");
    EXPECT_EQ(hex(std::vector<uint8_t>(file.begin() + 19, file.end())), "00 00 00 00");
}

TEST(SwfMovie, GoldenSmallTags) {
    FSFileAttributes attributes;
    attributes.setUseNetwork(true);
    FSProtect protect;
    FSShowFrame show;
    // A short header is the tag code times 64 plus the body length, low byte first. FileAttributes
    // is code 69 with 4 bytes: 69 * 64 + 4 = 0x1144, written 44 11.
    const struct {
        const FSMovieObject* tag;
        const char* bytes;
    } cases[] = {
        {&attributes, "44 11 01 00 00 00"},
        {&protect, "00 06"},
        {&show, "40 00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hex(encodeTag(*c.tag, 9)), c.bytes);

    FSMovie movie;
    movie.add(std::make_shared<FSShowFrame>());
    // Works only while a default FSMovie is written uncompressed, since the last bytes are
    // compared as plain tags.
    const std::vector<uint8_t> file = movie.encode();
    EXPECT_EQ(hex(std::vector<uint8_t>(file.end() - 4, file.end())), "40 00 00 00");  // ShowFrame, End
    FSFileAttributes metadata;
    metadata.setHasMetadata(true);
    EXPECT_EQ(hex(encodeTag(metadata, 9)), "44 11 10 00 00 00");
}

TEST(SwfMovie, FrameCountAndLengthMatchTheTags) {
    const FSMovie movie = smallMovie(false, 8);
    const swfread::Movie read = swfread::readMovie(movie.encode());
    EXPECT_EQ(read.signature, "FWS");
    EXPECT_EQ(read.version, 8);
    EXPECT_EQ(read.frameCount, 2);
    // Four tags were added; the reader does not list End.
    ASSERT_EQ(read.tags.size(), 4u);
    EXPECT_EQ(read.tags[0].code, 9);
    EXPECT_EQ(hex(read.tags[0].body), "ff 00 00");
    EXPECT_EQ(read.frame.xmax, 12800);
    EXPECT_EQ(read.frame.ymax, 9600);
}

TEST(SwfMovie, CompressionFromSwf6On) {
    const struct {
        bool compressed;
        int version;
        const char* signature;
    } cases[] = {
        {true, 4, "FWS"}, {true, 5, "FWS"}, {true, 6, "CWS"}, {true, 7, "CWS"},
        {true, 9, "CWS"}, {false, 9, "FWS"}, {false, 6, "FWS"},
    };
    // One reference serves the whole table, because for these tags the version changes only byte
    // 3. Comparisons therefore start at byte 8 and check the length field separately.
    const std::vector<uint8_t> plain = smallMovie(false, 9).encode();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const FSMovie movie = smallMovie(c.compressed, c.version);
        // Asking for compression below version 6 is not an error: the movie falls back to FWS.
        EXPECT_EQ(movie.signature(), c.signature);
        const std::vector<uint8_t> file = movie.encode();
        ASSERT_EQ(std::string(file.begin(), file.begin() + 3), c.signature);
        EXPECT_EQ(file[3], c.version);
        const swfread::Movie read = swfread::readMovie(file);
        // Same length field and same body as the uncompressed file.
        EXPECT_EQ(read.fileLength, plain.size());
        EXPECT_TRUE(std::equal(plain.begin() + 8, plain.end(), read.uncompressed.begin() + 8));
        if (std::string(c.signature) == "CWS") {
            EXPECT_LT(file.size(), plain.size());
            // The body from byte 8 is one zlib stream.
            std::vector<uint8_t> out(plain.size() - 8);
            // Goes in as the room available and comes out as the number of bytes unpacked, so the
            // check below proves that the stream fills the body exactly.
            uLongf size = uLongf(out.size());
            EXPECT_EQ(uncompress(out.data(), &size, file.data() + 8, uLong(file.size() - 8)), Z_OK);
            EXPECT_EQ(size, out.size());
        }
    }
}

TEST(SwfMovie, TagHeaderFormByBodyLength) {
    // The DoAction body is the actions plus the end flag.
    const struct {
        // The header has six bits for the length, and 63 in them announces a separate 32-bit
        // length. So 62 is the largest short body, and a body of exactly 63 already needs the long
        // form.
        size_t body;
        bool longForm;
    } cases[] = {{1, false}, {62, false}, {63, true}, {64, true}, {300, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const FSDoAction action(std::vector<uint8_t>(c.body - 1, 0x06));
        const std::vector<uint8_t> bytes = encodeTag(action, 9);
        const swfread::Tag tag = swftest::roundTrip(action);
        EXPECT_EQ(tag.longHeader, c.longForm);
        EXPECT_EQ(tag.body.size(), c.body);
        // The long form is the 2-byte header plus 4 bytes of length.
        EXPECT_EQ(bytes.size(), c.body + (c.longForm ? 6 : 2));
        EXPECT_EQ(tag.body.back(), 0);  // the kit's end flag
    }
}

TEST(SwfMovie, TagsInsideASpriteKeepTheirHeaders) {
    // Bodies are written in place behind their headers: a long body inside a
    // long sprite must get its length field where the reader expects it.
    std::vector<FSMovieObjectPtr> inner = {
        std::make_shared<FSDoAction>(std::vector<uint8_t>(99, 0x06)),
        std::make_shared<FSShowFrame>(),
        std::make_shared<FSDoAction>(std::vector<uint8_t>(3, 0x07)),
        std::make_shared<FSShowFrame>(),
    };
    const FSDefineMovieClip sprite(7, inner);
    const swfread::Tag tag = swftest::roundTrip(sprite);
    EXPECT_TRUE(tag.longHeader);
    // Identifier 7, two frames, then the first DoAction: 12 * 64 + 63 = 0x033F, and a length of
    // 0x64 = 100 for 99 actions and the end flag.
    std::string expected = "07 00 02 00 3f 03 64 00 00 00";
    for (int i = 0; i < 99; ++i)
        expected += " 06";
    // The end flag, ShowFrame, a short DoAction of 12 * 64 + 4 = 0x0304, another ShowFrame and the
    // sprite's own End.
    expected += " 00 40 00 04 03 07 07 07 00 40 00 00 00";
    EXPECT_EQ(hex(tag.body), expected);
}

TEST(SwfMovie, EncodedTagsWriteTheBytesOfTheirTag) {
    FSPlaceObject3 place(FSPlaceObject2::New, 3, 9);
    place.setTransform(FSCoordTransform::translate(100, -40));
    place.setName("clip");
    place.add(std::make_shared<FSBlurFilter>(2.0, 3.0, 1));
    const FSRemoveObject remove(3, 9);
    const FSDoAction longAction(std::vector<uint8_t>(80, 0x06));
    // A tag with optional parts, a short one and one whose body of 81 bytes needs the long header.
    const FSMovieObject* tags[] = {&place, &remove, &longAction};
    for (const FSMovieObject* original : tags) {
        for (int version : {4, 6, 8, 9}) {
            SCOPED_TRACE(testing::Message() << original->type() << " at SWF " << version);
            // The bytes are fixed for this version here, so encoding the result later has to name
            // the same version.
            const std::shared_ptr<FSEncodedTag> encoded = FSEncodedTag::from(*original, version);
            EXPECT_EQ(encoded->type(), original->type());
            EXPECT_EQ(encoded->isDefinition(), original->isDefinition());
            EXPECT_EQ(hex(encodeTag(*encoded, version)), hex(encodeTag(*original, version)));
            // Bytes made for one version are never passed off as another's.
            EXPECT_THROW(encodeTag(*encoded, version == 9 ? 8 : 9), FSException);
        }
    }
    const std::shared_ptr<FSEncodedTag> sprite =
        FSEncodedTag::from(FSDefineMovieClip(4, {std::make_shared<FSShowFrame>()}), 9);
    EXPECT_TRUE(sprite->isDefinition());
}

TEST(SwfMovie, RefusesHeaderValuesThatDoNotFit) {
    // The field holds an unsigned 8.8 number, so rates must lie from 0 to below 256. NaN is listed
    // because it compares false with any bound and slips through simple range tests.
    const float rates[] = {-1.0f, 256.0f, std::numeric_limits<float>::quiet_NaN()};
    for (float rate : rates) {
        FSMovie movie;
        // The setter has to accept the bad rate; the refusal is expected from encode.
        movie.setFrameRate(rate);
        EXPECT_THROW(movie.encode(), FSException);
    }
    FSMovie many;
    // One frame more than the 16-bit frame count can hold.
    for (int i = 0; i < 65536; ++i)
        many.add(std::make_shared<FSShowFrame>());
    EXPECT_THROW(many.encode(), FSException);
    FSMovie huge;
    // 2^30 needs 32 bits with its sign, while RECT's five-bit width field allows at most 31.
    huge.setFrameSize(FSBounds(0, 0, 0x40000000, 10));
    EXPECT_THROW(huge.encode(), FSException);
}

TEST(SwfMovie, IdentifiersCountFromOne) {
    FSMovie movie;
    EXPECT_EQ(movie.identifier(), 0);
    EXPECT_EQ(movie.newIdentifier(), 1);
    EXPECT_EQ(movie.newIdentifier(), 2);
    EXPECT_EQ(movie.identifier(), 2);
    // Uses up the rest of the 16-bit range, so that the next request has no number left and must
    // throw instead of wrapping to 0.
    for (int i = 3; i <= 65535; ++i)
        movie.newIdentifier();
    EXPECT_THROW(movie.newIdentifier(), FSException);
}

TEST(SwfMovie, SameObjectsGiveSameBytes) {
    // Two separately built movies, so nothing that differs between objects, such as addresses, may
    // reach the file. The second check encodes one movie twice: encoding must leave it unchanged.
    EXPECT_EQ(smallMovie(true, 9).encode(), smallMovie(true, 9).encode());
    const FSMovie movie = smallMovie(false, 9);
    EXPECT_EQ(movie.encode(), movie.encode());
}

TEST(SwfMovie, SpriteCountsItsFramesAndEndsWithEnd) {
    FSDefineMovieClip clip(7);
    clip.add(std::make_shared<FSPlaceObject2>(3, 1));
    clip.add(std::make_shared<FSShowFrame>());
    clip.add(std::make_shared<FSShowFrame>());
    EXPECT_TRUE(clip.isDefinition());
    const swfread::Tag tag = swftest::roundTrip(clip);
    ASSERT_EQ(tag.code, 39);
    swfread::Bits in(tag.body);
    EXPECT_EQ(in.u16(), 7u);
    EXPECT_EQ(in.u16(), 2u);
    const std::vector<swfread::Tag> inner = swfread::readTags(in);
    ASSERT_EQ(inner.size(), 3u);
    EXPECT_EQ(inner[0].code, 26);
    EXPECT_EQ(inner[2].code, 1);
    // Nothing is left after the inner tags, so End is the last thing in the body.
    EXPECT_EQ(in.remaining(), 0u);
}

TEST(SwfMovieFile, WritesAndReplacesTheTarget) {
    swftest::TempDir dir;
    const std::string path = dir.file("movie.swf");
    swftest::writeFile(path, {'o', 'l', 'd'});
    ::chmod(path.c_str(), 0640);
    const FSMovie movie = smallMovie(true, 9);
    movie.encodeToFile(path);
    EXPECT_EQ(swftest::readFile(path), movie.encode());
    EXPECT_EQ(dir.list(), std::vector<std::string>{"movie.swf"});  // no temporary file left
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // the replaced file keeps its permissions
}

TEST(SwfMovieFile, FailuresLeaveTheOldFileWhole) {
    swftest::TempDir dir;
    const std::string path = dir.file("movie.swf");
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    swftest::writeFile(path, old);

    // A movie that cannot be encoded never touches the file.
    FSMovie bad;
    // The identifier does not fit in 16 bits, so encoding throws.
    bad.add(std::make_shared<FSRemoveObject>(70000, 1));
    EXPECT_THROW(bad.encodeToFile(path), FSException);
    EXPECT_EQ(swftest::readFile(path), old);
    EXPECT_EQ(dir.list().size(), 1u);

    // In each case opening must fail before anything is written, and with the open error rather
    // than the write error.
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        {dir.file("missing/movie.swf"), "Cannot open file"},
        {dir.path(), "Cannot open file"},  // a folder
        {"", "Cannot open file"},
        {"/proc/version", "Cannot open file"},  // folder not writable
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            smallMovie(false, 9).encodeToFile(c.path);
            ADD_FAILURE() << "no exception";
        } catch (const FSFileException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(SwfMovieFile, ErrorMessages) {
    EXPECT_STREQ(FSFileException().what(), "Cannot open file");
    EXPECT_STREQ(FSAccessException().what(), "Cannot write to file");
    EXPECT_STREQ(FSAllocationException().what(), "Could not allocate memory to encode a movie.");
}

TEST(SwfMovieFile, ShortWriteIsAWriteError) {
    swftest::TempDir dir;
    const std::string path = dir.file("movie.swf");
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    swftest::writeFile(path, old);
    // Twice the limit set below, so the write cannot complete.
    const std::vector<uint8_t> bytes(8192, 1);

    // A file size limit makes the write fail part-way, as a full disk would.
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write return an error that the code can report.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // Only the soft limit is lowered; with the hard limit untouched, an ordinary process may raise
    // it again. The limit covers the whole process, so it is restored before the checks.
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    std::string message;
    try {
        writeFileReplacing(path, bytes);
    } catch (const FSAccessException& e) {
        message = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    // Stays empty if nothing was thrown, so this also catches a write that wrongly reports
    // success.
    EXPECT_EQ(message, "Cannot write to file");
    EXPECT_EQ(swftest::readFile(path), old);
    // The partly written file must be gone as well.
    EXPECT_EQ(dir.list(), std::vector<std::string>{"movie.swf"});
}

}  // namespace
