#pragma once

#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>

// Keeps a flood of like lines out of the log: the first few in a window of seconds are written,
// the rest only counted, and the count is written as one line when the next window begins (or
// when the flood stops, once its window has passed). Time comes from a function, so tests need
// no clock.
class LogFlood
{
public:
    static constexpr int kLinesPerWindow = 5;
    static constexpr qint64 kWindowMs = 10000;

    // what names the lines in the summary, e.g. "refused URL".
    explicit LogFlood(const QString& what, std::function<qint64()> nowMs = {});
    ~LogFlood();
    LogFlood(const LogFlood&) = delete;
    LogFlood& operator=(const LogFlood&) = delete;

    // Whether the next line may be written; when not, it is counted for the summary.
    bool admit();
    qint64 heldBack() const { return m_heldBack; }

private:
    void summarise();
    qint64 now() const;

    QString m_what;
    std::function<qint64()> m_nowMs;
    QElapsedTimer m_clock;
    qint64 m_windowStartMs = -1;
    int m_inWindow = 0;
    qint64 m_heldBack = 0;
    bool m_summaryPending = false;
    // Tells a queued summary that this flood is gone.
    std::shared_ptr<bool> m_alive;
};
