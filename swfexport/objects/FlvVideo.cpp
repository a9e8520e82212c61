/*
 * Walks the bytes of an FLV file tag by tag and gathers frame positions, codec, picture size,
 * frame rate and MP3 data into one record. ParseFlvVideo drives it: it reads each tag header,
 * hands the tag to the audio, video or metadata reader, then moves to the tag's end itself, so a
 * reader may stop early. A shared sizeKnown flag decides who sets the size: complete metadata that
 * comes first, or else the first codec header. Short reads throw FSException, which is caught
 * here, so damaged data ends a step but keeps what was gathered.
 */
#include "swfexport/objects/FlvVideo.h"

#include "platform/swfkit/FSException.h"

#include <cmath>

namespace
{
    const size_t kFileHeaderBytes = 9;
    // 120 bits, or 15 bytes: the 4-byte PreviousTagSize, then type, data size, timestamp, its
    // extension byte and the stream id.
    const int kTagHeaderBits = 32 + 8 + 24 + 24 + 8 + 24;  // with the PreviousTagSize before it
    // AMF0 type markers.
    enum : int
    {
        kAmfNumber = 0,
        kAmfBoolean = 1,
        kAmfString = 2,
        kAmfObject = 3,
        kAmfEcmaArray = 8,
        kAmfObjectEnd = 9,
        kAmfStrictArray = 10,
        kAmfDate = 11,
        kAmfLongString = 12,
    };
    // Nesting of AMF0 objects and arrays read at most; deeper data is refused.
    const int kMaxAmfDepth = 64;
    // Bounds the metadata's width and height before they are cast from double to int, since
    // casting a value outside int's range is undefined.
    const int kMaxPictureSide = 0xFFFF;
    const double kMaxFrameRate = 1000.0;
    // H.263 picture sizes by their 3-bit code (0 and 1 give the size in the stream).
    const int kH263Sizes[8][2] = {{0, 0}, {0, 0}, {352, 288}, {176, 144}, {128, 96}, {320, 240}, {160, 120}, {0, 0}};
    // Starting size for VP6 when no size is known yet; the adjustment nibbles are taken off it.
    const int kVp6Width = 320;
    const int kVp6Height = 240;

    // The size from the first tag of a codec, when the metadata did not give it.
    void ReadCodecSize(flvVideoInfo& info, int codec, transform::FSBitReader& data, bool& sizeKnown)
    {
        switch (codec)
        {
        case NFlv::kCodecH263:
        {
            if (sizeKnown)
                return;
            // Start code, version and temporal reference come before the 3-bit size code.
            data.skipBits(17 + 5 + 8);
            const uint32_t code = data.readBits(3);
            if (code == 0 || code == 1)
            {
                const int bits = code == 0 ? 8 : 16;
                info.width = static_cast<int>(data.readBits(bits));
                info.height = static_cast<int>(data.readBits(bits));
            }
            else
            {
                // Codes 2 to 6 name a fixed size, so code 3 gives 176 by 144. Code 7 gives 0 by 0,
                // which CodecHeaderFits rejects.
                info.width = kH263Sizes[code][0];
                info.height = kH263Sizes[code][1];
            }
            sizeKnown = true;
            return;
        }
        case NFlv::kCodecScreen:
        case NFlv::kCodecScreen2:
        {
            if (sizeKnown)
                return;
            // Each 12-bit picture side has a 4-bit block size in front of it.
            data.skipBits(4);
            const int width = static_cast<int>(data.readBits(12));
            data.skipBits(4);
            info.height = static_cast<int>(data.readBits(12));
            // Stored after the height has been read, so a tag that ends between the two leaves the
            // record's size untouched.
            info.width = width;
            sizeKnown = true;
            return;
        }
        case NFlv::kCodecVp6:
        case NFlv::kCodecVp6Alpha:
        {
            if (!sizeKnown)
            {
                info.width = kVp6Width;
                info.height = kVp6Height;
                sizeKnown = true;
            }
            // Taken off even when the metadata gave the size. With the default 320 by 240, an
            // adjustment byte of 0x08 gives 320 by 232. The seen flag in ReadVideoTag keeps this
            // from being repeated for every frame of the same codec.
            info.width -= static_cast<int>(data.readBits(4));
            info.height -= static_cast<int>(data.readBits(4));
            return;
        }
        default:
            return;
        }
    }

    // The seen flag of a codec, or null for codecs the movie cannot carry.
    bool* SeenFlag(flvVideoInfo& info, int codec)
    {
        switch (codec)
        {
        case NFlv::kCodecH263:
            return &info.h263Seen;
        case NFlv::kCodecScreen:
            return &info.screenSeen;
        case NFlv::kCodecScreen2:
            return &info.screen2Seen;
        case NFlv::kCodecVp6:
            return &info.vp6Seen;
        case NFlv::kCodecVp6Alpha:
            return &info.vp6AlphaSeen;
        default:
            return nullptr;
        }
    }

    // Whether the codec header of a frame's data (after the codec byte) can
    // be read in full and gives a picture size, with picture data after a
    // VP6 frame's adjustment byte.
    bool CodecHeaderFits(int codec, const uint8_t* data, size_t bytes)
    {
        // VP6 needs two bytes: the adjustment byte and at least one byte of picture data.
        const bool vp6 = codec == NFlv::kCodecVp6 || codec == NFlv::kCodecVp6Alpha;
        if (!IsSwfVideoCodec(codec) || bytes == 0 || (vp6 && bytes < 2))
            return false;
        // A scratch record takes the result, so this test changes nothing in the real one. Since
        // known starts as false, the size has to come from the codec header and not from metadata.
        flvVideoInfo scratch;
        bool known = false;
        transform::FSBitReader reader(data, bytes);
        try {
            ReadCodecSize(scratch, codec, reader, known);
        } catch (const transform::FSException&) {
            return false;
        }
        return known && scratch.width > 0 && scratch.height > 0;
    }

    // Records every video tag that has data as a frame, whatever its codec, and reads the codec
    // header at the first tag of each supported codec. Expects the reader at the start of the
    // tag's data.
    void ReadVideoTag(flvVideoInfo& info, transform::FSBitReader& reader, const SFlvTagHeader& header, bool& sizeKnown)
    {
        // A tag without data has no codec byte and is no frame.
        if (header.dataSize == 0)
            return;
        // The low four bits hold the codec and the high four the frame type: 0x12 is codec 2,
        // H.263.
        const int codec = reader.readByte() & 0x0F;
        // Overwritten by each tag, so after parsing it holds the codec of the last frame.
        info.codecId = codec;
        const bool vp6 = codec == NFlv::kCodecVp6 || codec == NFlv::kCodecVp6Alpha;
        // frameCount is the index of the next free record, so GetFrame grows the list by one here;
        // the count goes up after the record is filled.
        std::shared_ptr<SFlvFrame> frame = info.GetFrame(info.frameCount);
        frame->bitPosition = reader.bitPosition();
        // Cannot wrap below zero, as empty tags have returned above. For VP6 this size still
        // includes the adjustment byte that skipBytes counts.
        frame->byteSize = header.dataSize - 1;
        frame->skipBytes = vp6 ? 1 : 0;
        frame->timestamp = header.timestamp;
        if (info.frameCount == 0)
            info.firstFrameReadable = CodecHeaderFits(codec, reader.data() + reader.bytePosition(), frame->byteSize);
        ++info.frameCount;

        // The flag is set before the header is read, so a codec whose first header is cut short is
        // not tried again on later frames.
        bool* seen = SeenFlag(info, codec);
        if (!seen || *seen)
            return;
        *seen = true;
        // The codec header is read within the tag only: a short tag leaves the size unknown.
        transform::FSBitReader data(reader.data() + reader.bytePosition(), frame->byteSize);
        try
        {
            ReadCodecSize(info, codec, data, sizeKnown);
        }
        catch (const transform::FSException&)
        {
        }
    }

    // Appends the tag's MP3 data, without its format byte, to the sink. Without a sink nothing is
    // copied and hasAudio stays false, even if the file has MP3 tags.
    void ReadAudioTag(flvVideoInfo& info, transform::FSBitReader& reader, const SFlvTagHeader& header,
                      std::vector<uint8_t>* sink)
    {
        if (header.dataSize == 0)
            return;
        // The high four bits hold the format: 0x2F gives 2, MP3. For other audio the first format
        // met is the one kept.
        const int format = reader.readByte() >> 4;
        if (format != NFlv::kAudioMp3)
        {
            // The movie's streams carry MP3 only: other audio is left out.
            if (info.skippedAudioFormat < 0)
                info.skippedAudioFormat = format;
            return;
        }
        if (!sink || header.dataSize == 1)
            return;
        const std::vector<uint8_t> bytes = reader.readBytes(header.dataSize - 1);
        sink->insert(sink->end(), bytes.begin(), bytes.end());
        info.hasAudio = true;
    }
}

bool IsSwfVideoCodec(int codec)
{
    // The probe lets SeenFlag's switch serve as the one list of supported codecs; a codec added
    // there is accepted here too.
    flvVideoInfo probe;
    return SeenFlag(probe, codec) != nullptr;
}

std::shared_ptr<SFlvFrame> flvVideoInfo::GetFrame(int index)
{
    while (static_cast<int>(frames.size()) <= index)
        frames.push_back(std::make_shared<SFlvFrame>());
    return frames[static_cast<size_t>(index)];
}

// Checks for the whole header before reading any of it, so a cut header returns false with the
// reader unmoved. On success the reader stands at the tag's data.
bool ReadFlvTagHeader(transform::FSBitReader& reader, SFlvTagHeader& header)
{
    if (!reader.canRead(kTagHeaderBits))
        return false;
    reader.readU32();
    header.tagType = reader.readByte();
    header.dataSize = reader.readU24();
    header.timestamp = reader.readU24();
    reader.skipBits(8 + 24);
    header.bitPosition = reader.bitPosition();
    return true;
}

namespace
{
    // An AMF0 string whose length field has the given width; false when it
    // does not fit in what is left.
    bool ReadAmfString(transform::FSBitReader& reader, int lengthBits, std::string& text)
    {
        if (!reader.canRead(static_cast<size_t>(lengthBits)))
            return false;
        // The length is checked against the bytes left before anything is read, so a huge 32-bit
        // length cannot cause a huge allocation.
        const size_t length = reader.readBits(lengthBits);
        if (length > reader.bytesLeft())
            return false;
        const std::vector<uint8_t> bytes = reader.readBytes(length);
        text.assign(bytes.begin(), bytes.end());
        return true;
    }
}

bool flvDataInfo::ReadString(std::string& text)
{
    return ReadAmfString(*reader, 16, text);
}

bool flvDataInfo::ReadLongString(std::string& text)
{
    return ReadAmfString(*reader, 32, text);
}

// Skips name and value pairs until an empty name followed by the end marker, the bytes 00 00 09.
// Data that ends exactly after a pair also counts as a complete object.
bool flvDataInfo::ReadObject(int depth)
{
    if (depth > kMaxAmfDepth)
        return false;
    std::string name;
    while (!reader->atEnd())
    {
        if (!ReadString(name) || !reader->canRead(8))
            return false;
        const int marker = reader->readByte();
        if (name.empty() && marker == kAmfObjectEnd)
            return true;
        if (!ReadValue(marker, depth))
            return false;
    }
    return true;
}

// Moves the reader past one value whose marker has already been read. Objects and arrays recurse
// with depth + 1, and the limit keeps crafted nesting from exhausting the stack.
bool flvDataInfo::ReadValue(int marker, int depth)
{
    if (depth > kMaxAmfDepth)
        return false;
    std::string text;
    switch (marker)
    {
    case kAmfNumber:
        if (!reader->canRead(64))
            return false;
        reader->skipBytes(8);
        return true;
    case kAmfBoolean:
        if (!reader->canRead(8))
            return false;
        reader->skipBytes(1);
        return true;
    case kAmfString:
        return ReadString(text);
    case kAmfObject:
        return ReadObject(depth + 1);
    case kAmfEcmaArray:
        if (!reader->canRead(32))
            return false;
        // The array's count is skipped, because the end marker closes the list of pairs as in a
        // plain object.
        reader->skipBytes(4);
        return ReadObject(depth + 1);
    case kAmfStrictArray:
    {
        if (!reader->canRead(32))
            return false;
        // Limiting the count to the bytes left bounds the loop.
        const uint32_t count = reader->readU32();
        // Every value takes at least its marker byte.
        if (count > reader->bytesLeft())
            return false;
        for (uint32_t i = 0; i < count; ++i)
        {
            if (!reader->canRead(8) || !ReadValue(reader->readByte(), depth + 1))
                return false;
        }
        return true;
    }
    case kAmfDate:
        if (!reader->canRead(64 + 16))
            return false;
        // An 8-byte time and a 2-byte time zone.
        reader->skipBytes(10);
        return true;
    case kAmfLongString:
        return ReadLongString(text);
    default:
        // Nothing is skipped for other markers, which suits null and undefined, as they carry no
        // data.
        return true;
    }
}

bool flvDataInfo::ReadMetaData(size_t dataSize)
{
    // Read within the tag: nothing of the next tag is taken for a value.
    transform::FSBitReader* outer = reader;
    transform::FSBitReader tag(outer->data() + outer->bytePosition(), std::min(dataSize, outer->bytesLeft()));
    // The string and value readers work on the member pointer, so it is turned to the local tag
    // reader for this call. It must be put back before returning, since that reader dies here; the
    // outer reader's position does not move.
    reader = &tag;
    bool haveWidth = false, haveHeight = false, haveRate = false;
    bool found = false;
    try
    {
        std::string name;
        // The order of the tests matters, as each consumes bytes: string marker, name, then array
        // marker.
        if (tag.readByte() == kAmfString && ReadString(name) && name == "onMetaData" && tag.readByte() == kAmfEcmaArray)
        {
            tag.skipBytes(4);
            bool more = ReadString(name);
            while (more && !tag.atEnd())
            {
                const int marker = tag.readByte();
                if (name.empty() && marker == kAmfObjectEnd)
                    break;
                // A width or height already found is skipped as an ordinary value if it comes
                // again, so the first valid one stands.
                if ((name == "width" && !haveWidth) || (name == "height" && !haveHeight) || name == "framerate")
                {
                    const double value = tag.readDouble();
                    if (name == "framerate")
                    {
                        // Kept as it is: 29.97 must not become 29, or the sound drifts.
                        if (std::isfinite(value) && value >= 0.0 && value <= kMaxFrameRate)
                        {
                            frameRate = static_cast<float>(value);
                            haveRate = true;
                        }
                    }
                    else if (std::isfinite(value) && value >= 0.0 && value <= kMaxPictureSide)
                    {
                        (name == "width" ? width : height) = static_cast<int>(value);
                        (name == "width" ? haveWidth : haveHeight) = true;
                    }
                }
                else if (!ReadValue(marker, 1))
                {
                    break;
                }
                // Stops once all three are known. With one missing the result is false, and
                // ParseFlvVideo then ignores whatever was set.
                if (haveWidth && haveHeight && haveRate)
                {
                    found = true;
                    break;
                }
                more = !tag.atEnd() && ReadString(name);
            }
        }
    }
    catch (const transform::FSException&)
    {
    }
    reader = outer;
    return found;
}

bool ParseFlvVideo(flvVideoInfo& info, const uint8_t* bytes, size_t length, std::vector<uint8_t>* audioSink)
{
    if (!bytes || length < kFileHeaderBytes || bytes[0] != 'F' || bytes[1] != 'L' || bytes[2] != 'V')
        return false;
    transform::FSBitReader reader(bytes, length);
    reader.skipBytes(5);
    // Bytes 5 to 8 hold the offset of the first tag; the length check above guarantees they exist,
    // as this read lies outside the try block.
    const uint32_t dataOffset = reader.readU32();
    if (dataOffset >= length)
        return false;
    reader.setBytePosition(dataOffset);

    info.frameCount = 0;
    bool sizeKnown = false;
    uint32_t lastTimestamp = 0;
    try
    {
        SFlvTagHeader header;
        while (!reader.atEnd() && ReadFlvTagHeader(reader, header))
        {
            // A tag that does not fit in what is left ends the file.
            if (header.dataSize > reader.bytesLeft())
                break;
            const size_t dataStart = reader.bytePosition();
            // Taken from tags of every type, so trailing audio also counts towards the duration.
            lastTimestamp = header.timestamp;
            if (header.tagType == NFlv::kAudioTag)
            {
                ReadAudioTag(info, reader, header, audioSink);
            }
            else if (header.tagType == NFlv::kVideoTag)
            {
                ReadVideoTag(info, reader, header, sizeKnown);
            }
            else if (header.tagType == NFlv::kScriptTag)
            {
                info.hasScriptData = true;
                // Metadata is passed over once a size is known, including when a video tag came
                // before it.
                if (!sizeKnown)
                {
                    flvDataInfo meta;
                    meta.reader = &reader;
                    if (meta.ReadMetaData(header.dataSize))
                    {
                        info.width = meta.width;
                        info.height = meta.height;
                        info.frameRate = meta.frameRate;
                        sizeKnown = true;
                    }
                }
            }
            // Moves on from the saved start, however much the tag's reader consumed.
            reader.setBytePosition(dataStart + header.dataSize);
        }
    }
    catch (const transform::FSException&)
    {
        // Cut short inside a tag: what was read before stands.
    }
    // Average rate when the metadata gave none, with timestamps in milliseconds: 250 frames and a
    // last timestamp of 10000 give 25. The test for zero avoids a division by zero.
    if (lastTimestamp != 0 && info.frameRate == 0.0f)
        info.frameRate = static_cast<float>(info.frameCount * 1000.0 / lastTimestamp);
    // True even when no video frame was found, so callers have to look at firstFrameReadable or
    // frameCount.
    return true;
}
