#include "preferences/HelpClipPluginLoader.h"

#include "foundation/Log.h"
#include "preferences/HelpClipPlayer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPluginLoader>

namespace {
const QString kFileName = QStringLiteral("orvex-helpclip.so");

HelpClipPlugin* load()
{
    const QStringList candidates {
        QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/orvex/plugins/")
            + kFileName,
        QStringLiteral(ORVEX_HELPCLIP_BUILD_PATH),
    };
    QString errors;
    for (const QString& path : candidates) {
        if (!QFileInfo::exists(path))
            continue;
        QPluginLoader loader(path);
        if (auto* plugin = qobject_cast<HelpClipPlugin*>(loader.instance()))
            return plugin; // stays loaded for the rest of the run
        errors += QStringLiteral(" ") + loader.errorString();
    }
    ORVEX_WARN() << "the help video cannot be played: no help-clip plugin"
                 << (errors.isEmpty() ? QStringLiteral("found") : errors);
    return nullptr;
}
} // namespace

HelpClipPlugin* HelpClipPluginLoader::plugin()
{
    // The result is kept even when null: a failed search is neither repeated nor logged again.
    static HelpClipPlugin* const plugin = load();
    return plugin;
}
