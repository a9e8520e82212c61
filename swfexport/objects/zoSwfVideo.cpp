/*
 * Parses an FLV once, at construction, then hands it out one movie frame at a time. Each
 * DefineAndPlace call writes at most one placement with its video frame and one sound block. The
 * caller moves m_currentFrame, while the count of sound blocks advances here, so picture and sound
 * can end at different frames.
 */
#include "swfexport/objects/zoSwfVideo.h"

#include "platform/swfkit/FSException.h"
#include "platform/swfkit/FSMedia.h"

#include <cmath>

namespace
{
    const int kVp6Deblocking = 4;
    const int kMaxSamplesPerBlock = 0xFFFF;

    bool PlayerTakesVideo(const zoSwfMovie& movie)
    {
        return movie.GetRoot()->GetPlayerCode() >= NPlayerCode::kPlayer8;
    }
}

zoSwfVideo::zoSwfVideo(int width, int height, const uint8_t* bytes, size_t length)
    : zoSwfShape(0, 0, width, height), m_bytes(bytes, bytes + length)
{
    std::vector<uint8_t> audio;
    m_parsed = ParseFlvVideo(m_info, m_bytes.data(), m_bytes.size(), &audio);
    if (m_info.skippedAudioFormat >= 0)
        m_audioNote = "The video's sound (FLV sound format " + std::to_string(m_info.skippedAudioFormat) +
                      ") is not MP3 and is left out of the movie.";
    if (audio.empty())
        return;
    // Sound that cannot be read costs only the sound: the note keeps the reason and the video
    // stays usable.
    try
    {
        m_audio = std::make_shared<transform::FSSoundConstructor>(audio);
    }
    catch (const transform::FSException& e)
    {
        m_audioNote = std::string("The video's sound is left out of the movie: ") + e.what();
    }
}

// 44100 Hz at 12 frames a second gives 3675 samples. At half a frame a second it would be 88200,
// above the 16-bit limit, so the result is 0, which means no sound.
int zoSwfVideo::SamplesPerBlock(const zoSwfMovie& movie) const
{
    const float rate = movie.GetRootFrameRate();
    if (!m_audio || !(rate > 0.0f))
        return 0;
    const double samples = std::trunc(m_audio->sampleRate() / double(rate));
    return samples >= 1.0 && samples <= kMaxSamplesPerBlock ? static_cast<int>(samples) : 0;
}

void zoSwfVideo::Define(SwfTagList& tags, zoSwfMovie& movie, int)
{
    if (m_defined)
        return;
    // The driver defines objects ahead of placing them; older players get no stream.
    if (m_info.AnyCodecSeen() && PlayerTakesVideo(movie))
    {
        const int codec = m_info.codecId;
        const int deblocking = codec == NFlv::kCodecVp6 || codec == NFlv::kCodecVp6Alpha ? kVp6Deblocking : 0;
        tags.push_back(std::make_shared<transform::FSDefineVideoStream>(
            AssignIdentifier(movie), m_info.frameCount, m_info.width, m_info.height, deblocking, false, codec));
    }
    m_defined = true;
    // The first Define resets both counters, so a frame set before it is lost.
    m_currentFrame = 0;
    m_audioBlocksWritten = 0;
}

void zoSwfVideo::DefineAndPlace(SwfTagList& tags, zoSwfMovie& movie, int nesting)
{
    if (!PlayerTakesVideo(movie))
        return;
    const int perBlock = SamplesPerBlock(movie);
    // The stream header has to precede the first block and is written once, even if the video is
    // placed again from frame 0.
    if (!m_noPlace && m_currentFrame == 0 && m_info.frameCount > 0 && perBlock > 0 && !m_soundHeadWritten)
    {
        tags.push_back(m_audio->streamHeader(perBlock));
        m_soundHeadWritten = true;
    }
    Define(tags, movie, nesting);
    if (m_noPlace)
        return;
    if (m_currentFrame < m_info.frameCount && m_identifier >= 0)
    {
        PlaceWithRatio(tags, movie, m_currentFrame);
        WriteFrame(tags, m_currentFrame);
    }
    if (perBlock > 0 && m_audioBlocksWritten < m_audio->streamBlockCount(perBlock))
    {
        if (auto block = m_audio->streamBlock(m_audioBlocksWritten, perBlock))
            tags.push_back(block);
        // Counts a block that came back null as well, so the next call moves on to the following
        // one.
        ++m_audioBlocksWritten;
    }
}

// byteSize counts from the frame's start and includes the skipped bytes: bit position 800, skip 1
// and size 50 give bytes 101 to 149. A range outside the file yields an empty frame, which keeps
// the numbering intact.
void zoSwfVideo::WriteFrame(SwfTagList& tags, int n) const
{
    const SFlvFrame& frame = *m_info.frames[static_cast<size_t>(n)];
    const size_t start = frame.bitPosition / 8 + static_cast<size_t>(frame.skipBytes);
    const size_t end = frame.bitPosition / 8 + frame.byteSize;
    std::vector<uint8_t> data;
    if (start < end && end <= m_bytes.size())
        data.assign(m_bytes.begin() + static_cast<long>(start), m_bytes.begin() + static_cast<long>(end));
    tags.push_back(std::make_shared<transform::FSVideoFrame>(m_identifier, n, std::move(data)));
}

void zoSwfVideo::PlaceWithRatio(SwfTagList& tags, zoSwfMovie&, int videoFrame)
{
    // The ratio has to be set before the tag is made, since it tells the player which video frame
    // to show.
    SetRatio(videoFrame);
    tags.push_back(MakePlaceObject3());
}
