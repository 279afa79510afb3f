/*
 * Declares the Qt Multimedia form of the help clip player, keeping that library's headers out of
 * its includers.
 */
#pragma once

#include "preferences/HelpClipPlayer.h"

#include <QPointer>

class QMediaPlayer;
class QVideoWidget;

// A QMediaPlayer showing into a QVideoWidget.
class MultimediaHelpClipPlayer : public HelpClipPlayer
{
public:
    MultimediaHelpClipPlayer(
        std::function<void()> reachedEnd, std::function<void(const QString&)> failed);
    ~MultimediaHelpClipPlayer() override;

    void play(const QUrl& source, QWidget* parent) override;
    void playFromStart() override;
    void stop() override;
    QObject* mediaPlayer() const override;

private:
    // Has no parent; the destructor releases it through deleteLater.
    QMediaPlayer* m_player;
    // The parent widget owns the view and may delete it first, which clears this pointer.
    QPointer<QVideoWidget> m_view;
};
