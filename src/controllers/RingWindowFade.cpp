/*
 * Moves a window's opacity to a target and then calls a completion, either inside fadeTo() or
 * later from the event loop, so callers must cope with both.
 */
#include "controllers/RingWindowFade.h"

#include "ring/RingWindow.h"

#include <QVariantAnimation>

RingWindowFade::RingWindowFade(RingWindow& window, QObject* parent)
    : QObject(parent)
    , m_window(window)
{ }

RingWindowFade::~RingWindowFade()
{
    stop();
}

void RingWindowFade::stop()
{
    if (!m_animation)
        return;
    // Disconnecting first keeps the replaced fade from touching the opacity or completing; the
    // stopped animation then deletes itself, so the pointer must go.
    m_animation->disconnect(this);
    m_animation->stop();
    m_animation = nullptr;
}

void RingWindowFade::setAlphaValue(double alpha)
{
    m_alpha = alpha;
    if (m_window.compositingActive())
        m_window.setOpacity(alpha);
}

void RingWindowFade::fadeTo(double alpha, std::function<void()> completion)
{
    stop();
    if (!m_window.compositingActive()) {
        setAlphaValue(alpha);
        if (completion)
            completion();
        return;
    }
    auto* animation = new QVariantAnimation(this);
    animation->setDuration(kDurationMs);
    // Starting from the current opacity avoids a jump: a fade-in cut off at 0.4 fades out from
    // 0.4, still over 250 ms.
    animation->setStartValue(m_alpha);
    animation->setEndValue(alpha);
    connect(animation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { setAlphaValue(value.toDouble()); });
    connect(animation, &QVariantAnimation::finished, this,
        [this, alpha, completion = std::move(completion)] {
            // Cleared before the completion runs, which may start another fade and set this
            // pointer anew.
            m_animation = nullptr;
            setAlphaValue(alpha);
            if (completion)
                completion();
        });
    m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
