#pragma once

#include "browser/DirectoryViewController.h"
#include "browser/DirectoryViewControllerDelegate.h"

#include <QFrame>
#include <QPointer>

// The folder browser in a popover beside a ring cell: a frameless popup that closes on a
// click outside it or on Escape. It follows the browser's size wishes, staying beside its
// anchor and on the anchor's screen.
class FolderPopover : public QFrame, public DirectoryViewControllerDelegate
{
    Q_OBJECT

public:
    static constexpr int kGap = 6;

    // `anchor` in global coordinates; `browser` becomes the popover's content.
    FolderPopover(DirectoryViewController* browser, const QRect& anchor);

    DirectoryViewController* browser() const { return m_browser; }
    void present();

    // Where a popover of `size` goes beside `anchor` on a screen of `screen`: to the right
    // when it fits, else to the left, else on the side with more room; vertically centred on
    // the anchor; always inside the screen.
    static QRect placement(const QRect& anchor, QSize size, const QRect& screen);

    void didFinishWithSelection(DirectoryViewController* browser, bool selection) override;
    bool wantsResizeToSize(DirectoryViewController* browser, QSize size) override;

Q_SIGNALS:
    // The browser finished; true after an entry was opened or shown.
    void finished(bool selection);
    void closed();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void place(QSize contentSize);

    QPointer<DirectoryViewController> m_browser;
    QRect m_anchor;
};
