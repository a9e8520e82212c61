/*
 * Writes the bodies of the sound and video tags. Sample rates are stored as two-bit codes from
 * soundRateCode, and writeSoundFormat packs the format byte shared by event sounds and stream
 * heads. Sound and video data is copied as it was supplied, with no conversion, so it has to agree
 * with the format or codec declared for it.
 */
#include "platform/swfkit/FSMedia.h"

#include "platform/swfkit/FSCoder.h"
#include "platform/swfkit/FSException.h"

#include <string>

namespace transform {

// Matches exact rates only: 44000 gives -1, which the callers here turn into an exception.
int soundRateCode(int rate) {
    switch (rate) {
    case 5512: return 0;
    case 11025: return 1;
    case 22050: return 2;
    case 44100: return 3;
    default: return -1;
    }
}

namespace {

// Writes exactly 8 bits without aligning, so the caller must be at a byte boundary. Format 2 at
// 44100 Hz with 16 bits and two channels gives 0x2F. The arguments are checked before the first
// bit is written.
void writeSoundFormat(FSCoder& out, int format, int rate, int sampleSize, int channels) {
    if (format < 0 || format > 15)
        throw FSException("Sound format " + std::to_string(format) + " is not an SWF sound format");
    const int code = soundRateCode(rate);
    if (code < 0)
        throw FSException("SWF movies take sounds at 5512, 11025, 22050 or 44100 Hz, not " +
                          std::to_string(rate) + " Hz");
    if (sampleSize != 8 && sampleSize != 16)
        throw FSException("Sound sample size " + std::to_string(sampleSize) + " is neither 8 nor 16 bits");
    if (channels != 1 && channels != 2)
        throw FSException("A sound has one or two channels, not " + std::to_string(channels));
    out.writeBits(static_cast<uint32_t>(format), 4);
    out.writeBits(static_cast<uint32_t>(code), 2);
    out.writeBool(sampleSize == 16);
    out.writeBool(channels == 2);
}

}  // namespace

void FSDefineSound::encodeBody(FSCoder& out, int) const {
    out.writeU16(identifier_, "Sound identifier");
    writeSoundFormat(out, format_, rate_, sampleSize_, channels_);
    out.writeU32(sampleCount_, "Sound sample count");
    out.writeBytes(data_);
}

void FSStartSound::encodeBody(FSCoder& out, int) const {
    out.writeU16(identifier_, "Sound identifier");
    out.writeBits(0, 2);
    out.writeBool(info_.syncStop);
    out.writeBool(info_.syncNoMultiple);
    out.writeBool(false);  // envelope
    out.writeBool(false);  // loops
    // The out point flag comes before the in point flag, but the values follow in the opposite
    // order. An in point alone sets 0x01, an out point alone 0x02.
    out.writeBool(info_.outPoint.has_value());
    out.writeBool(info_.inPoint.has_value());
    if (info_.inPoint)
        out.writeU32(*info_.inPoint, "Sound in point");
    if (info_.outPoint)
        out.writeU32(*info_.outPoint, "Sound out point");
}

void FSSoundStreamHead::encodeBody(FSCoder& out, int) const {
    // Four zero bits and the four playback bits make up one byte, which puts the stream format on
    // a byte boundary.
    out.writeBits(0, 4);
    const int playbackCode = soundRateCode(playbackRate_);
    if (playbackCode < 0)
        throw FSException("SWF movies take sounds at 5512, 11025, 22050 or 44100 Hz, not " +
                          std::to_string(playbackRate_) + " Hz");
    out.writeBits(static_cast<uint32_t>(playbackCode), 2);
    out.writeBool(playbackSize_ == 16);
    out.writeBool(playbackChannels_ == 2);
    writeSoundFormat(out, format_, streamRate_, streamSize_, streamChannels_);
    out.writeU16(samplesPerBlock_, "Stream samples per block");
    // Latency belongs to the MP3 layout alone; for another format it would be two stray bytes at
    // the end.
    if (format_ == kSoundMP3)
        out.writeS16(latency_, "Stream latency");
}

void FSSoundStreamBlock::encodeBody(FSCoder& out, int) const { out.writeBytes(data_); }

void FSDefineVideoStream::encodeBody(FSCoder& out, int) const {
    out.writeU16(identifier_, "Video identifier");
    out.writeU16(frames_, "Video frame count");
    out.writeU16(width_, "Video width");
    out.writeU16(height_, "Video height");
    // Tested while still signed, because the cast below would turn a negative value into a huge
    // one.
    if (deblocking_ < 0 || deblocking_ > 7)
        throw FSException("Video deblocking " + std::to_string(deblocking_) + " does not fit in 3 bits");
    // These three fields fill one byte: deblocking 2 with smoothing gives 0x05.
    out.writeBits(0, 4);
    out.writeBits(static_cast<uint32_t>(deblocking_), 3);
    out.writeBool(smoothing_);
    out.writeU8(codec_, "Video codec");
}

void FSVideoFrame::encodeBody(FSCoder& out, int) const {
    // The identifier is that of the video stream to which the frame belongs.
    out.writeU16(identifier_, "Video identifier");
    out.writeU16(frame_, "Video frame number");
    out.writeBytes(data_);
}

}  // namespace transform
