#pragma once

#include "foundation/KeyCombo.h"

#include <QString>

#include <functional>
#include <optional>

// Decides whether a recorded combination may become the global shortcut: the rule that keeps
// ordinary typing free, and the test against shortcuts that are already taken.
class ShortcutValidator
{
public:
    // A function key, or Super or Ctrl held, or Alt (with or without Shift) on Space or Escape.
    static bool isAllowed(const KeyCombo& combo);

    // Answers whether another program already grabs the combination on the display.
    using SystemShortcutQuery = std::function<bool(const KeyCombo&)>;
    explicit ShortcutValidator(SystemShortcutQuery systemQuery = {});

    // The alert's message text when the combination is taken, else nothing.
    std::optional<QString> conflictMessage(const KeyCombo& combo) const;

    // The title of one of the program's own actions that uses the combination, if any: an
    // action of one of its windows or menus, or one of the editing commands.
    static std::optional<QString> menuItemTitleUsing(const KeyCombo& combo);

private:
    SystemShortcutQuery m_systemQuery;
};
