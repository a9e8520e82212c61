/*
 * Answers how long a sound plays and what a video's header holds, through a built-in reader or one
 * installed in its place.
 */
#include "model/items/ZoMediaInfo.h"

#include "platform/swfkit/FSException.h"
#include "platform/swfkit/FSSoundConstructor.h"

#include <new>

namespace {

class CBuiltInMediaInfoReader : public IZoMediaInfoReader
{
public:
    double GetSoundDuration(const std::uint8_t* bytes, std::size_t count) const override
    {
        if (!bytes || count == 0)
            return 0.0;
        try {
            return transform::FSSoundConstructor(bytes, count).duration();
        } catch (const transform::FSException&) {
            return 0.0; // not a sound the kit can read
        } catch (const std::bad_alloc&) {
            return 0.0;
        }
    }

    std::optional<SZoVideoInfo> ReadVideoInfo(const std::uint8_t*, std::size_t) const override
    {
        return std::nullopt;
    }
};

std::shared_ptr<const IZoMediaInfoReader>& Installed()
{
    static std::shared_ptr<const IZoMediaInfoReader> reader;
    return reader;
}

} // namespace

const IZoMediaInfoReader& GetMediaInfoReader()
{
    static const CBuiltInMediaInfoReader builtIn;
    const std::shared_ptr<const IZoMediaInfoReader>& installed = Installed();
    return installed ? *installed : builtIn;
}

void SetMediaInfoReader(std::shared_ptr<const IZoMediaInfoReader> reader)
{
    // GetMediaInfoReader hands out a plain reference that keeps no reader alive. This assignment
    // drops the former reader, which is destroyed unless someone else owns it, so callers must not
    // hold a reference across the change.
    Installed() = std::move(reader);
}
