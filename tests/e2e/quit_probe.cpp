// Quits a stored item's application the way the ring's "Quit" command does, with the real
// Linux services and the real companion channel:   quit_probe INDEX
// It stands in for the context menu, so the end-to-end test reaches the item side and the
// companion without it.
#include "ProbeItemServices.h"
#include "items/MenuItemArray.h"
#include "messaging/KTSchemeCommunicationCenter.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("orvex"));
    bool ok = false;
    const qint64 index = app.arguments().value(1).toLongLong(&ok);
    if (!ok) {
        std::fputs("usage: quit_probe INDEX\n", stderr);
        return 2;
    }

    ProbeItemServices services;

    KTSchemeCommunicationCenter& channel = KTSchemeCommunicationCenter::defaultCenter();
    channel.setUrlSchemeForReceiving(QStringLiteral("orvex-com"));
    channel.setUrlSchemeOfRecipient(QStringLiteral("orvex-toolkit-com"));

    MenuItemArray list;
    const MenuItemPtr item = list.objectAtIndex(index);
    if (!item || !item->canQuit()) {
        std::fputs("no item to quit\n", stderr);
        return 1;
    }
    item->quit();
    return 0;
}
