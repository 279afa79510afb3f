// Drives the launcher items and the Linux workspace from the command line, for the
// end-to-end tests of the item model on a real desktop:
//   item_probe open INDEX        opens item INDEX of the stored item list
//   item_probe openwith INDEX    prints item INDEX's candidate applications
//   item_probe openwith INDEX APP  opens item INDEX's file with that application
//   item_probe titles            prints the titles the ring shows for the stored list, as JSON
//   item_probe running           prints the running applications as JSON
//   item_probe frontmost         prints the frontmost application's PID
//   item_probe activate PID      activates that application
//   item_probe watch SECONDS     prints "changed" on every change of the running list
#include "ProbeItemServices.h"
#include "items/MenuItemArray.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

namespace {

void print(const QString& line)
{
    QTextStream(stdout) << line << Qt::endl;
}

QJsonObject describe(const RunningApplication& application)
{
    return { { "pid", application.processIdentifier() }, { "name", application.displayName() },
        { "desktopEntryPath", application.desktopEntryPath() },
        { "desktopId", application.desktopId() },
        { "executablePath", application.executablePath() },
        { "regular",
            application.activationPolicy() == RunningApplication::ActivationPolicy::Regular },
        { "window", qint64(application.windowId()) }, { "hasIcon", !application.icon().isNull() } };
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("orvex"));
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fputs("usage: item_probe open|openwith|titles|running|frontmost|activate|watch ...\n",
            stderr);
        return 2;
    }

    ProbeItemServices services;

    const QString command = args.first();
    const QString argument = args.value(1);
    if (command == QLatin1String("open") || command == QLatin1String("openwith")) {
        MenuItemArray list;
        const MenuItemPtr item = list.objectAtIndex(argument.toLongLong());
        if (!item) {
            print(QStringLiteral("no item %1").arg(argument));
            return 1;
        }
        print(item->identity());
        if (command == QLatin1String("open")) {
            item->open();
        } else if (!args.value(2).isEmpty()) {
            item->openWithAppPath(args.value(2));
        } else {
            const QStringList paths = item->openWithAppPaths().value_or(QStringList());
            print(QString::fromUtf8(
                QJsonDocument(QJsonArray::fromStringList(paths)).toJson(QJsonDocument::Compact)));
        }
        return 0;
    }
    if (command == QLatin1String("titles")) {
        MenuItemArray list;
        QJsonArray titles;
        for (const MenuItemPtr& item : list)
            titles.append(item->name());
        print(QString::fromUtf8(QJsonDocument(titles).toJson(QJsonDocument::Compact)));
        return 0;
    }
    if (command == QLatin1String("running")) {
        QJsonArray list;
        for (const RunningApplication& application : services.workspace.runningApplications())
            list.append(describe(application));
        print(QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)));
        return 0;
    }
    if (command == QLatin1String("frontmost")) {
        const auto front = services.workspace.frontmostApplication();
        print(front ? QString::number(front->processIdentifier()) : QStringLiteral("none"));
        return 0;
    }
    if (command == QLatin1String("activate")) {
        for (const RunningApplication& application : services.workspace.runningApplications()) {
            if (application.processIdentifier() == argument.toLongLong())
                return services.workspace.activate(application) ? 0 : 1;
        }
        return 1;
    }
    if (command == QLatin1String("watch")) {
        QObject::connect(&services.workspace, &Workspace::runningApplicationsChanged,
            [] { print(QStringLiteral("changed")); });
        print(QStringLiteral("watching"));
        QTimer::singleShot(int(argument.toDouble() * 1000), &app, &QCoreApplication::quit);
        return app.exec();
    }
    std::fputs("unknown command\n", stderr);
    return 2;
}
