#pragma once

#include <QString>
#include <Qt>

#include <memory>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

// A Wayland keyboard's keys as Qt names them, through the key map the compositor sends.
class XkbKeyboard
{
public:
    struct Key
    {
        int key = 0; // Qt::Key; 0 when Qt has no name for it
        QString text;
        Qt::KeyboardModifiers modifiers;
    };

    XkbKeyboard();
    ~XkbKeyboard();
    XkbKeyboard(const XkbKeyboard&) = delete;
    XkbKeyboard& operator=(const XkbKeyboard&) = delete;

    // A key map in the XKB text format; false (and the old map kept) when it cannot be read.
    bool setKeymap(const QByteArray& text);
    bool hasKeymap() const { return m_state != nullptr; }
    void updateModifiers(quint32 depressed, quint32 latched, quint32 locked, quint32 group);
    // keycode: the evdev code the compositor sends.
    Key translate(quint32 keycode) const;
    // The modifiers held now.
    Qt::KeyboardModifiers modifiers() const;

    static int qtKeyForKeysym(quint32 keysym);

private:
    struct ContextDeleter
    {
        void operator()(xkb_context* context) const;
    };
    struct KeymapDeleter
    {
        void operator()(xkb_keymap* keymap) const;
    };
    struct StateDeleter
    {
        void operator()(xkb_state* state) const;
    };

    std::unique_ptr<xkb_context, ContextDeleter> m_context;
    std::unique_ptr<xkb_keymap, KeymapDeleter> m_keymap;
    std::unique_ptr<xkb_state, StateDeleter> m_state;
};
