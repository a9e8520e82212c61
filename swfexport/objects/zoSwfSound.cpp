/*
 * Writes event sounds and a silent ADPCM stream into the movie's tags. An event sound is parsed
 * when constructed; DefineAndStart then writes its definition once and a StartSound at each call.
 * For the stream, StreamSamplesPerBlock gives the samples of a frame, MakeSilentBlock encodes that
 * many, and the stream head and block objects write the tags. The head has to declare the same
 * sample count as the blocks carry, or sound and frames drift apart.
 */
#include "swfexport/objects/zoSwfSound.h"

#include "platform/swfkit/FSException.h"
#include "swfexport/objects/SAdpcmEncoder.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
    // StartSound's points count samples at this rate, whatever the sound's own.
    const double kPointRate = 44100.0;
    // The stream: ADPCM at 5.5 kHz, 16-bit mono.
    const int kStreamRate = 5512;
    const int kMono = 1;
    const int kPlaybackSampleSize = 8;
    const int kStreamSampleSize = 16;
    // The stream's rate as the player paces it, for the samples of one frame.
    const double kHalfStreamRate = 5512.5;
    // The midpoint of unsigned 8-bit samples, hence silence.
    const uint8_t kSilentByte = 128;
    const int kSilentCodeBits = 5;

    // Converts a frame offset to a sample position: 24 frames at 12 frames per second is 44100 /
    // 12 * 24 = 88200. An empty result leaves the in or out point unset.
    std::optional<uint32_t> SoundPoint(unsigned offset, float frameRate)
    {
        if (offset == 0 || frameRate == 0.0f)
            return std::nullopt;
        const double point = std::trunc(kPointRate / frameRate * offset);
        // Keeps the cast below within range, since converting a double that does not fit a
        // uint32_t is undefined. A negative frame rate ends here too.
        if (point <= 0.0 || point > double(UINT32_MAX))
            return std::nullopt;
        return static_cast<uint32_t>(point);
    }
}

int StreamSamplesPerBlock(float frameRate)
{
    // Written as a negation so that NaN is turned away along with zero and negative rates.
    if (!(frameRate > 0.0f))
        return 0;
    // The fraction is dropped: at 12 frames per second, 459.375 gives 459 samples.
    return static_cast<int>(kHalfStreamRate / frameRate);
}

std::shared_ptr<SSilentBlock> MakeSilentBlock(float frameRate)
{
    auto block = std::make_shared<SSilentBlock>();
    block->sampleCount = StreamSamplesPerBlock(frameRate);
    // Without a usable rate, or above 5512.5 frames per second, the block keeps null data and
    // length 0, which zoSwfSoundStreamBlock::DefineAndPlace skips.
    if (block->sampleCount <= 0)
        return block;
    // Exactly the samples the head declares: a longer block would make the
    // stream run ahead of the frames it is meant to pace.
    const std::vector<uint8_t> silence(static_cast<size_t>(block->sampleCount), kSilentByte);
    SAdpcmEncoder encoder(block->format, kSilentCodeBits);
    std::vector<uint8_t> bytes;
    encoder.Encode(silence.data(), block->sampleCount, bytes);
    encoder.Finish(bytes);
    block->length = static_cast<int>(bytes.size());
    block->data.reset(new uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), block->data.get());
    return block;
}

bool PlayerTakesSound(const zoSwfMovie& movie)
{
    return movie.GetRoot()->GetPlayerCode() >= NPlayerCode::kPlayer5;
}

zoSwfSound::zoSwfSound(const uint8_t* bytes, size_t length) : m_bytes(bytes, bytes + length)
{
    try
    {
        m_constructor = std::make_shared<transform::FSSoundConstructor>(m_bytes);
    }
    catch (const transform::FSException& e)
    {
        // m_constructor stays null after a failure; GetDuration and Define test for that.
        m_error = e.what();
    }
}

double zoSwfSound::GetDuration() const
{
    return m_constructor ? m_constructor->duration() : 0.0;
}

void zoSwfSound::SetOffsets(unsigned startOffset, unsigned endOffset, float frameRate)
{
    m_startOffset = startOffset;
    m_endOffset = endOffset;
    m_frameRate = frameRate;
}

void zoSwfSound::Define(SwfTagList& tags, zoSwfMovie& movie, int)
{
    // The player is not checked here but in DefineAndStart, so a direct call writes the definition
    // for any player.
    if (m_defined || !m_constructor)
        return;
    tags.push_back(m_constructor->defineSound(AssignIdentifier(movie)));
    m_defined = true;
}

void zoSwfSound::DefineAndPlace(SwfTagList& tags, zoSwfMovie& movie, int nesting)
{
    DefineAndStart(tags, movie, nesting);
}

void zoSwfSound::DefineAndStart(SwfTagList& tags, zoSwfMovie& movie, int nesting)
{
    if (!PlayerTakesSound(movie))
        return;
    Define(tags, movie, nesting);
    // Define assigns no identifier when the bytes could not be read, and then there is nothing to
    // start.
    if (m_identifier < 0)
        return;
    transform::FSSoundInfo info;
    // The player ignores the start if this sound is already playing, so repeated starts do not
    // overlap.
    info.syncNoMultiple = true;
    info.inPoint = SoundPoint(m_startOffset, m_frameRate);
    info.outPoint = SoundPoint(m_endOffset, m_frameRate);
    tags.push_back(std::make_shared<transform::FSStartSound>(m_identifier, info));
}

void zoSwfSoundStream::Define(SwfTagList& tags, zoSwfMovie&, int)
{
    if (m_defined)
        return;
    // The first rate, channel and size values are for playback; those after the codec describe the
    // stream data itself.
    tags.push_back(std::make_shared<transform::FSSoundStreamHead>(kStreamRate, kMono, kPlaybackSampleSize,
                                                                  transform::kSoundADPCM, kStreamRate, kMono,
                                                                  kStreamSampleSize, m_samplesPerBlock));
    m_defined = true;
}

void zoSwfSoundStream::DefineAndPlace(SwfTagList& tags, zoSwfMovie& movie, int nesting)
{
    if (PlayerTakesSound(movie))
        Define(tags, movie, nesting);
}

zoSwfSoundStreamBlock::zoSwfSoundStreamBlock(std::shared_ptr<uint8_t[]> data, int length)
    : m_data(std::move(data)), m_length(length)
{
}

void zoSwfSoundStreamBlock::Define(SwfTagList&, zoSwfMovie&, int)
{
    // A block has no definition tag or identifier; its data is written by DefineAndPlace.
    m_defined = true;
}

void zoSwfSoundStreamBlock::DefineAndPlace(SwfTagList& tags, zoSwfMovie& movie, int)
{
    if (!PlayerTakesSound(movie) || !m_data || m_length <= 0)
        return;
    tags.push_back(std::make_shared<transform::FSSoundStreamBlock>(m_data.get(), static_cast<size_t>(m_length)));
}
