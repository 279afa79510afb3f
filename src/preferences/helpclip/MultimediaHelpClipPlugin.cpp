/*
 * Passes both callbacks on to a new player, which belongs to the caller through the returned
 * pointer.
 */
#include "preferences/helpclip/MultimediaHelpClipPlugin.h"

#include "preferences/helpclip/MultimediaHelpClipPlayer.h"

std::unique_ptr<HelpClipPlayer> MultimediaHelpClipPlugin::createPlayer(
    std::function<void()> reachedEnd, std::function<void(const QString&)> failed)
{
    return std::make_unique<MultimediaHelpClipPlayer>(std::move(reachedEnd), std::move(failed));
}
