// Which desktop entries may run as launchers, on real files: those in the application
// directories whatever their mode, others only when the user made them executable. (No gvfs
// here keeps file metadata, so "metadata::trusted" is not asked for.)
#include "platform/linux/GioLauncherTrust.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class tst_GioLauncherTrust : public QObject
{
    Q_OBJECT
private:
    QString write(const QString& path, QFile::Permissions permissions)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write("[Desktop Entry]\nType=Application\nName=Invoice.pdf\nExec=sh -c true\n");
        file.setPermissions(permissions);
        return path;
    }

private Q_SLOTS:
    void launchersOutsideTheApplicationDirectoriesMustBeExecutable_data()
    {
        QTest::addColumn<bool>("inApplications");
        QTest::addColumn<bool>("executable");
        QTest::addColumn<bool>("trusted");
        QTest::newRow("a download") << false << false << false;
        QTest::newRow("a download made executable") << false << true << true;
        QTest::newRow("an installed entry") << true << false << true;
    }
    void launchersOutsideTheApplicationDirectoriesMustBeExecutable()
    {
        QFETCH(bool, inApplications);
        QFETCH(bool, executable);
        QFETCH(bool, trusted);
        const QString folder = inApplications
            ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                + QStringLiteral("/applications")
            : m_dir.filePath(QStringLiteral("Downloads"));
        QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        if (executable)
            mode |= QFile::ExeOwner;
        const QString path = write(folder + QStringLiteral("/Invoice.pdf.desktop"), mode);
        QVERIFY(!path.isEmpty());
        QCOMPARE(GioLauncherTrust().isTrusted(path), trusted);
        // A link into the application directory from elsewhere is what it points at.
        const QString link = m_dir.filePath(QStringLiteral("link.desktop"));
        QFile::remove(link);
        QVERIFY(QFile::link(path, link));
        QCOMPARE(GioLauncherTrust().isTrusted(link), trusted);
        QFile::remove(path);
    }

    void aMissingEntryIsNotTrusted()
    {
        QVERIFY(!GioLauncherTrust().isTrusted(m_dir.filePath(QStringLiteral("gone.desktop"))));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(tst_GioLauncherTrust)
#include "tst_giolaunchertrust.moc"
