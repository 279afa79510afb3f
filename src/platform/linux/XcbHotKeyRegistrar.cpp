#include "platform/linux/XcbHotKeyRegistrar.h"

#include "foundation/KeyMapping.h"
#include "foundation/Log.h"
#include "foundation/ShortcutFormatter.h"
#include "foundation/VirtualKeys.h"
#include "platform/linux/DevicePixelMapping.h"
#include "platform/linux/X11KeySymbols.h"
#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbReply.h"

#include <X11/keysym.h>
#include <cstdlib>
#include <memory>
#include <utility>
#include <xcb/xcb_keysyms.h>

namespace {

// The X error a grab request gets when another client already holds the same key with the same
// modifiers.
constexpr int kBadAccess = 10;
// Key repeat starts later than this after a key went down.
constexpr xcb_timestamp_t kRepeatDelayMs = 100;
// xmodmap sends one mapping change per key it moves: grab again once they stop coming.
constexpr int kMappingSettleMs = 50;

} // namespace

XcbHotKeyRegistrar::XcbHotKeyRegistrar(XcbConnection* connection, QObject* parent)
    : HotKeyRegistrar(parent)
    , m_connection(connection)
{
    loadKeyboardMapping();
    m_mappingSettled.setSingleShot(true);
    m_mappingSettled.setInterval(kMappingSettleMs);
    connect(&m_mappingSettled, &QTimer::timeout, this, &XcbHotKeyRegistrar::keyboardMappingChanged);
    connect(connection, &XcbConnection::event, this, &XcbHotKeyRegistrar::handleEvent);
    connect(connection, &XcbConnection::reconnected, this, [this] {
        // A new server connection holds no grab of ours.
        m_grabs.clear();
        // A regrab still pending from the old connection is covered by the full reload that
        // follows.
        m_mappingSettled.stop();
        loadKeyboardMapping();
        regrabAll();
    });
}

XcbHotKeyRegistrar::~XcbHotKeyRegistrar()
{
    // The connection is shared and may outlive this object, so the grabs are given back one by
    // one. The flush is needed because xcb only buffers the requests.
    if (m_connection && m_connection->isConnected()) {
        for (const Grab& grab : std::as_const(m_grabs))
            ungrabKeys(grab.keycodes, grab.modifiers);
        xcb_flush(m_connection->handle());
    }
    if (m_keySymbols)
        xcb_key_symbols_free(m_keySymbols);
}

QString XcbHotKeyRegistrar::describe(const KeyCombo& combo)
{
    // The recorder's own words, so that the log names the shortcut as the user saw it.
    if (combo.keySym != 0 || !ShortcutFormatter::keyString(combo.keyCode).isEmpty())
        return ShortcutFormatter::string(combo);
    return QStringLiteral("key code %1 with modifiers 0x%2")
        .arg(combo.keyCode)
        .arg(combo.modifierFlags, 0, 16);
}

bool XcbHotKeyRegistrar::grab(const KeyCombo& combo)
{
    QList<xcb_keycode_t> keycodes;
    quint16 modifiers = 0;
    if (!resolve(combo, &keycodes, &modifiers, false))
        return false;
    switch (grabKeys(keycodes, modifiers)) {
    case GrabResult::Grabbed:
        // Only a complete success is recorded. The modifiers are stored without lock bits, the
        // form handleEvent() reduces a key press to.
        m_grabs.append(Grab { combo, keycodes, modifiers });
        ORVEX_LOG() << "global shortcut" << describe(combo) << "registered";
        return true;
    case GrabResult::Taken:
        ORVEX_WARN() << "the shortcut" << describe(combo) << "is already taken by another program";
        return false;
    case GrabResult::Failed:
        ORVEX_WARN() << "the shortcut" << describe(combo) << "could not be registered";
        return false;
    }
    return false;
}

void XcbHotKeyRegistrar::ungrab(const KeyCombo& combo)
{
    // Runs backwards, so that removing an entry does not shift those still to be visited.
    for (qsizetype i = m_grabs.size() - 1; i >= 0; --i) {
        if (m_grabs.at(i).combo == combo) {
            ungrabKeys(m_grabs.at(i).keycodes, m_grabs.at(i).modifiers);
            m_grabs.removeAt(i);
        }
    }
    if (m_connection && m_connection->isConnected())
        xcb_flush(m_connection->handle());
}

// X has no request that lists passive grabs, so the answer is found by trying one. True means that
// another client holds the combination; one that has no key here, or a dead connection, gives
// false.
bool XcbHotKeyRegistrar::probe(const KeyCombo& combo)
{
    QList<xcb_keycode_t> keycodes;
    quint16 modifiers = 0;
    if (!resolve(combo, &keycodes, &modifiers, true))
        return false;
    const GrabResult result = grabKeys(keycodes, modifiers);
    if (result == GrabResult::Grabbed) {
        ungrabKeys(keycodes, modifiers);
        // Waited for, so that a combination answered as free is free for others already.
        xcb_connection_t* c = m_connection->handle();
        // The server handles a client's requests in order, so the reply to this unrelated query
        // shows that the ungrabs before it are done. Its content is thrown away.
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }
    return result == GrabResult::Taken;
}

bool XcbHotKeyRegistrar::regrab(const KeyCombo& combo)
{
    QList<xcb_keycode_t> keycodes;
    quint16 modifiers = 0;
    // Quiet, because grab() below resolves the combination again and logs the reason itself.
    const bool resolved = resolve(combo, &keycodes, &modifiers, true);
    for (const Grab& held : std::as_const(m_grabs)) {
        // Still on the same keys: the server keeps the grab, and letting it go for a moment
        // could hand it to somebody else.
        if (resolved && held.combo == combo && held.keycodes == keycodes
            && held.modifiers == modifiers)
            return true;
    }
    // ungrab() goes by the keycodes stored at grab time, not by those just resolved, since the
    // combination may now sit on other keys or on none.
    ungrab(combo);
    return grab(combo);
}

// Grabs every keycode in every lock variant, or nothing: a failure rolls back the rest.
XcbHotKeyRegistrar::GrabResult XcbHotKeyRegistrar::grabKeys(
    const QList<xcb_keycode_t>& keycodes, quint16 modifiers)
{
    if (!m_connection || !m_connection->isConnected())
        return GrabResult::Failed;
    xcb_connection_t* c = m_connection->handle();
    // Keeps the request's cookie with the exact key and modifiers asked for. All requests are sent
    // before the first answer is awaited, and a rollback can name precisely what was granted.
    struct Attempt
    {
        xcb_keycode_t keycode;
        quint16 modifiers;
        xcb_void_cookie_t cookie;
    };
    QList<Attempt> attempts;
    for (xcb_keycode_t keycode : keycodes) {
        // With Num Lock on 0x10, Ctrl (0x04) is grabbed as 0x04, 0x06, 0x14 and 0x16. A key symbol
        // found on two keycodes thus takes eight grabs.
        for (quint16 lock : lockVariants()) {
            const quint16 mods = modifiers | lock;
            attempts.append({ keycode, mods,
                xcb_grab_key_checked(c, 1, m_connection->root(), mods, keycode, XCB_GRAB_MODE_ASYNC,
                    XCB_GRAB_MODE_ASYNC) });
        }
    }
    GrabResult result = GrabResult::Grabbed;
    QList<Attempt> granted;
    // The first error decides the result, but the loop goes on: the later requests were already
    // sent, and those that succeeded must be known to be taken back.
    for (const Attempt& attempt : std::as_const(attempts)) {
        if (auto error = xcbReply(xcb_request_check(c, attempt.cookie))) {
            if (result == GrabResult::Grabbed)
                result = error->error_code == kBadAccess ? GrabResult::Taken : GrabResult::Failed;
        } else {
            granted.append(attempt);
        }
    }
    if (result != GrabResult::Grabbed) {
        // These modifiers already contain the lock bits, so ungrabKeys(), which would add them
        // again, is not used here.
        for (const Attempt& attempt : std::as_const(granted))
            xcb_ungrab_key(c, attempt.keycode, m_connection->root(), attempt.modifiers);
        xcb_flush(c);
    }
    return result;
}

// Walks the same lock variants as grabKeys(), since each was a grab of its own. The requests are
// only buffered; the callers flush or wait for a reply.
void XcbHotKeyRegistrar::ungrabKeys(const QList<xcb_keycode_t>& keycodes, quint16 modifiers)
{
    if (!m_connection || !m_connection->isConnected())
        return;
    for (xcb_keycode_t keycode : keycodes) {
        for (quint16 lock : lockVariants())
            xcb_ungrab_key(m_connection->handle(), keycode, m_connection->root(), modifiers | lock);
    }
}

bool XcbHotKeyRegistrar::resolve(
    const KeyCombo& combo, QList<xcb_keycode_t>* keycodes, quint16* modifiers, bool quiet)
{
    if (!combo.hasKey())
        return false;
    const std::optional<quint32> keysym = combo.keySym != 0
        ? std::optional<quint32>(combo.keySym)
        : X11KeySymbols::keysymForKeyCode(combo.keyCode);
    if (!keysym) {
        if (!quiet)
            ORVEX_WARN() << "global shortcut: key code" << combo.keyCode << "has no X key";
        return false;
    }
    if (m_keySymbols) {
        if (xcb_keycode_t* codes = xcb_key_symbols_get_keycode(m_keySymbols, *keysym)) {
            for (xcb_keycode_t* code = codes; *code != XCB_NO_SYMBOL; ++code)
                keycodes->append(*code);
            std::free(codes);
        }
    }
    if (keycodes->isEmpty()) {
        if (!quiet)
            ORVEX_WARN() << "global shortcut:" << describe(combo) << "is not on this keyboard";
        return false;
    }
    quint16 mods = 0;
    if (combo.modifierFlags & ModifierFlag::Shift)
        mods |= XCB_MOD_MASK_SHIFT;
    if (combo.modifierFlags & ModifierFlag::Ctrl)
        mods |= XCB_MOD_MASK_CONTROL;
    if (combo.modifierFlags & ModifierFlag::Alt)
        mods |= m_altMask;
    if (combo.modifierFlags & ModifierFlag::Super)
        mods |= m_superMask;
    *modifiers = mods;
    return true;
}

// Which modifier bits Num Lock, Alt and Super sit on, read from the server's mapping.
void XcbHotKeyRegistrar::loadKeyboardMapping()
{
    if (m_keySymbols)
        xcb_key_symbols_free(m_keySymbols);
    m_keySymbols = nullptr;
    // The usual places of these modifiers. They stay in force when the server gives no mapping or
    // when no modifier carries the key in question.
    m_numLockMask = XCB_MOD_MASK_2;
    m_altMask = XCB_MOD_MASK_1;
    m_superMask = XCB_MOD_MASK_4;
    if (!m_connection || !m_connection->isConnected())
        return;
    xcb_connection_t* c = m_connection->handle();
    m_keySymbols = xcb_key_symbols_alloc(c);
    auto mapping
        = xcbReply(xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr));
    if (!mapping || !m_keySymbols)
        return;
    // The reply is a table of eight rows, Shift, Lock, Control and Mod1 to Mod5, each perModifier
    // keycodes wide. With a width of 4, Mod2 is row 4, entries 16 to 19, and its bit is 1 << 4 =
    // 0x10.
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    quint16 numLock = 0, alt = 0, super = 0;
    for (int modifier = 3; modifier < 8; ++modifier) { // Mod1 to Mod5
        for (int k = 0; k < perModifier; ++k) {
            const xcb_keycode_t code = codes[modifier * perModifier + k];
            if (code == XCB_NO_SYMBOL)
                continue;
            // The wanted symbol may be on a shifted level of its key, as Meta often is on the Alt
            // key, so more than the first column is searched.
            for (int column = 0; column < 4; ++column) {
                const xcb_keysym_t sym = xcb_key_symbols_get_keysym(m_keySymbols, code, column);
                const quint16 bit = quint16(1u << modifier);
                if (sym == XK_Num_Lock)
                    numLock |= bit;
                else if (sym == XK_Alt_L || sym == XK_Alt_R || sym == XK_Meta_L)
                    alt |= bit;
                else if (sym == XK_Super_L || sym == XK_Super_R)
                    super |= bit;
            }
        }
    }
    if (numLock)
        m_numLockMask = numLock;
    if (alt)
        m_altMask = alt;
    if (super)
        m_superMask = super;
}

// The keys may have moved: every registration is grabbed afresh where it now sits, and one
// that cannot be is no longer counted as grabbed.
void XcbHotKeyRegistrar::keyboardMappingChanged()
{
    // resolve() reads these tables, so they have to be fresh before anything is grabbed again.
    loadKeyboardMapping();
    regrabAll();
    if (m_connection && m_connection->isConnected())
        xcb_flush(m_connection->handle());
}

// A passive grab fires only when the modifier state matches exactly, so each state of the two
// locks needs its own grab.
QList<quint16> XcbHotKeyRegistrar::lockVariants() const
{
    return { 0, XCB_MOD_MASK_LOCK, m_numLockMask, quint16(m_numLockMask | XCB_MOD_MASK_LOCK) };
}

void XcbHotKeyRegistrar::handleEvent(const xcb_generic_event_t* event)
{
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_MAPPING_NOTIFY) {
        auto* notify = reinterpret_cast<const xcb_mapping_notify_event_t*>(event);
        if (notify->request == XCB_MAPPING_POINTER)
            return;
        // Starting a running timer restarts it: changes that come 10 ms apart lead to a single
        // regrab, 50 ms after the last.
        m_mappingSettled.start();
        return;
    }
    if (type == XCB_KEY_RELEASE) {
        auto* release = reinterpret_cast<const xcb_key_release_event_t*>(event);
        m_lastRelease = { release->detail, release->time };
        return;
    }
    if (type != XCB_KEY_PRESS)
        return;
    // For a key pressed at 1000, a release and press both stamped 1500 are 500 ms later and
    // dropped as a repeat; both stamped 1001, they count as a new press. The unsigned difference
    // also holds when the 32-bit server time wraps around.
    auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
    // A held key repeats as a release and a press of the same moment, some time after it went
    // down: one press only. (Scripted chords can release and press within a millisecond too,
    // but not after a pause.)
    if (m_lastRelease.keycode == press->detail && m_lastRelease.time == press->time
        && xcb_timestamp_t(press->time - m_lastPressTime) >= kRepeatDelayMs)
        return;
    // The low eight bits of the state are the modifiers; mouse buttons and the keyboard group lie
    // above them. Ctrl+Alt with Num Lock on 0x10 arrives as 0x1c and is compared as 0x0c.
    const quint16 ignored = XCB_MOD_MASK_LOCK | m_numLockMask;
    const quint16 state = press->state & 0xff & ~ignored;
    for (const Grab& grab : std::as_const(m_grabs)) {
        if (grab.modifiers == state && grab.keycodes.contains(press->detail)) {
            // Set only by a press that is reported. Dropped repeats leave it alone, so the
            // distance keeps growing while the key is held.
            m_lastPressTime = press->time;
            comboPressed(
                grab.combo, DevicePixelMapping::toLogical(QPoint(press->root_x, press->root_y)));
            return;
        }
    }
}
