// The concrete item classes: kind names, masks of groups, copy and sharing
// rules, binary data and its digest, sound and video lengths, and the
// placement and video searches.
#include "media_fakes.h"

#include "model/document/ZoDataObjects.h"
#include "model/document/ZoDocRoot.h"
#include "model/core/ZoObj.h"
#include "model/items/ZoItemClasses.h"
#include "model/document/ZoPage.h"
#include "model/units/ZoUnits.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <vector>

using namespace NPropId;
using media_fakes::CScopedMediaReader;

namespace {

// T is deduced from the argument, so the copy comes back with the static type of the original.
// CreateCopy returns a more general pointer, and the dynamic cast gives null if the copy turned
// out to be of an unrelated class.
template <class T>
std::shared_ptr<T> CopyOf(const std::shared_ptr<T>& item)
{
    return std::dynamic_pointer_cast<T>(item->CreateCopy());
}

// A WAV file: 16-bit mono PCM at 11025 Hz, `samples` samples of silence.
std::vector<std::uint8_t> WavBytes(std::uint32_t samples)
{
    std::vector<std::uint8_t> b;
    // Low byte first, as RIFF requires: 11025 is 0x2B11 and is written as 11 2B 00 00.
    auto u32 = [&b](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&b](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    // Takes exactly four characters and leaves out the terminating zero, which is why "fmt "
    // carries a trailing space.
    auto tag = [&b](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size counts everything after this field: 4 bytes for WAVE, 8 + 16 for the format
    // chunk and 8 for the data chunk's header make 36, then two bytes per sample. For 22050
    // samples that is 44136.
    u32(36 + samples * 2);
    tag("WAVE");
    tag("fmt ");
    // Length of the format chunk's body, the six fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    // Adding a field means changing this and the 36 above.
    u32(16);
    u16(1);         // PCM
    u16(1);         // mono
    u32(11025);     // rate
    u32(11025 * 2); // bytes per second
    u16(2);         // block
    u16(16);        // bits
    tag("data");
    u32(samples * 2);
    // A zero sample is silence in signed 16-bit PCM, so growing the vector with zeros writes all
    // the audio data.
    b.resize(b.size() + samples * 2, 0);
    return b;
}

} // namespace

TEST(ZoItemClasses, KindNamesAndMasks)
{
    const struct
    {
        int classId;
        const char* kind;
        bool canBeMask;
    } rows[] = {
        {63322, "Rectangle", true}, {2768, "Circle", true},     {40251, "Polygon", true},
        {37174, "Star", true},      {12345, "Line", true},      {22625, "Pencil", false},
        {55625, "Pen", true},       {25462, "Bezier Curve", true}, {42289, "Image", false},
        {57828, "Text", false},     {57420, "Dynamic Text", false}, {40767, "Image", false},
        {520, "Group", true},       {8374, "Video", false},     {13493, "Sound", false},
        {18567, "Folder", false},
    };
    for (const auto& row : rows) {
        // Going through the class id rather than Create() also checks that each id is registered
        // and yields an item. The assert stops the test before a null item is used.
        auto item = std::dynamic_pointer_cast<CZoItem>(CreateObjectByClassId(row.classId));
        ASSERT_TRUE(item) << row.classId;
        EXPECT_EQ(item->GetKindName(), row.kind) << row.classId;
        EXPECT_EQ(item->GetTitleStem(), row.kind) << row.classId;
        EXPECT_EQ(item->CanBeMask(), row.canBeMask) << row.classId;
    }
    EXPECT_EQ(CZoVirtualSoundItem::Create()->GetKindName(), "Sound");

    // Placement items build their names from the title of the object they place. The title is set
    // after the item was created, so the name has to be worked out when asked for.
    auto clipItem = CZoMovieClipItem::Create();
    clipItem->GetMovieClip()->SetString(kTitle, "Walk");
    EXPECT_EQ(clipItem->GetKindName(), "Walk item");
    EXPECT_EQ(clipItem->GetTitleStem(), "Walk-");
    auto padItem = CZoDrawingPadItem::Create();
    padItem->GetDrawingPad()->SetString(kTitle, "Sketch");
    EXPECT_EQ(padItem->GetKindName(), "Sketch item");
    EXPECT_EQ(padItem->GetTitleStem(), "Sketch-");
    // With nothing placed the title part is empty, which leaves the bare suffix with its leading
    // space.
    padItem->SetDrawingPad(nullptr);
    EXPECT_EQ(padItem->GetKindName(), " item");
}

TEST(ZoItemClasses, GroupIsAMaskOnlyOfShapesThatCanBeMasks)
{
    // Built ahead of the table because it needs its mask layer set: a rectangle could be a mask,
    // but one that already is a mask rules out the group holding it.
    auto maskRect = CZoRectItem::Create();
    maskRect->SetInt(kMaskLayer, 1);
    const struct
    {
        const char* what;
        std::vector<std::shared_ptr<CZoItem>> members;
        bool canBeMask;
    } cases[] = {
        {"empty", {}, true},
        {"two rectangles", {CZoRectItem::Create(), CZoRectItem::Create()}, true},
        {"a rectangle and a text", {CZoRectItem::Create(), CZoTextItem::Create()}, false},
        {"a rectangle that is a mask", {CZoRectItem::Create(), maskRect}, false},
        {"a pencil stroke", {CZoPencilItem::Create()}, false},
        {"a sound", {CZoSoundItem::Create()}, false},
        {"a group that can be a mask", {CZoTiedItem::Create()}, true},
    };
    for (const auto& c : cases) {
        // The empty group passes because no member objects, and the same rule lets the nested
        // empty group in the last case count as a valid member.
        auto group = CZoTiedItem::Create();
        for (const auto& member : c.members)
            group->AppendItem(member);
        EXPECT_EQ(group->CanBeMask(), c.canBeMask) << c.what;
        // Every group gets a mask layer, including those that cannot be masks. IsMask must
        // therefore combine the stored layer with CanBeMask and not trust the layer alone.
        group->SetInt(kMaskLayer, 2);
        EXPECT_EQ(group->IsMask(), c.canBeMask) << c.what;
    }
}

// Seconds per call of ask() on a chain of `depth` groups, each holding the
// next and a rectangle at the bottom, timed over at least 50 ms.
template <class Ask> double SecondsPerCallOnNestedGroups(int depth, Ask ask)
{
    // `top` stays on the outermost group, the one that is asked, while `group` walks down to the
    // innermost.
    auto top = CZoTiedItem::Create();
    auto group = top;
    // Starts at 1 because the top group already exists: depth 10 adds nine more groups.
    for (int level = 1; level < depth; ++level) {
        auto inner = CZoTiedItem::Create();
        group->AppendItem(inner);
        group = inner;
    }
    // A rectangle can be a mask, so the whole chain can be one too, and all the questions asked by
    // the caller have a true answer.
    group->AppendItem(CZoRectItem::Create());
    top->SetInt(kMaskLayer, 1);
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = std::chrono::steady_clock::duration::zero();
    long calls = 0;
    bool answer = true;
    // `elapsed` starts at zero, so the loop body runs at least once and the division below never
    // has a zero count. Repeating for 50 ms averages out calls far shorter than the clock can
    // measure well.
    while (elapsed < std::chrono::milliseconds(50)) {
        // Once an answer is false, ask() is no longer called and the timing means nothing; the
        // check after the loop fails the test in that case.
        answer = answer && ask(*top);
        ++calls;
        elapsed = std::chrono::steady_clock::now() - start;
    }
    EXPECT_TRUE(answer) << depth;
    return std::chrono::duration<double>(elapsed).count() / static_cast<double>(calls);
}

TEST(ZoItemClasses, NestedGroupsAnswerTheMaskQuestionsInTimeOfTheirDepth)
{
    // Twice the depth may cost about twice the time, never the square of it.
    const struct
    {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers and fit in one
        // table.
        bool (*ask)(const CZoTiedItem&);
    } questions[] = {
        {"CanBeMask", [](const CZoTiedItem& g) { return g.CanBeMask(); }},
        {"IsMask", [](const CZoTiedItem& g) { return g.IsMask(); }},
        {"GetMaskLayer", [](const CZoTiedItem& g) { return g.GetMaskLayer() == 1; }},
    };
    for (const auto& q : questions) {
        const double shallow = SecondsPerCallOnNestedGroups(10, q.ask);
        const double deep = SecondsPerCallOnNestedGroups(20, q.ask);
        // Time in proportion to depth gives a ratio near 2, and the limit of 8 leaves room for
        // timer noise. If each level asked its member twice, ten more levels would multiply the
        // time by about 2^10 = 1024.
        EXPECT_LT(deep / shallow, 8.0) << q.what;
    }
}

TEST(ZoItemClasses, StarConcavityIsTheInnerRatioInPercent)
{
    auto star = CZoStarPolygonItem::Create();
    // kConcave is a second view of the inner ratio, scaled by 100: 0.5 reads as 50, and writing 99
    // sets the ratio to 0.99.
    star->SetDouble(kStarInnerRatio, 0.5);
    EXPECT_DOUBLE_EQ(star->GetDouble(kConcave), 50.0);
    star->SetDouble(kConcave, 99.0);
    EXPECT_NEAR(star->GetDouble(kStarInnerRatio), 0.99, 1.0 / 65536);
    // The write went to the ratio, so no separate kConcave value exists that could drift away from
    // it.
    EXPECT_FALSE(star->HasNumericValue(kConcave));
    // 250 percent would mean a ratio of 2.5, which is out of range, so the ratio is still 0.99
    // afterwards.
    star->SetDouble(kConcave, 250.0); // the ratio's range holds
    EXPECT_NEAR(star->GetDouble(kStarInnerRatio), 0.99, 1.0 / 65536);
    star->SetDouble(kAngle, 30.0); // the geometry alias still works
    EXPECT_DOUBLE_EQ(star->GetDouble(kRotation), 30.0);
}

TEST(ZoItemClasses, CopiesOwnOrShareTheirDataByClass)
{
    auto rect = CZoRectItem::Create();
    auto rectCopy = CopyOf(rect);
    // An assert, because the lines below index into the colors.
    ASSERT_EQ(rectCopy->GetColorCount(), 2);
    // Different color objects with equal number maps: the copy owns its colors, and editing one
    // rectangle's color leaves the other alone.
    EXPECT_NE(rectCopy->GetColor(0), rect->GetColor(0));
    EXPECT_EQ(rectCopy->GetColor(0)->GetNumberMap(), rect->GetColor(0)->GetNumberMap());
    auto oval = CZoOvalItem::Create();
    EXPECT_NE(CopyOf(oval)->GetColor(1), oval->GetColor(1));

    auto text = CZoTextItem::Create();
    for (int code : {'H', 'i'}) {
        auto letter = CZoLetter::Create();
        letter->SetInt(kLetterCode, code);
        text->AppendLetter(letter);
    }
    text->SetDouble(kWidth, 321);
    auto textCopy = CopyOf(text);
    ASSERT_EQ(textCopy->GetLetterCount(), 2);
    EXPECT_NE(textCopy->GetLetter(1), text->GetLetter(1));
    EXPECT_EQ(textCopy->GetLetter(1)->GetInt(kLetterCode), 'i');
    // An index one past the last letter gives a null pointer and not an error.
    EXPECT_FALSE(textCopy->GetLetter(2));
    // Dropping the letters keeps the item's own properties, here the width of 321.
    auto bare = std::dynamic_pointer_cast<CZoTextItem>(text->CreateCopyWithoutLetters());
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->GetLetterCount(), 0);
    EXPECT_DOUBLE_EQ(bare->GetDouble(kWidth), 321);

    auto dyn = CZoDynamicTextItem::Create();
    dyn->GetStyleLetter()->SetInt(kLetterSize, 33);
    auto dynCopy = CopyOf(dyn);
    EXPECT_NE(dynCopy->GetStyleLetter(), dyn->GetStyleLetter());
    // Dynamic text has one style letter in place of separate letters, and GetLetters answers the
    // size from the copied one.
    EXPECT_EQ(dynCopy->GetLetters()->GetInt(kLetterSize), 33);
    auto dynBare = std::dynamic_pointer_cast<CZoDynamicTextItem>(dyn->CreateCopyWithoutLetters());
    ASSERT_TRUE(dynBare && dynBare->GetStyleLetter());
    // The bare copy still has a style letter, but a new one that does not carry over the size of
    // 33.
    EXPECT_NE(dynBare->GetStyleLetter()->GetInt(kLetterSize), 33);

    auto image = CZoImageItem::Create();
    image->SetImage(wxImage(4, 3));
    auto imageCopy = CopyOf(image);
    // Comparing the cached image objects themselves shows that both items use the same one, so
    // copying an image item does not duplicate its pixels.
    EXPECT_EQ(imageCopy->GetCachedResizeImage(), image->GetCachedResizeImage());
    EXPECT_TRUE(image->IsImageUser());
    EXPECT_TRUE(imageCopy->IsImageUser());

    wxImage tilePicture(2, 2);
    auto tile = CZoTileImageItem::Create();
    tile->SetImage(tilePicture);
    // wxImage is reference counted, so equal ref data means the item and its copy still share the
    // pixels of the local picture.
    EXPECT_EQ(CopyOf(tile)->GetImage().GetRefData(), tilePicture.GetRefData());

    auto clipItem = CZoMovieClipItem::Create();
    // Copying a placement copies only the reference: both items go on placing the same clip, and
    // likewise the same pad below.
    EXPECT_EQ(CopyOf(clipItem)->GetMovieClip(), clipItem->GetMovieClip());
    auto padItem = CZoDrawingPadItem::Create();
    EXPECT_EQ(CopyOf(padItem)->GetDrawingPad(), padItem->GetDrawingPad());

    // The group copies its members, each by its own class's rule: the rectangle becomes a new
    // object, while the image member still shares its cached image.
    auto group = CZoTiedItem::Create();
    group->AppendItem(rect);
    group->AppendItem(image);
    auto groupCopy = CopyOf(group);
    ASSERT_EQ(groupCopy->GetItemCount(), 2);
    EXPECT_NE(groupCopy->GetItem(0), rect);
    EXPECT_TRUE(std::dynamic_pointer_cast<CZoRectItem>(groupCopy->GetItem(0)));
    auto memberImage = std::dynamic_pointer_cast<CZoImageItem>(groupCopy->GetItem(1));
    ASSERT_TRUE(memberImage);
    EXPECT_EQ(memberImage->GetCachedResizeImage(), image->GetCachedResizeImage());

    auto sound = CZoSoundItem::Create();
    sound->SetData("abc", 3);
    sound->SetFrameRate(24);
    auto soundCopy = CopyOf(sound);
    EXPECT_EQ(soundCopy->GetDataHolder(), sound->GetDataHolder());
    EXPECT_EQ(soundCopy->GetFrameRate(), 24.0);
    // The holder is shared until one side gets new data. SetData must then give that item another
    // holder and not write into the shared one, or the original's "abc" would change too.
    soundCopy->SetData("xyz!", 4);
    ASSERT_EQ(sound->GetByteCount(), 3);
    EXPECT_EQ(std::memcmp(sound->GetBytes(), "abc", 3), 0);
    EXPECT_EQ(soundCopy->GetByteCount(), 4);

    // Video and folder items are reached through the data owner interface, so Self() is needed to
    // get from it back to the item that can be copied.
    for (const std::shared_ptr<IZoBinaryDataOwner>& owner :
         {std::shared_ptr<IZoBinaryDataOwner>(CZoVideoItem::Create()),
          std::shared_ptr<IZoBinaryDataOwner>(CZoFolderItem::Create())}) {
        owner->SetData("data", 4);
        auto copy = std::dynamic_pointer_cast<IZoBinaryDataOwner>(
            dynamic_cast<CZoItem&>(owner->Self()).CreateCopy());
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->GetDataHolder(), owner->GetDataHolder());
    }

    auto continuation = CZoVirtualSoundItem::Create();
    continuation->SetSource(sound);
    continuation->SetOffset(2.25);
    auto continuationCopy = CopyOf(continuation);
    // The copy refers to the same source sound and does not copy it, so later changes to the
    // source reach both continuations.
    EXPECT_EQ(continuationCopy->GetSource(), sound);
    EXPECT_EQ(continuationCopy->GetOffset(), 2.25);
}

TEST(ZoItemClasses, BinaryDataAndItsDigest)
{
    auto video = CZoVideoItem::Create();
    EXPECT_EQ(video->GetBytes(), nullptr);
    EXPECT_EQ(video->GetByteCount(), 0);
    EXPECT_FALSE(video->GetDigest());
    // The holder exists even when there are no bytes, so callers find an empty holder and not a
    // null one.
    ASSERT_TRUE(video->GetDataHolder());

    video->SetData("abc", 3);
    const std::shared_ptr<wxString> digest = video->GetDigest();
    ASSERT_TRUE(digest);
    // The SHA-256 of "abc" in lowercase hex, a published test value, so the algorithm and the text
    // form are both pinned.
    EXPECT_EQ(*digest, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Compares pointers, not text: the second call must return the stored digest object.
    EXPECT_EQ(video->GetDigest(), digest) << "computed once";
    EXPECT_EQ(video->GetDataDigest(), digest);
    EXPECT_EQ(video->GetDataSize(), 3);

    // A copy shares the bytes but computes its own digest.
    auto copy = CopyOf(video);
    ASSERT_TRUE(copy->GetDigest());
    EXPECT_NE(copy->GetDigest(), digest);
    EXPECT_EQ(*copy->GetDigest(), *digest);

    // New bytes, a new digest; no bytes, none.
    video->SetData("abd", 3);
    ASSERT_TRUE(video->GetDigest());
    EXPECT_NE(*video->GetDigest(), *digest);
    video->SetData(nullptr, 0);
    EXPECT_FALSE(video->GetDigest());
    EXPECT_EQ(video->GetBytes(), nullptr);
    // A negative length counts as no data, even though the pointer is valid.
    video->SetData("abc", -5);
    EXPECT_EQ(video->GetByteCount(), 0);
}

// Bytes handed over are kept where they are, not copied (a large sound read
// from a file is held once); a copy made before keeps the old bytes.
TEST(ZoItemClasses, BinaryDataHandedOverIsNotCopied)
{
    auto sound = CZoSoundItem::Create();
    sound->SetData("abc", 3);
    // Has to be made before the new data is set, because it stands for an item that still shares
    // the old holder.
    auto before = CopyOf(sound);
    const std::shared_ptr<wxString> oldDigest = sound->GetDigest();

    std::vector<std::uint8_t> bytes(1000, 0x5A);
    // The address is taken before the move. Moving a vector hands over its buffer, so finding the
    // same address in the sound afterwards proves that the 1000 bytes were not copied.
    const std::uint8_t* storage = bytes.data();
    sound->SetData(std::move(bytes));
    EXPECT_EQ(sound->GetBytes(), storage);
    EXPECT_EQ(sound->GetByteCount(), 1000);
    ASSERT_TRUE(sound->GetDigest());
    EXPECT_NE(*sound->GetDigest(), *oldDigest) << "the digest follows the new bytes";
    ASSERT_EQ(before->GetByteCount(), 3);
    EXPECT_EQ(std::memcmp(before->GetBytes(), "abc", 3), 0);

    // An empty vector reads back as a null pointer and no digest, the same as setting null data.
    sound->SetData(std::vector<std::uint8_t>());
    EXPECT_EQ(sound->GetBytes(), nullptr);
    EXPECT_FALSE(sound->GetDigest());
}

TEST(ZoItemClasses, SoundLengthsComeFromTheReaderAndFollowTheData)
{
    CScopedMediaReader media;
    auto sound = CZoSoundItem::Create();
    EXPECT_EQ(sound->GetDuration(), 0.0);
    EXPECT_EQ(media.reader->soundCalls, 0) << "no bytes, nothing to read";

    // The fake reader counts ten bytes as one second: 25 bytes give 2.5 s here, and 10 bytes give
    // 1.0 s further down.
    const std::vector<std::uint8_t> bytes(25, 7); // 2.5 seconds
    sound->SetData(bytes.data(), 25);
    EXPECT_DOUBLE_EQ(sound->GetDuration(), 2.5);
    EXPECT_DOUBLE_EQ(sound->GetDuration(), 2.5);
    EXPECT_EQ(media.reader->soundCalls, 1) << "read once";

    const struct
    {
        double rate;
        int frames;
    } rates[] = {{0.0, 30}, {12.0, 30}, {24.0, 60}, {10.2, 26}};
    for (const auto& r : rates) {
        sound->SetFrameRate(r.rate);
        EXPECT_EQ(sound->GetLengthInFrames(), r.frames) << r.rate;
        EXPECT_EQ(sound->GetInt(kFrameCount), r.frames) << r.rate;
        EXPECT_EQ(sound->GetFrameCount(), r.frames) << r.rate;
    }
    // The frame count is derived from duration and rate, so writing it stores nothing and it still
    // reads 26, from the last rate of 10.2.
    sound->SetInt(kFrameCount, 5);
    EXPECT_FALSE(sound->HasNumericValue(kFrameCount));
    EXPECT_EQ(sound->GetInt(kFrameCount), 26);

    sound->SetData(bytes.data(), 10);
    EXPECT_DOUBLE_EQ(sound->GetDuration(), 1.0);
    // One more read for the new bytes and none for the four rate changes: the duration is kept
    // until the data changes, and only the frame count is worked out again.
    EXPECT_EQ(media.reader->soundCalls, 2);

    // The document's frame rate reaches the sound, also inside a group.
    auto root = CZoDocRoot::Create();
    root->SetDouble(kFrameRate, 30.0);
    auto group = CZoTiedItem::Create();
    group->AppendItem(sound);
    // The sound is already a member at this point, so the group has to pass the root, and with it
    // the rate of 30, on to its members.
    group->SetDocRoot(root);
    EXPECT_EQ(sound->GetFrameRate(), 30.0);

    // Continuations: offset and remaining length in the source's frames.
    auto continuation = CZoVirtualSoundItem::Create();
    continuation->SetOffset(2.5);
    EXPECT_EQ(continuation->GetOffsetInFrames(), 30) << "no source: 12 frames a second";
    auto source = CZoSoundItem::Create();
    source->SetData(bytes.data(), 25);
    continuation->SetSource(source);
    EXPECT_EQ(continuation->GetOffsetInFrames(), 30);
    // The continuation keeps its offset in seconds and asks the source for the rate each time: 2.5
    // s is 30 frames at 12 and 60 at 24.
    source->SetFrameRate(24);
    EXPECT_EQ(continuation->GetOffsetInFrames(), 60);
    continuation->SetOffset(1.0);
    // What remains is the source's 2.5 s less the 1.0 s offset; 1.5 s at 24 frames a second gives
    // the 36 below.
    EXPECT_DOUBLE_EQ(continuation->GetRemainingDuration(), 1.5);
    EXPECT_EQ(continuation->GetLengthInFrames(), 36);
    // The write is dropped. The property reads 0, neither the 9 just written nor the 36 that
    // GetLengthInFrames returns.
    continuation->SetInt(kFrameCount, 9);
    EXPECT_EQ(continuation->GetInt(kFrameCount), 0);
}

TEST(ZoItemClasses, TheBuiltInReaderMeasuresWavAndRefusesOtherBytes)
{
    // No fake reader is set up in this test, so the bytes go to the built-in one. Twice 11025
    // samples last 2 s, which is 24 frames at the default rate of 12.
    const std::vector<std::uint8_t> wav = WavBytes(11025 * 2);
    auto sound = CZoSoundItem::Create();
    sound->SetData(wav.data(), static_cast<int>(wav.size()));
    EXPECT_NEAR(sound->GetDuration(), 2.0, 1e-9);
    EXPECT_EQ(sound->GetLengthInFrames(), 24);

    const struct
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } bad[] = {
        {"not a sound", std::vector<std::uint8_t>(64, 0x41)},
        {"a WAV file cut in its header", std::vector<std::uint8_t>(wav.begin(), wav.begin() + 30)},
        {"one byte", {0x52}},
    };
    for (const auto& b : bad) {
        // The same sound is used throughout, so a length of 0 also shows that the 2 s measured
        // from the good file was dropped.
        sound->SetData(b.bytes.data(), static_cast<int>(b.bytes.size()));
        EXPECT_EQ(sound->GetDuration(), 0.0) << b.what;
        EXPECT_EQ(sound->GetLengthInFrames(), 0) << b.what;
    }
    // No FLV reader is built in yet: every video header is unreadable.
    auto video = CZoVideoItem::Create();
    video->SetData(wav.data(), 100);
    EXPECT_FALSE(video->ReadVideoInfo());
}

TEST(ZoItemClasses, VideoHeaderSetsTheVideoProperties)
{
    CScopedMediaReader media;
    auto video = CZoVideoItem::Create();
    // The reader is ready to answer before any bytes are set, so the refusal can only come from
    // the missing data.
    media.reader->video = SZoVideoInfo{240, 15.0, 320, 180};
    EXPECT_FALSE(video->ReadVideoInfo()) << "no bytes";
    EXPECT_FALSE(video->HasNumericValue(kVideoFrameCount));

    video->SetData("FLV", 3);
    // Now the bytes are there but the reader has no answer. A failed read must leave the item's
    // number map as it was, with no half-set properties.
    media.reader->video.reset();
    EXPECT_FALSE(video->ReadVideoInfo());
    EXPECT_TRUE(video->GetNumberMap().empty()) << "nothing changed";

    // The fields are frame count, frame rate, width and height. The width and height end up as
    // both the current and the original size.
    media.reader->video = SZoVideoInfo{240, 15.0, 320, 180};
    ASSERT_TRUE(video->ReadVideoInfo());
    EXPECT_EQ(video->GetInt(kVideoFrameCount), 240);
    EXPECT_DOUBLE_EQ(video->GetDouble(kVideoFrameRate), 15.0);
    EXPECT_DOUBLE_EQ(video->GetSize().x, 320);
    EXPECT_DOUBLE_EQ(video->GetSize().y, 180);
    EXPECT_DOUBLE_EQ(video->GetOriginalSize().x, 320);
    EXPECT_DOUBLE_EQ(video->GetOriginalSize().y, 180);
}

TEST(ZoItemClasses, PropertyAccessOfTimelineRows)
{
    // The rectangle and the group show the usual access, 3 for both properties. Items whose length
    // comes from their data have 1 for the frame count, and a folder has 1 for the start frame as
    // well.
    const struct
    {
        std::shared_ptr<CZoObj> item;
        int startAccess, countAccess;
    } rows[] = {
        {CZoVideoItem::Create(), 3, 1},        {CZoSoundItem::Create(), 3, 1},
        {CZoVirtualSoundItem::Create(), 3, 1}, {CZoFolderItem::Create(), 1, 1},
        {CZoRectItem::Create(), 3, 3},         {CZoTiedItem::Create(), 3, 3},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.item->GetTagAccess(kStartFrame.GetId()), row.startAccess) << row.item->GetClassId();
        EXPECT_EQ(row.item->GetTagAccess(kFrameCount.GetId()), row.countAccess) << row.item->GetClassId();
        EXPECT_EQ(row.item->GetTagAccess(kTitle.GetId()), 3) << row.item->GetClassId();
    }
}

TEST(ZoItemClasses, PlacementsAndVideoSearches)
{
    // Natural size: the placed object's page size, (1, 1) without one.
    auto clipItem = CZoMovieClipItem::Create();
    clipItem->GetMovieClip()->SetPageSize(ZoPageSize(640, 480));
    EXPECT_DOUBLE_EQ(clipItem->GetOriginalSize().x, 640);
    EXPECT_DOUBLE_EQ(clipItem->GetOriginalSize().y, 480);
    // Without a clip there is no page to measure, and the size falls back to 1 rather than 0.
    clipItem->SetMovieClip(nullptr);
    EXPECT_DOUBLE_EQ(clipItem->GetOriginalSize().x, 1);
    auto padItem = CZoDrawingPadItem::Create();
    padItem->GetDrawingPad()->SetPageSize(ZoPageSize(20, 10));
    EXPECT_DOUBLE_EQ(padItem->GetOriginalSize().y, 10);

    // A video answers itself even when its holder part was visited.
    auto video = CZoVideoItem::Create();
    ZoHolderVisitSet visited;
    // The cast matters: the set holds addresses of the holder part, which can differ from the
    // address of the item itself.
    visited.insert(static_cast<const IZoVideoHolder*>(video.get()));
    EXPECT_EQ(video->FindVideoItem(visited), video);

    // A group answers through its members, asked as an item or as a list.
    auto group = CZoTiedItem::Create();
    group->AppendItem(CZoRectItem::Create());
    group->AppendItem(video);
    // Each search gets its own empty set, because marks left by an earlier one would make holders
    // look already visited.
    ZoHolderVisitSet none;
    // Asking through the item base picks the item's version of the search, since a group can also
    // be asked as a list of items.
    EXPECT_EQ(std::static_pointer_cast<CZoItem>(group)->FindVideoItem(none), video);
    auto clip = CZoMovieClip::Create();
    auto placing = CZoMovieClipItem::Create();
    placing->SetMovieClip(clip);
    group->AppendItem(placing);
    ZoHolderVisitSet again;
    // The clip is found through the placement appended last, so the search has to go past the
    // rectangle and the video.
    EXPECT_TRUE(std::static_pointer_cast<CZoItem>(group)->UsesMovieClip(clip, again));
    ZoMovieClipSet clips;
    ZoHolderVisitSet collect;
    std::static_pointer_cast<CZoItem>(group)->CollectMovieClips(clips, collect);
    EXPECT_EQ(clips.count(clip), 1u);
    ZoHolderVisitSet other;
    // An item with no video in it answers with null.
    EXPECT_FALSE(CZoRectItem::Create()->FindVideoItem(other));
}
