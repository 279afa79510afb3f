#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

class QCoreApplication;

// Puts Orvex into the user's language at start: orvex_<language>.qm from the installed
// translations (<prefix>/share/orvex/translations) or, for a run from the build tree, from the
// build's. Qt's own texts (standard buttons, file dialogs) follow only when Orvex has a
// translation with texts in it, so that a language Orvex lacks stays English throughout.
class TranslationLoader
{
public:
    // folders: where to look, in order; defaultFolders() for the program.
    TranslationLoader(const QLocale& locale, const QStringList& folders);
    static QStringList defaultFolders();

    // Installs the translators into the application; false (and English) when there is none.
    bool install(QCoreApplication& application);
    // The file loaded, empty when none.
    QString loadedFile() const { return m_loadedFile; }

private:
    QLocale m_locale;
    QStringList m_folders;
    QTranslator m_orvex;
    QTranslator m_qt;
    QString m_loadedFile;
};
