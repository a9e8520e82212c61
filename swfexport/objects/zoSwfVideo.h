// Video from the bytes of an FLV file: one DefineVideoStream, one VideoFrame per
// movie frame the item is shown in, placements whose ratio names the frame, and
// the FLV's MP3 audio as the movie's sound stream. Only for SWF 8 and later.
#pragma once

#include "platform/swfkit/FSSoundConstructor.h"
#include "swfexport/objects/FlvVideo.h"
#include "swfexport/objects/zoSwfShape.h"

#include <memory>
#include <string>
#include <vector>

class zoSwfVideo : public zoSwfShape
{
public:
    zoSwfVideo* AsVideo() override { return this; }
    const zoSwfVideo* AsVideo() const override { return this; }
    // Size in twips; the FLV bytes are copied.
    zoSwfVideo(int width, int height, const uint8_t* bytes, size_t length);

    void Define(SwfTagList& tags, zoSwfMovie& movie, int nesting) override;
    void DefineAndPlace(SwfTagList& tags, zoSwfMovie& movie, int nesting) override;
    // A PlaceObject3 whose ratio is the video frame shown, without filters.
    void PlaceWithRatio(SwfTagList& tags, zoSwfMovie& movie, int videoFrame);

    // The driver counts the frames: 0 on a new placement, one more on each modification.
    int GetCurrentFrame() const { return m_currentFrame; }
    void SetCurrentFrame(int frame) { m_currentFrame = frame; }
    const flvVideoInfo& GetInfo() const { return m_info; }
    bool HasAudio() const { return m_audio != nullptr; }
    // Why the FLV's sound is not in the movie, or empty.
    const std::string& GetAudioNote() const { return m_audioNote; }

private:
    int SamplesPerBlock(const zoSwfMovie& movie) const;
    void WriteFrame(SwfTagList& tags, int n) const;

    std::vector<uint8_t> m_bytes;
    flvVideoInfo m_info;
    bool m_parsed = false;
    std::shared_ptr<transform::FSSoundConstructor> m_audio;
    std::string m_audioNote;
    int m_currentFrame = 0;
    int m_audioBlocksWritten = 0;
    bool m_soundHeadWritten = false;
};
