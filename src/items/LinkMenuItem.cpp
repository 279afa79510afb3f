#include "items/LinkMenuItem.h"

#include "foundation/Log.h"
#include "items/ItemEditors.h"
#include "items/OpenFailure.h"
#include "platform/Workspace.h"

#include <QUrl>

LinkMenuItem::LinkMenuItem(const QString& urlString)
    : EditableMenuItem(QUrl(urlString).host(), urlString)
{
    if (m_name.isEmpty())
        m_name = urlString.size() > 10 ? urlString.left(10) + QStringLiteral("...") : urlString;
}

MenuItemPtr LinkMenuItem::withDictionaryRepresentation(const QVariantMap& record)
{
    auto item = std::shared_ptr<LinkMenuItem>(new LinkMenuItem);
    item->readRecord(record);
    return item;
}

void LinkMenuItem::open()
{
    // Lists from before addresses were stored trimmed may hold blanks round one.
    const QUrl url(m_text.trimmed(), QUrl::StrictMode);
    if (url.isEmpty() || !url.isValid())
        return;
    QString error;
    if (!Workspace::instance()->openUrl(url, &error))
        OpenFailure::tell(name(), error);
}

bool LinkMenuItem::canStartEditing() const
{
    return bool(ItemEditors::linkEditorRunner());
}

void LinkMenuItem::startEditing(QWidget* superview, std::function<void()> completion)
{
    const ItemEditors::LinkEditorRunner& runner = ItemEditors::linkEditorRunner();
    if (!runner) {
        ORVEX_WARN() << "no link editor available";
        return;
    }
    runner(superview, m_text, image(), editingFinished(std::move(completion)));
}
