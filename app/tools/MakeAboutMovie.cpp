// Writes the About movie (480 x 270, compressed) as a C++ source file that
// embeds it: four coloured bars slide in one after another and stay.
// usage: MakeAboutMovie OUTPUT.cpp
#include "platform/swfkit/swfkit.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace transform;

constexpr int kTwips = 20;
constexpr int kWidth = 480;
constexpr int kHeight = 270;
constexpr int kFramesPerBar = 8;
constexpr int kVersion = 8;

struct SBar
{
    int y;
    FSColor color;
};

int DefineBar(FSMovie& swf, const FSColor& color)
{
    const int w = 360 * kTwips, h = 30 * kTwips;
    FSShape shape;
    shape.add(FSShapeStyle().setFillStyle1(1).setMove(0, 0));
    shape.add(FSLine(w, 0));
    shape.add(FSLine(0, h));
    shape.add(FSLine(-w, 0));
    shape.add(FSLine(0, -h));
    const int id = swf.newIdentifier();
    swf.add(std::make_shared<FSDefineShape3>(id, FSBounds(0, 0, w, h),
                                             std::vector<FSFillStylePtr>{std::make_shared<FSSolidFill>(color)},
                                             shape));
    return id;
}

std::vector<uint8_t> MakeMovie()
{
    FSMovie swf(true, kVersion);
    swf.setFrameSize(FSBounds(0, 0, kWidth * kTwips, kHeight * kTwips));
    swf.setFrameRate(24);
    swf.add(std::make_shared<FSSetBackgroundColor>(FSColor(0x18, 0x22, 0x3A)));
    const SBar bars[] = {{45, FSColor(0xF2, 0x6B, 0x38)},
                         {95, FSColor(0xF9, 0xC2, 0x3C)},
                         {145, FSColor(0x4C, 0xB9, 0x8A)},
                         {195, FSColor(0x3D, 0x8E, 0xD8)}};
    int depth = 1;
    for (const SBar& bar : bars) {
        const int id = DefineBar(swf, bar.color);
        for (int f = 0; f < kFramesPerBar; ++f) {
            // From the right edge to x = 60, slowing down.
            const double t = double(f + 1) / kFramesPerBar;
            const double x = 60 + (kWidth - 60) * (1 - t) * (1 - t);
            auto place = f == 0 ? std::make_shared<FSPlaceObject2>(id, depth)
                                : std::make_shared<FSPlaceObject2>(depth);
            place->setTransform(FSCoordTransform(int(x * kTwips), bar.y * kTwips));
            swf.add(place);
            swf.add(std::make_shared<FSShowFrame>());
        }
        ++depth;
    }
    swf.add(std::make_shared<FSDoAction>(std::vector<uint8_t>{0x07}));  // stop
    swf.add(std::make_shared<FSShowFrame>());
    return swf.encode();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    const std::vector<uint8_t> bytes = MakeMovie();
    FILE* out = std::fopen(argv[1], "w");
    if (!out)
        return 1;
    std::fprintf(out, "// Made by MakeAboutMovie; do not edit.\n#include \"app/AboutMovie.h\"\n\n"
                      "const unsigned char NAboutMovie::kBytes[] = {");
    for (size_t i = 0; i < bytes.size(); ++i)
        std::fprintf(out, "%s%u,", i % 20 == 0 ? "\n    " : "", bytes[i]);
    std::fprintf(out, "\n};\nconst size_t NAboutMovie::kSize = %zu;\n", bytes.size());
    return std::fclose(out) == 0 ? 0 : 1;
}
