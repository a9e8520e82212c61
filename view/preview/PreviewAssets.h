// The preview's assets, made at build time and kept in the program: the
// player shell that plays a movie with a control bar below it, and the bar's
// images.
#pragma once

#include <cstddef>

namespace NPreviewAssets
{

struct SAsset
{
    const char* name;
    const unsigned char* bytes;
    size_t size;
};

constexpr int kImageCount = 26;
// The height of the shell's control bar below the movie, in pixels.
constexpr int kBarHeight = 47;

extern const SAsset kShell;
// In the order they are written: back, cursor, then each button's normal,
// disabled, hover and pressed looks.
extern const SAsset kImages[kImageCount];

}  // namespace NPreviewAssets
