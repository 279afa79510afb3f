#pragma once

#include <QString>
#include <QtPlugin>

#include <functional>
#include <memory>

class QObject;
class QUrl;
class QWidget;

// Plays the help clip into a view of its own, from the start and again at its end when told.
// It comes from the help-clip plugin (HelpClipPluginLoader), which alone links Qt Multimedia:
// those libraries are loaded on the first help click, not at start.
class HelpClipPlayer
{
public:
    // May run while the player reports something: the media player goes later.
    virtual ~HelpClipPlayer() = default;

    // Shows the clip at source in a new child of parent that fills it, from the start.
    virtual void play(const QUrl& source, QWidget* parent) = 0;
    virtual void playFromStart() = 0;
    // Stops and lets go of the view, which stays with its parent.
    virtual void stop() = 0;
    // The media player underneath, for tests.
    virtual QObject* mediaPlayer() const = 0;
};

class HelpClipPlugin
{
public:
    virtual ~HelpClipPlugin() = default;

    // reachedEnd is called at the clip's end; failed with what went wrong.
    virtual std::unique_ptr<HelpClipPlayer> createPlayer(
        std::function<void()> reachedEnd, std::function<void(const QString&)> failed)
        = 0;
};

#define HelpClipPlugin_iid "app.orvex.HelpClipPlugin/1"
Q_DECLARE_INTERFACE(HelpClipPlugin, HelpClipPlugin_iid)
