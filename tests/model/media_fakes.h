#pragma once
// A media reader for the model tests, in place while the object lives: a
// sound lasts one tenth of a second per byte, and a video's header is
// whatever the test says. It counts how often it is asked.
#include "model/items/ZoMediaInfo.h"

#include <memory>

namespace media_fakes {

class CFakeMediaReader : public IZoMediaInfoReader
{
public:
    double GetSoundDuration(const std::uint8_t*, std::size_t count) const override
    {
        ++soundCalls;
        return count / 10.0;
    }
    std::optional<SZoVideoInfo> ReadVideoInfo(const std::uint8_t*, std::size_t) const override { return video; }

    mutable int soundCalls = 0;
    std::optional<SZoVideoInfo> video;
};

// Installs a fake reader for the scope.
class CScopedMediaReader
{
public:
    CScopedMediaReader() : reader(std::make_shared<CFakeMediaReader>()) { SetMediaInfoReader(reader); }
    ~CScopedMediaReader() { SetMediaInfoReader(nullptr); }
    CScopedMediaReader(const CScopedMediaReader&) = delete;
    CScopedMediaReader& operator=(const CScopedMediaReader&) = delete;

    std::shared_ptr<CFakeMediaReader> reader;
};

} // namespace media_fakes
