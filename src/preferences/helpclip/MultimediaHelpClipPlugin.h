#pragma once

#include "preferences/HelpClipPlayer.h"

#include <QObject>

// The plugin's entry point: makes Qt Multimedia players of the help clip.
class MultimediaHelpClipPlugin : public QObject, public HelpClipPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID HelpClipPlugin_iid)
    Q_INTERFACES(HelpClipPlugin)
public:
    std::unique_ptr<HelpClipPlayer> createPlayer(
        std::function<void()> reachedEnd, std::function<void(const QString&)> failed) override;
};
