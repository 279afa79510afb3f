#include "preferences/ShortcutValidator.h"

#include "foundation/KeyMapping.h"
#include "foundation/VirtualKeys.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>

namespace {

// Compares the code with each listed key, so nothing here relies on the function keys having
// consecutive codes.
bool isFunctionKey(qint64 keyCode)
{
    static constexpr qint64 functionKeys[] = { kVK_F1, kVK_F2, kVK_F3, kVK_F4, kVK_F5, kVK_F6,
        kVK_F7, kVK_F8, kVK_F9, kVK_F10, kVK_F11, kVK_F12, kVK_F13, kVK_F14, kVK_F15, kVK_F16,
        kVK_F17, kVK_F18, kVK_F19, kVK_F20 };
    return std::find(std::begin(functionKeys), std::end(functionKeys), keyCode)
        != std::end(functionKeys);
}

QString plainTitle(const QAction* action)
{
    QString title = action->text();
    // Drops each ampersand that is not followed by another, so "&Open" becomes "Open" and "Cut &&
    // Paste" is already "Cut & Paste" here. Longer runs still need the next step: "&&&X" becomes
    // "&&X" and then "&X".
    title.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return title.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

} // namespace

bool ShortcutValidator::isAllowed(const KeyCombo& combo)
{
    if (!combo.hasKey())
        return false;
    if (isFunctionKey(combo.keyCode))
        return true;
    const quint64 flags = combo.modifierFlags & ModifierFlag::ShortcutMask;
    if (flags & (ModifierFlag::Ctrl | ModifierFlag::Super))
        return true;
    const bool optionOnly
        = flags == ModifierFlag::Alt || flags == (ModifierFlag::Alt | ModifierFlag::Shift);
    return optionOnly && (combo.keyCode == kVK_Space || combo.keyCode == kVK_Escape);
}

ShortcutValidator::ShortcutValidator(SystemShortcutQuery systemQuery)
    : m_systemQuery(std::move(systemQuery))
{ }

std::optional<QString> ShortcutValidator::conflictMessage(const KeyCombo& combo) const
{
    if (m_systemQuery && m_systemQuery(combo)) {
        return QCoreApplication::translate("ShortcutValidator",
            "This combination cannot be used because it is already used by a system-wide "
            "keyboard shortcut.\nIf you really want to use this key combination, most shortcuts "
            "can be changed in your desktop's keyboard settings.");
    }
    if (const std::optional<QString> title = menuItemTitleUsing(combo)) {
        return QCoreApplication::translate("ShortcutValidator",
            "This shortcut cannot be used because it is already used by the menu item ‘%1’.")
            .arg(*title);
    }
    return std::nullopt;
}

std::optional<QString> ShortcutValidator::menuItemTitleUsing(const KeyCombo& combo)
{
    // A combination with no Qt equivalent cannot equal an action's shortcut, so it counts as free
    // here.
    const std::optional<QKeyCombination> qtCombination = KeyMapping::qtCombinationFor(combo);
    if (!qtCombination)
        return std::nullopt;
    const QKeySequence wanted(*qtCombination);
    // Menus are top-level widgets of their own, so walking every window finds them all,
    // their submenus included.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* window : windows) {
        // A window's own action list can hold actions that are not its children, so both sources
        // are searched. An action found twice does no harm, since the first match returns.
        QList<QAction*> actions = window->actions();
        actions += window->findChildren<QAction*>();
        for (const QAction* action : std::as_const(actions)) {
            if (action->isSeparator() || action->menu())
                continue;
            if (action->shortcuts().contains(wanted))
                return plainTitle(action);
        }
    }
    // The editing commands the application itself routes to the focused widget: without a
    // menu bar they are still the program's own menu actions.
    static const std::pair<QKeySequence::StandardKey, const char*> editing[] = {
        { QKeySequence::Cut, "Cut" },
        { QKeySequence::Copy, "Copy" },
        { QKeySequence::Paste, "Paste" },
        { QKeySequence::SelectAll, "Select All" },
    };
    for (const auto& [command, title] : editing) {
        // A command may have several key bindings on a platform, and a match with one of them is
        // enough.
        if (QKeySequence::keyBindings(command).contains(wanted))
            return QString::fromLatin1(title);
    }
    return std::nullopt;
}
