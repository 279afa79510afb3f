/*
 * Plays a clip through one QMediaPlayer that lives as long as this object, and passes its end and
 * its errors to the callbacks given at construction. play sets up the view and source and then
 * starts through playFromStart, which alone serves to repeat the clip already loaded.
 */
#include "preferences/helpclip/MultimediaHelpClipPlayer.h"

#include <QMediaPlayer>
#include <QVideoWidget>

MultimediaHelpClipPlayer::MultimediaHelpClipPlayer(
    std::function<void()> reachedEnd, std::function<void(const QString&)> failed)
    : m_player(new QMediaPlayer)
{
    // Both callbacks are called without a test for emptiness, so the caller must supply both.
    QObject::connect(m_player, &QMediaPlayer::errorOccurred, m_player,
        [failed = std::move(failed)](
            QMediaPlayer::Error, const QString& message) { failed(message); });
    QObject::connect(m_player, &QMediaPlayer::mediaStatusChanged, m_player,
        [reachedEnd = std::move(reachedEnd)](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia)
                reachedEnd();
        });
}

MultimediaHelpClipPlayer::~MultimediaHelpClipPlayer()
{
    stop();
    // Deleted later: this may run inside one of the player's own signals.
    QObject::disconnect(m_player, nullptr, nullptr, nullptr);
    m_player->deleteLater();
}

void MultimediaHelpClipPlayer::play(const QUrl& source, QWidget* parent)
{
    m_view = new QVideoWidget(parent);
    m_view->setObjectName(QStringLiteral("threeFingerRestVideo"));
    // The parent is dereferenced here, so it must not be null.
    m_view->setGeometry(parent->rect());
    m_player->setVideoOutput(m_view.data());
    m_player->setSource(source);
    playFromStart();
}

void MultimediaHelpClipPlayer::playFromStart()
{
    m_player->setPosition(0);
    m_player->play();
}

void MultimediaHelpClipPlayer::stop()
{
    m_player->stop();
    // Detaches the view as well, so showing the clip again takes a call to play, not just
    // playFromStart.
    m_player->setVideoOutput(static_cast<QObject*>(nullptr));
}

QObject* MultimediaHelpClipPlayer::mediaPlayer() const
{
    return m_player;
}
