#pragma once

#include "app/SettingsWindowPresenter.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

class SettingsWindowController;

// The settings window as the delegate holds it for the whole run, built on the first time it
// is presented: most runs never open it, and its widgets cost memory at rest. Until then it
// keeps what the window would have heard at launch, the shortcuts the system refused, so
// the recorder still says its shortcut is taken.
class LazySettingsWindow : public QObject, public SettingsWindowPresenter
{
    Q_OBJECT
public:
    explicit LazySettingsWindow(QObject* parent = nullptr);
    ~LazySettingsWindow() override;

    void centerWindow() override;
    void showWindow() override;
    void bringToFront() override;

    // The window, once something presented it.
    SettingsWindowController* controller() const { return m_controller.get(); }

private:
    SettingsWindowController& ensureController();

    QSet<QString> m_refusedKeys;
    std::unique_ptr<SettingsWindowController> m_controller;
};
