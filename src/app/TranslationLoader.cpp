#include "app/TranslationLoader.h"

#include "foundation/Log.h"

#include <QCoreApplication>
#include <QLibraryInfo>

TranslationLoader::TranslationLoader(const QLocale& locale, const QStringList& folders)
    : m_locale(locale)
    , m_folders(folders)
{ }

QStringList TranslationLoader::defaultFolders()
{
    return { QCoreApplication::applicationDirPath()
            + QStringLiteral("/../share/orvex/translations"),
        QStringLiteral(ORVEX_TRANSLATIONS_BUILD_DIR) };
}

bool TranslationLoader::install(QCoreApplication& application)
{
    // The texts are English already.
    if (m_locale.language() == QLocale::C || m_locale.language() == QLocale::English)
        return false;
    for (const QString& folder : std::as_const(m_folders)) {
        // Tries the locale's UI languages in turn, de_AT before de, as Qt does.
        if (!m_orvex.load(m_locale, QStringLiteral("orvex"), QStringLiteral("_"), folder))
            continue;
        if (m_orvex.isEmpty())
            break;
        m_loadedFile = m_orvex.filePath();
        application.installTranslator(&m_orvex);
        if (m_qt.load(m_locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            application.installTranslator(&m_qt);
        ORVEX_LOG() << "translation in use:" << m_loadedFile;
        return true;
    }
    ORVEX_LOG() << "no translation for" << m_locale.name() << "- the texts stay English";
    return false;
}
