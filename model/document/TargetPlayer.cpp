/*
 * Resolves a stored number to a player code, trying it as a code before trying it as a list
 * position.
 */
#include "model/document/TargetPlayer.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kPlayerCodes[] = {90, 80, 70, 21, 20, 11};
constexpr int kFallbackPlayerCode = 80;

} // namespace

int GetTargetPlayerCode(int stored)
{
    if (std::find(std::begin(kPlayerCodes), std::end(kPlayerCodes), stored) != std::end(kPlayerCodes))
        return stored;
    // No code lies below 6, so the readings cannot clash: 2 gives 70.
    if (stored >= 0 && stored < static_cast<int>(std::size(kPlayerCodes)))
        return kPlayerCodes[stored];
    return kFallbackPlayerCode;
}
