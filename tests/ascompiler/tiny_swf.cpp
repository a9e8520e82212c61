#include "tests/ascompiler/tiny_swf.h"

#include <algorithm>

namespace {

void U16(std::vector<uint8_t>& b, unsigned v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); }
void U32(std::vector<uint8_t>& b, uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i))); }

void Tag(std::vector<uint8_t>& out, unsigned code, const std::vector<uint8_t>& body)
{
    if (body.size() < 63) U16(out, (code << 6) | unsigned(body.size()));
    else { U16(out, (code << 6) | 0x3F); U32(out, uint32_t(body.size())); }
    out.insert(out.end(), body.begin(), body.end());
}

// RECT (0, xmax, 0, ymax) with the fewest bits that hold xmax and ymax.
std::vector<uint8_t> Rect(uint32_t xmax, uint32_t ymax)
{
    unsigned bits = 1;
    while ((std::max(xmax, ymax) >> (bits - 1)) != 0) ++bits;   // one more for the sign
    std::vector<uint8_t> out;
    uint64_t acc = 0;
    int have = 0;
    auto put = [&](uint32_t v, unsigned n) {
        for (unsigned i = n; i-- > 0;) {
            acc = (acc << 1) | ((v >> i) & 1);
            if (++have == 8) { out.push_back(uint8_t(acc)); acc = 0; have = 0; }
        }
    };
    put(bits, 5);
    put(0, bits); put(xmax, bits); put(0, bits); put(ymax, bits);
    if (have) out.push_back(uint8_t(acc << (8 - have)));
    return out;
}

} // namespace

std::vector<uint8_t> BuildTinySwf(const STinyMovie& movie)
{
    std::vector<uint8_t> body = Rect(uint32_t(movie.width * 20), uint32_t(movie.height * 20));
    U16(body, 12 << 8);   // 12 frames per second, 8.8 fixed point
    U16(body, unsigned(movie.frames.size()));
    Tag(body, 9, {0xFF, 0xFF, 0xFF});   // SetBackgroundColor
    for (size_t f = 0; f < movie.frames.size(); ++f) {
        if (f == 0 && !movie.clipName.empty()) {
            // DefineSprite 1: one empty frame; PlaceObject2 at depth 1 with a name.
            std::vector<uint8_t> sprite;
            U16(sprite, 1);
            U16(sprite, 1);
            Tag(sprite, 1, {});
            Tag(sprite, 0, {});
            Tag(body, 39, sprite);
            std::vector<uint8_t> place{0x22};
            U16(place, 1);
            U16(place, 1);
            place.insert(place.end(), movie.clipName.begin(), movie.clipName.end());
            place.push_back(0);
            Tag(body, 26, place);
        }
        std::vector<uint8_t> actions;
        for (const auto& block : movie.frames[f]) actions.insert(actions.end(), block.begin(), block.end());
        if (!actions.empty()) {
            actions.push_back(0);   // the end flag closes the DoAction
            Tag(body, 12, actions);
        }
        Tag(body, 1, {});   // ShowFrame
    }
    Tag(body, 0, {});
    std::vector<uint8_t> out{'F', 'W', 'S', uint8_t(movie.version)};
    U32(out, uint32_t(8 + body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}
