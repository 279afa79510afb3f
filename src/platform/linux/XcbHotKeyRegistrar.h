#pragma once

#include "platform/HotKeyRegistrar.h"

#include <QList>
#include <QPointer>
#include <QTimer>

#include <xcb/xcb.h>

class XcbConnection;
struct _XCBKeySymbols;

// Global hot keys as passive key grabs on the root window, one for every combination of the
// lock modifiers (Caps Lock, Num Lock) so that they do not get in the way. A grab another
// client holds already fails as a whole and is logged with the combination in words. When
// the keyboard mapping changes the keys may move: once a burst of changes has settled, every
// registration is grabbed again on the keys that now carry it.
class XcbHotKeyRegistrar : public HotKeyRegistrar
{
    Q_OBJECT
public:
    explicit XcbHotKeyRegistrar(XcbConnection* connection, QObject* parent = nullptr);
    ~XcbHotKeyRegistrar() override;

    // The combination as the user reads it, e.g. "Ctrl+Alt+K".
    static QString describe(const KeyCombo& combo);
    // A keyboard mapping change was seen and the grabs are not yet made anew for it.
    bool mappingChangePending() const { return m_mappingSettled.isActive(); }

protected:
    bool grab(const KeyCombo& combo) override;
    void ungrab(const KeyCombo& combo) override;
    bool probe(const KeyCombo& combo) override;
    bool regrab(const KeyCombo& combo) override;

private:
    struct Grab
    {
        KeyCombo combo;
        QList<xcb_keycode_t> keycodes;
        quint16 modifiers = 0;
    };
    enum class GrabResult { Grabbed, Taken, Failed };

    GrabResult grabKeys(const QList<xcb_keycode_t>& keycodes, quint16 modifiers);
    void ungrabKeys(const QList<xcb_keycode_t>& keycodes, quint16 modifiers);
    bool resolve(
        const KeyCombo& combo, QList<xcb_keycode_t>* keycodes, quint16* modifiers, bool quiet);
    void loadKeyboardMapping();
    void handleEvent(const xcb_generic_event_t* event);
    void keyboardMappingChanged();
    QList<quint16> lockVariants() const;

    QPointer<XcbConnection> m_connection;
    _XCBKeySymbols* m_keySymbols = nullptr;
    quint16 m_numLockMask = 0;
    quint16 m_altMask = 0;
    quint16 m_superMask = 0;
    // What the server holds for the registered combinations, on which keycodes.
    QList<Grab> m_grabs;
    QTimer m_mappingSettled;
    struct
    {
        xcb_keycode_t keycode = 0;
        xcb_timestamp_t time = 0;
    } m_lastRelease;
    xcb_timestamp_t m_lastPressTime = 0;
};
