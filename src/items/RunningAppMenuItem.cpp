#include "items/RunningAppMenuItem.h"

#include "items/ColorControls.h"
#include "items/ImageCache.h"
#include "items/ItemArtwork.h"
#include "items/RecordValues.h"
#include "items/RunningApplicationQueries.h"
#include "platform/LaunchServices.h"
#include "platform/Workspace.h"

RunningAppMenuItem::RunningAppMenuItem(const RunningApplication& application)
    : m_app(application)
{
    createImage();
}

void RunningAppMenuItem::setRenderColored(bool renderColored)
{
    m_renderColored = renderColored;
    ImageCache::sharedCache().removeImageForKey(identity());
    createImage();
}

void RunningAppMenuItem::createImage()
{
    ImageCache& cache = ImageCache::sharedCache();
    const QString key = identity();
    const QImage cached = cache.imageForKey(key);
    if (!cached.isNull()) {
        m_image = cached;
        return;
    }
    const QIcon icon = m_app.icon();
    QImage image = icon.isNull() ? ItemArtwork::image(QStringLiteral("Default"))
                                 : ItemArtwork::fitted(icon.pixmap(ItemArtwork::kSide).toImage());
    if (!m_renderColored)
        image = ColorControls::apply(image, 0.0f, 1.1f, 0.0f);
    m_image = image;
    cache.storeImage(m_image, key);
}

QString RunningAppMenuItem::identity() const
{
    // Processes without a matched desktop entry still need an identity of their own.
    const QString bundle
        = m_app.desktopEntryPath().isEmpty() ? m_app.executablePath() : m_app.desktopEntryPath();
    return QStringLiteral("RunningAppMenuItem") + RecordValues::orPlaceholder(bundle);
}

void RunningAppMenuItem::open()
{
    Workspace* workspace = Workspace::instance();
    // Launching an executable again starts a second instance here, so the application is
    // brought forward first (the window of its processes used last) and launched only when
    // it has gone.
    if (workspace->activateMostRecentWindow(m_app))
        return;
    const QString executable = m_app.executablePath();
    if (!executable.isEmpty())
        workspace->launchApplication(executable);
}

bool RunningAppMenuItem::canOpenPath(const QString& path) const
{
    // Only a desktop entry says what the application opens.
    return !m_app.desktopEntryPath().isEmpty()
        && LaunchServices::instance()->canOpenFile(m_app.desktopEntryPath(), path);
}

void RunningAppMenuItem::openPath(const QString& path)
{
    const QString bundle
        = m_app.desktopEntryPath().isEmpty() ? m_app.executablePath() : m_app.desktopEntryPath();
    if (!bundle.isEmpty())
        Workspace::instance()->openFile(path, bundle);
}

void RunningAppMenuItem::quit()
{
    RunningApplicationQueries::quitFirstRepresentedBy(*this);
}

bool RunningAppMenuItem::representsRunningApplication(const RunningApplication& application) const
{
    return application == m_app;
}
