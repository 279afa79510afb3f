#pragma once

#include <QObject>

class AppSettings;

// The activation triggers owned by the settings store: the global shortcut, the listen-only
// input taps and their watchdog.
class ActivationTriggers : public QObject
{
    Q_OBJECT
public:
    explicit ActivationTriggers(AppSettings* settings);

    void startHandlers();
    void stopHandlers();
    void checkHandlers();

private:
    AppSettings* m_settings;
};
