/*
 * Turns the text of a desktop entry file into a DesktopEntry, and offers the locale and Exec
 * helpers that go with it. Reading collects the raw keys of the one group into a hash, then picks
 * translations, undoes escapes and trims icon suffixes field by field. The locale keys are passed
 * in, so a caller can compute them once, from messagesLocale() through localeKeys(), and use them
 * for many files. Exec is stored unescaped but still quoted; splitting it into words is a separate
 * step.
 */
#include "foundation/DesktopEntryReader.h"

#include "foundation/StoredFileReader.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {

// Entries are a few kilobytes; the cap only keeps a stray large file from being parsed.
constexpr qint64 kEntryCap = 1024 * 1024;

const QLatin1String kGroup("[Desktop Entry]");

// The escapes of desktop-entry string values: \s \n \t \r \\.
QString unescaped(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash at the very end has nothing to escape and is kept.
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        switch (value.at(++i).unicode()) {
        case 's':
            out += u' ';
            break;
        case 'n':
            out += u'\n';
            break;
        case 't':
            out += u'\t';
            break;
        case 'r':
            out += u'\r';
            break;
        // Covers the escaped backslash and unknown escapes alike: the backslash goes and the
        // character stays, so \; gives a plain semicolon.
        default:
            out += value.at(i);
            break;
        }
    }
    return out;
}

QHash<QString, QString> entryGroup(const QByteArray& bytes)
{
    QHash<QString, QString> keys;
    bool inGroup = false;
    for (const QByteArray& raw : bytes.split('\n')) {
        // Trimming also removes the carriage return of files with CRLF line ends.
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // The next header of any kind ends the search, so later groups are not parsed.
            if (inGroup)
                break;
            inGroup = line == kGroup;
            continue;
        }
        // Only the first equals sign separates: "Exec=env A=1 foo" has the value "env A=1 foo".
        // Lines with no sign or no key before it are skipped.
        const qsizetype equals = line.indexOf(u'=');
        if (!inGroup || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (!keys.contains(key))
            keys.insert(key, line.mid(equals + 1).trimmed());
    }
    // An entry with no keys at all cannot be told from a file that is not one.
    return keys;
}

QString localized(
    const QHash<QString, QString>& keys, const QString& key, const QStringList& localeKeys)
{
    for (const QString& locale : localeKeys) {
        const auto value = keys.constFind(key + u'[' + locale + u']');
        // An empty translation counts as missing, so a less specific locale or the plain key can
        // still supply the text.
        if (value != keys.constEnd() && !value->isEmpty())
            return unescaped(*value);
    }
    return unescaped(keys.value(key));
}

// A theme name is given without its file suffix; old entries still write one.
QString iconName(const QString& icon)
{
    // An absolute path names a real file and needs its suffix.
    if (QDir::isAbsolutePath(icon))
        return icon;
    for (const char* suffix : { ".png", ".xpm", ".svg" }) {
        // All three suffixes are four characters long: "foo.png" becomes "foo", while a name such
        // as "org.foo.App" stays whole.
        if (icon.endsWith(QLatin1String(suffix)))
            return icon.chopped(4);
    }
    return icon;
}

} // namespace

std::optional<DesktopEntry> DesktopEntryReader::read(
    const QString& path, const QStringList& localeKeys)
{
    const StoredFileReader::Result file = StoredFileReader::read(path, kEntryCap);
    if (file.state != StoredFileReader::State::Read)
        return std::nullopt;
    const QHash<QString, QString> keys = entryGroup(file.bytes);
    if (keys.isEmpty())
        return std::nullopt;
    // Only the exact text "true" counts; a missing key, "True" or "1" is false.
    const auto isTrue = [&keys](const char* key) {
        return keys.value(QLatin1String(key)) == QLatin1String("true");
    };
    DesktopEntry entry;
    entry.path = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    entry.type = keys.value(QStringLiteral("Type"));
    entry.name = localized(keys, QStringLiteral("Name"), localeKeys);
    entry.iconName = iconName(localized(keys, QStringLiteral("Icon"), localeKeys));
    // The first of two layers of escaping. File text "a\\$b" in quotes becomes "a\$b" here, and
    // arguments() later makes it a$b.
    entry.exec = unescaped(keys.value(QStringLiteral("Exec")));
    entry.tryExec = unescaped(keys.value(QStringLiteral("TryExec")));
    entry.startupWmClass = unescaped(keys.value(QStringLiteral("StartupWMClass")));
    entry.hidden = isTrue("Hidden");
    entry.noDisplay = isTrue("NoDisplay");
    return entry;
}

QStringList DesktopEntryReader::localeKeys(const QString& locale)
{
    // lang_COUNTRY.ENCODING@MODIFIER; the encoding takes no part in the match.
    QString rest = locale;
    QString modifier;
    // The modifier stands last and must be cut first, or dropping the encoding would take it
    // along. "sr_YU.UTF-8@Latn" leaves "Latn", then "YU", and finally "sr".
    if (const qsizetype at = rest.indexOf(u'@'); at >= 0) {
        modifier = rest.mid(at + 1);
        rest.truncate(at);
    }
    if (const qsizetype dot = rest.indexOf(u'.'); dot >= 0)
        rest.truncate(dot);
    QString country;
    if (const qsizetype underscore = rest.indexOf(u'_'); underscore >= 0) {
        country = rest.mid(underscore + 1);
        rest.truncate(underscore);
    }
    const QString& lang = rest;
    // Tested after the encoding is gone, so "C.UTF-8" gives no keys either.
    if (lang.isEmpty() || lang == QLatin1String("C") || lang == QLatin1String("POSIX"))
        return {};
    QStringList result;
    if (!country.isEmpty() && !modifier.isEmpty())
        result << lang + u'_' + country + u'@' + modifier;
    if (!country.isEmpty())
        result << lang + u'_' + country;
    if (!modifier.isEmpty())
        result << lang + u'@' + modifier;
    result << lang;
    return result;
}

QString DesktopEntryReader::messagesLocale()
{
    // In order of precedence; a variable set to nothing counts as unset.
    for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value;
    }
    return QStringLiteral("C");
}

QStringList DesktopEntryReader::arguments(const QString& exec)
{
    QStringList result;
    QString current;
    // Tells an empty quoted argument from no argument: foo "" gives two words, while repeated
    // blanks add none.
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted) {
            if (c == u'"') {
                // Inside quotes a backslash escapes only a quote, backtick, dollar sign or
                // backslash; before other characters it stays in the text.
                quoted = false;
            } else if (c == u'\\' && i + 1 < exec.size()
                && QStringView(u"\"`$\\").contains(exec.at(i + 1))) {
                current += exec.at(++i);
            } else {
                current += c;
            }
            continue;
        }
        if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inArgument)
                result << current;
            current.clear();
            inArgument = false;
            continue;
        }
        inArgument = true;
        // Quotes may open in the middle of a word, so a"b c"d is the single argument ab cd.
        if (c == u'"')
            quoted = true;
        else if (c == u'\\' && i + 1 < exec.size())
            current += exec.at(++i);
        else
            current += c;
    }
    // The last word has no blank after it to end it; one with an unclosed quote is also taken
    // here.
    if (inArgument)
        result << current;
    return result;
}

QString DesktopEntryReader::executableOf(const QString& exec)
{
    const QStringList words = arguments(exec);
    qsizetype i = 0;
    const bool throughEnv = !words.isEmpty() && QFileInfo(words.first()).fileName() == u"env";
    if (throughEnv)
        ++i;
    // Assignments before the program, and env's own options with their values.
    while (i < words.size()) {
        const QString& word = words.at(i);
        // These options have their value in the next word: in "env -u FOO bar" the index goes from
        // 1 to 3 and finds bar. It may pass the end, which the final bounds check covers.
        if (throughEnv && QStringList { "-u", "--unset", "-C", "--chdir" }.contains(word))
            i += 2;
        else if (word.contains(u'=') || (throughEnv && word.startsWith(u'-')))
            ++i;
        else
            break;
    }
    // Empty when no program follows, as with an empty Exec or a bare "env".
    return i < words.size() ? QFileInfo(words.at(i)).fileName() : QString();
}
