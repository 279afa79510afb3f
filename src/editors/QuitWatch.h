#pragma once

#include <QObject>

#include <functional>

// Tells its owner once that Orvex quits: before the windows are asked to close, so that an
// open editor saves instead of discarding as a closed sheet does, and, for an exit that
// closes no window, when the event loop ends. Lives as long as its owner.
class QuitWatch : public QObject
{
    Q_OBJECT

public:
    QuitWatch(QObject* owner, std::function<void()> quitting);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void quit();

    std::function<void()> m_quitting;
};
