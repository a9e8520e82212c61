// What the player of a movie draws at the SWF version it is published at:
// the page drawn "as played" follows the published movie, not the editor.
#pragma once

#include <memory>

class CZoDocRoot;

namespace NImageBuilder
{

// The player code the document is published for (its stored target).
int PlayerCodeOf(const std::shared_ptr<CZoDocRoot>& root);

// What a player of that code draws.
struct SPlayedLook
{
    // Filters (the blur) exist from SWF 8 on.
    bool filters = true;
    // Pictures are sampled smoothly from SWF 8 on; before, nearest.
    bool smoothPictures = true;
};
SPlayedLook PlayedLookOf(int playerCode);

}  // namespace NImageBuilder
