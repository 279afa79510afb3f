#pragma once

#include <QObject>

#include <functional>

class QVariantAnimation;
class RingWindow;

// Fades a ring window's opacity in or out over the default duration. Without a compositor a
// fade cannot be seen, only waited for: the opacity jumps and the completion runs at once.
// A new fade replaces the running one, whose completion is dropped.
class RingWindowFade : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDurationMs = 250;

    explicit RingWindowFade(RingWindow& window, QObject* parent = nullptr);
    ~RingWindowFade() override;

    void fadeTo(double alpha, std::function<void()> completion);
    // The opacity as the fades drive it, also where no compositor shows it.
    double alphaValue() const { return m_alpha; }
    void setAlphaValue(double alpha);
    bool running() const { return m_animation != nullptr; }

private:
    void stop();

    RingWindow& m_window;
    double m_alpha = 0.0;
    QVariantAnimation* m_animation = nullptr;
};
