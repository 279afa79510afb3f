#pragma once

#include <QSize>

class DirectoryViewController;

// The folder browser's owner.
class DirectoryViewControllerDelegate
{
public:
    virtual ~DirectoryViewControllerDelegate() = default;
    // The browser is done: true after an entry was opened or shown (also when that failed),
    // false when the user closed it at the top folder.
    virtual void didFinishWithSelection(DirectoryViewController* browser, bool selection) = 0;
    // The browser wants this size; answer false when the owner resized its container itself.
    virtual bool wantsResizeToSize(DirectoryViewController* browser, QSize size) = 0;
};
