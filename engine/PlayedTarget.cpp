/*
 * Maps a document's stored target to a player code, and a player code through its SWF version to
 * the features drawn; without a document the player 9 code is used.
 */
#include "engine/PlayedTarget.h"

#include "model/document/TargetPlayer.h"
#include "model/document/ZoDocRoot.h"
#include "swfexport/objects/zoSwfMovie.h"

namespace NImageBuilder
{

namespace
{

constexpr int kFirstVersionWithFilters = 8;
constexpr int kFirstVersionSmoothingPictures = 8;

}  // namespace

int PlayerCodeOf(const std::shared_ptr<CZoDocRoot>& root)
{
    return GetTargetPlayerCode(root ? root->GetInt(NPropId::kFlashVersion) : NPlayerCode::kPlayer9);
}

SPlayedLook PlayedLookOf(int playerCode)
{
    // Version 7 turns both features off, version 8 both on.
    const int version = GetSwfVersionForPlayer(playerCode);
    SPlayedLook look;
    look.filters = version >= kFirstVersionWithFilters;
    look.smoothPictures = version >= kFirstVersionSmoothingPictures;
    return look;
}

}  // namespace NImageBuilder
