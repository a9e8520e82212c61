#include "tests/ascompiler/tiny_swf.h"

#include "platform/swfkit/swfkit.h"

#include <memory>

std::vector<uint8_t> BuildTinySwf(const STinyMovie& movie)
{
    using namespace transform;
    // Compressed from SWF 6 on, so the player also reads the kit's CWS form.
    FSMovie swf(true, movie.version);
    swf.setFrameSize(FSBounds(0, 0, movie.width * 20, movie.height * 20));
    swf.setFrameRate(12);
    swf.add(std::make_shared<FSSetBackgroundColor>(FSColor(0xFF, 0xFF, 0xFF)));
    for (size_t f = 0; f < movie.frames.size(); ++f) {
        if (f == 0 && !movie.clipName.empty()) {
            // An empty clip of one frame, placed at depth 1 with the name.
            const int id = swf.newIdentifier();
            swf.add(std::make_shared<FSDefineMovieClip>(id, std::vector<FSMovieObjectPtr>{std::make_shared<FSShowFrame>()}));
            auto place = std::make_shared<FSPlaceObject2>(id, 1);
            place->setName(movie.clipName);
            swf.add(place);
        }
        std::vector<uint8_t> actions;
        for (const auto& block : movie.frames[f]) actions.insert(actions.end(), block.begin(), block.end());
        if (!actions.empty()) swf.add(std::make_shared<FSDoAction>(actions));   // the kit adds the end flag
        swf.add(std::make_shared<FSShowFrame>());
    }
    return swf.encode();
}
