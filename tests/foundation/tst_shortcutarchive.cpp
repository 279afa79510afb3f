#include "foundation/PlistUid.h"
#include "foundation/PropertyList.h"
#include "foundation/ShortcutArchive.h"
#include "foundation/VirtualKeys.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

class tst_ShortcutArchive : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void clearedShortcutHasNullRoot();
    void dropsOtherModifierBits();
    void rejectsMalformed_data();
    void rejectsMalformed();
    void readsNumbersStoredAsReferences();
    void plistlibReadsOurArchive();
    void readsPlistlibArchive();
};

namespace {

QVariant uid(quint64 v)
{
    return QVariant::fromValue(PlistUid { v });
}

// The default root of 1 expects "$null" first and the shortcut second in `objects`. Nothing is
// checked here, so tests can pass a bad root or bad objects on purpose.
QVariantMap archiveWith(const QVariantList& objects, const QVariant& root = uid(1))
{
    return {
        { QStringLiteral("$archiver"), QStringLiteral("NSKeyedArchiver") },
        { QStringLiteral("$version"), qint64(100000) },
        { QStringLiteral("$objects"), objects },
        { QStringLiteral("$top"), QVariantMap { { QStringLiteral("root"), root } } },
    };
}

QByteArray binary(const QVariant& v)
{
    return PropertyList::toData(v, PropertyList::Format::Binary);
}

QString python()
{
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

// Returns empty output when Python cannot start, runs longer than 20 seconds or exits with an
// error. A failed assert in the script is such an error, and its message reaches the test log
// through the warning.
QByteArray runPython(const QString& script, const QByteArray& input)
{
    QProcess process;
    process.start(python(), { QStringLiteral("-c"), script });
    if (!process.waitForStarted())
        return {};
    process.write(input);
    // The script reads stdin to its end, so it would wait for ever if this channel stayed open.
    process.closeWriteChannel();
    if (!process.waitForFinished(20000) || process.exitCode() != 0) {
        qWarning() << process.readAllStandardError();
        return {};
    }
    return process.readAllStandardOutput();
}

} // namespace

void tst_ShortcutArchive::roundTrip_data()
{
    QTest::addColumn<qint64>("keyCode");
    QTest::addColumn<quint64>("flags");
    QTest::addColumn<quint32>("keySym");
    QTest::newRow("ctrl-A") << kVK_ANSI_A << ModifierFlag::Ctrl << 0u;
    QTest::newRow("ctrl-shift-space")
        << kVK_Space << (ModifierFlag::Ctrl | ModifierFlag::Shift) << 0u;
    QTest::newRow("all four on F19")
        << kVK_F19
        << (ModifierFlag::Ctrl | ModifierFlag::Shift | ModifierFlag::Alt | ModifierFlag::Super)
        << 0u;
    QTest::newRow("no modifiers") << kVK_Escape << quint64(0) << 0u;
    QTest::newRow("modifiers without a key") << qint64(-1) << ModifierFlag::Alt << 0u;
    QTest::newRow("a key a US keyboard lacks: its keysym beside no code")
        << qint64(-1) << (ModifierFlag::Ctrl | ModifierFlag::Alt) << 0xf6u;
}

void tst_ShortcutArchive::roundTrip()
{
    QFETCH(qint64, keyCode);
    QFETCH(quint64, flags);
    QFETCH(quint32, keySym);
    const QByteArray data = ShortcutArchive::encode(KeyCombo { keyCode, flags, keySym });
    QVERIFY(data.startsWith("bplist00"));
    const auto decoded = ShortcutArchive::decode(data);
    QVERIFY(decoded);
    QCOMPARE(decoded->keyCode, keyCode);
    QCOMPARE(decoded->modifierFlags, flags);
    QCOMPARE(decoded->keySym, keySym);
    QCOMPARE(decoded->hasKey(), keyCode >= 0 || keySym != 0);
    // Only a keysym writes the key for it: archives of US keys stay as they were.
    QCOMPARE(data.contains("KeySym"), keySym != 0);
}

void tst_ShortcutArchive::clearedShortcutHasNullRoot()
{
    const QByteArray data = ShortcutArchive::encode(std::nullopt);
    const auto plist = PropertyList::fromData(data);
    QVERIFY(plist);
    const QVariantMap archive = plist->toMap();
    // Clearing is stored as a readable archive and not as empty data: the table holds "$null"
    // alone and the root points to it.
    QCOMPARE(archive.value(QStringLiteral("$objects")).toList(),
        QVariantList { QStringLiteral("$null") });
    QCOMPARE(archive.value(QStringLiteral("$top")).toMap().value(QStringLiteral("root")), uid(0));
    // decode gives no shortcut here, just as it does for damaged data, so its result alone does
    // not tell the two apart.
    QVERIFY(!ShortcutArchive::decode(data));
}

void tst_ShortcutArchive::dropsOtherModifierBits()
{
    const quint64 noisy = ModifierFlag::Ctrl | ModifierFlag::CapsLock | ModifierFlag::NumericPad
        | ModifierFlag::Function | 0x100;
    const auto decoded = ShortcutArchive::decode(ShortcutArchive::encode(KeyCombo { 3, noisy }));
    QVERIFY(decoded);
    QCOMPARE(decoded->modifierFlags, ModifierFlag::Ctrl);

    // Stored by someone else with the extra bits: still only the four.
    const QVariantMap shortcut { { QStringLiteral("KeyCode"), qint64(3) },
        { QStringLiteral("ModifierFlags"), qint64(noisy) } };
    const auto foreign
        = ShortcutArchive::decode(binary(archiveWith({ QStringLiteral("$null"), shortcut })));
    QVERIFY(foreign);
    QCOMPARE(foreign->modifierFlags, ModifierFlag::Ctrl);
}

void tst_ShortcutArchive::rejectsMalformed_data()
{
    QTest::addColumn<QByteArray>("data");
    const QVariantMap good { { QStringLiteral("KeyCode"), qint64(0) },
        { QStringLiteral("ModifierFlags"), qint64(ModifierFlag::Ctrl) } };
    QVariantMap stringCode = good;
    stringCode.insert(QStringLiteral("KeyCode"), QStringLiteral("0"));
    QVariantMap noFlags = good;
    noFlags.remove(QStringLiteral("ModifierFlags"));
    QVariantMap wrongArchiver = archiveWith({ QStringLiteral("$null"), good });
    wrongArchiver.insert(QStringLiteral("$archiver"), QStringLiteral("NSArchiver"));

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage") << QByteArray("\x00\x01\x02 not a plist", 15);
    QTest::newRow("plain dictionary") << binary(good);
    QTest::newRow("wrong archiver") << binary(wrongArchiver);
    QTest::newRow("root out of range")
        << binary(archiveWith({ QStringLiteral("$null"), good }, uid(7)));
    QTest::newRow("root one past the table")
        << binary(archiveWith({ QStringLiteral("$null"), good }, uid(2)));
    QVariantMap codePastTable = good;
    codePastTable.insert(QStringLiteral("KeyCode"), uid(2));
    QTest::newRow("key code referenced one past the table")
        << binary(archiveWith({ QStringLiteral("$null"), codePastTable }));
    QTest::newRow("root not a uid")
        << binary(archiveWith({ QStringLiteral("$null"), good }, qint64(1)));
    QTest::newRow("root is a string")
        << binary(archiveWith({ QStringLiteral("$null"), QStringLiteral("x") }));
    QTest::newRow("key code as string")
        << binary(archiveWith({ QStringLiteral("$null"), stringCode }));
    QTest::newRow("flags missing") << binary(archiveWith({ QStringLiteral("$null"), noFlags }));
    QTest::newRow("objects not an array")
        << binary(QVariantMap { { QStringLiteral("$archiver"), QStringLiteral("NSKeyedArchiver") },
               { QStringLiteral("$objects"), QStringLiteral("x") },
               { QStringLiteral("$top"), QVariantMap { { QStringLiteral("root"), uid(1) } } } });
    QTest::newRow("truncated") << ShortcutArchive::encode(KeyCombo { 0, 0 }).chopped(10);
}

void tst_ShortcutArchive::rejectsMalformed()
{
    QFETCH(QByteArray, data);
    QVERIFY(!ShortcutArchive::decode(data));
}

void tst_ShortcutArchive::readsNumbersStoredAsReferences()
{
    // Archivers may keep a number as its own object and refer to it.
    const QVariantMap shortcut { { QStringLiteral("KeyCode"), uid(2) },
        { QStringLiteral("ModifierFlags"), uid(3) } };
    const auto combo = ShortcutArchive::decode(binary(archiveWith(
        { QStringLiteral("$null"), shortcut, qint64(49), qint64(ModifierFlag::Ctrl) })));
    QVERIFY(combo);
    QCOMPARE(combo->keyCode, 49);
    QCOMPARE(combo->modifierFlags, quint64(ModifierFlag::Ctrl));
}

void tst_ShortcutArchive::plistlibReadsOurArchive()
{
    if (python().isEmpty())
        QSKIP("python3 not available");
    const QString script = QStringLiteral(R"(
import plistlib, sys
a = plistlib.loads(sys.stdin.buffer.read())
assert a['$archiver'] == 'NSKeyedArchiver' and a['$version'] == 100000
objs = a['$objects']
root = objs[a['$top']['root'].data]
if root == '$null':
    print('null')
else:
    cls = objs[root['$class'].data]
    print(root['KeyCode'], root['ModifierFlags'], cls['$classes'][-1])
)");
    QCOMPARE(runPython(script,
                 ShortcutArchive::encode(
                     KeyCombo { kVK_ANSI_K, ModifierFlag::Ctrl | ModifierFlag::Alt }))
                 .trimmed(),
        QByteArray("40 1572864 NSObject"));
    QCOMPARE(
        runPython(script, ShortcutArchive::encode(KeyCombo { -1, ModifierFlag::Shift })).trimmed(),
        QByteArray("-1 131072 NSObject"));
    QCOMPARE(
        runPython(script, ShortcutArchive::encode(std::nullopt)).trimmed(), QByteArray("null"));
}

void tst_ShortcutArchive::readsPlistlibArchive()
{
    if (python().isEmpty())
        QSKIP("python3 not available");
    const QString script = QStringLiteral(R"(
import plistlib, sys
code, flags = int(sys.argv[1]), int(sys.argv[2])
objs = ['$null', {'KeyCode': code, 'ModifierFlags': flags, '$class': plistlib.UID(2)},
        {'$classname': 'Shortcut', '$classes': ['Shortcut', 'NSObject']}]
top = plistlib.UID(1) if code != -99 else plistlib.UID(0)
a = {'$archiver': 'NSKeyedArchiver', '$version': 100000, '$objects': objs, '$top': {'root': top}}
sys.stdout.buffer.write(plistlib.dumps(a, fmt=plistlib.FMT_BINARY))
)");
    auto archiveFromPython = [&](qint64 code, quint64 flags) {
        QProcess process;
        process.start(python(),
            { QStringLiteral("-c"), script, QString::number(code), QString::number(flags) });
        process.waitForFinished(20000);
        return process.readAllStandardOutput();
    };
    const auto combo = ShortcutArchive::decode(archiveFromPython(kVK_Space, ModifierFlag::Super));
    QVERIFY(combo);
    QCOMPARE(*combo, (KeyCombo { kVK_Space, ModifierFlag::Super }));
    const auto noKey = ShortcutArchive::decode(archiveFromPython(-1, ModifierFlag::Ctrl));
    QVERIFY(noKey);
    QCOMPARE(noKey->keyCode, -1);
    QVERIFY(!noKey->hasKey());
    QVERIFY(!ShortcutArchive::decode(archiveFromPython(-99, 0)));
}

QTEST_GUILESS_MAIN(tst_ShortcutArchive)
#include "tst_shortcutarchive.moc"
