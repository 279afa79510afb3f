#include "app/LazySettingsWindow.h"

#include "platform/HotKeyRegistrar.h"
#include "preferences/SettingsWindowController.h"
#include "preferences/ShortcutRecorderView.h"

LazySettingsWindow::LazySettingsWindow(QObject* parent)
    : QObject(parent)
{
    connect(HotKeyRegistrar::instance(), &HotKeyRegistrar::shortcutRefused, this,
        [this](const QString& preferenceKey) {
            if (!m_controller)
                m_refusedKeys.insert(preferenceKey);
        });
}

LazySettingsWindow::~LazySettingsWindow() = default;

void LazySettingsWindow::centerWindow()
{
    ensureController().centerWindow();
}

void LazySettingsWindow::showWindow()
{
    ensureController().showWindow();
}

void LazySettingsWindow::bringToFront()
{
    ensureController().bringToFront();
}

SettingsWindowController& LazySettingsWindow::ensureController()
{
    if (m_controller)
        return *m_controller;
    m_controller = std::make_unique<SettingsWindowController>();
    // A refusal still stands while nothing is grabbed for the key: a shortcut grabbed since
    // (stored anew, or the other program let go) is no longer refused.
    ShortcutRecorderView* recorder = m_controller->shortcutView();
    const QString key = recorder->preferenceKey();
    if (m_refusedKeys.contains(key) && !HotKeyRegistrar::instance()->grabbedCombo(key))
        recorder->markStoredShortcutRefused();
    m_refusedKeys.clear();
    return *m_controller;
}
