#include "FakePlatform.h"
#include "editors/DroppedImage.h"
#include "editors/EditorRunners.h"
#include "editors/LinkEditorViewController.h"
#include "editors/ScriptColoring.h"
#include "editors/ScriptHighlighter.h"
#include "editors/ScriptTextEdit.h"
#include "editors/ShellScriptEditorViewController.h"
#include "items/ImageStore.h"
#include "items/ItemEditors.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QImageWriter>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QUrl>

#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a finish handler received in one call. Tests keep a list of these to count the calls, or an
// optional to see that there was one.
struct Finished
{
    QString text;
    QImage image;
};

// The size of 8 by 8 matters: droppedImageFiles() expects it back from the bitmap formats.
QImage redSquare()
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
}

// A drop on an editor's image well, as the window system would deliver it.
void dropOn(QWidget* editor, QMimeData* mime)
{
    QWidget* well = editor->findChild<QWidget*>(QStringLiteral("imageView"));
    // A failed check leaves only this helper, and the calling test runs on with nothing dropped.
    QVERIFY(well);
    const QPoint centre = well->rect().center();
    // The enter event has to come first, because Qt passes the drop to the widget that accepted
    // the enter. Both events are handled before sendEvent() returns, so the caller can check the
    // editor at once and then delete the data, which stays its own.
    QDragEnterEvent enter(centre, Qt::CopyAction, mime, Qt::LeftButton, {});
    QApplication::sendEvent(well, &enter);
    QDropEvent drop(centre, Qt::CopyAction, mime, Qt::LeftButton, {});
    QApplication::sendEvent(well, &drop);
}

// Carries just the file's address, as a file manager does, so the editor has to read the file
// itself. The caller deletes the result.
QMimeData* fileDrop(const QString& path)
{
    auto* mime = new QMimeData;
    mime->setUrls({ QUrl::fromLocalFile(path) });
    return mime;
}

} // namespace

class tst_Editors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linkEditorFinishes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("dropImage");
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("expectedText");
        QTest::addColumn<bool>("expectImage");
        QTest::newRow("save keeps the stored image")
            << "https://example.org/b" << false << true << "https://example.org/b" << false;
        QTest::newRow("save with a dropped image")
            << "https://example.org/b" << true << true << "https://example.org/b" << true;
        QTest::newRow("discard drops the dropped image")
            << "https://example.org/b" << true << false << "https://qt.io" << false;
        QTest::newRow("an empty address is saved as it is") << "" << false << true << "" << false;
        QTest::newRow("what is stored is what was checked: no blanks round it")
            << " mailto:a@b.org \t" << false << true << "mailto:a@b.org" << false;
        QTest::newRow("only blanks are an empty address") << "  " << false << true << "" << false;
    }

    void linkEditorFinishes()
    {
        QFETCH(QString, typed);
        QFETCH(bool, dropImage);
        QFETCH(bool, save);
        QFETCH(QString, expectedText);
        QFETCH(bool, expectImage);

        LinkEditorViewController editor("https://qt.io", QImage());
        QCOMPARE(editor.urlText(), "https://qt.io");
        QList<Finished> finished;
        editor.setFinishHandler([&](const QString& text, const QImage& image) {
            finished.append({ text, image });
        });
        editor.setUrlText(typed);
        if (dropImage) {
            auto* mime = new QMimeData;
            mime->setImageData(redSquare());
            dropOn(&editor, mime);
            delete mime;
            QVERIFY(editor.imageChanged());
        }
        save ? editor.saveClicked() : editor.discardClicked();
        save ? editor.saveClicked() : editor.discardClicked(); // told once only
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0].text, expectedText);
        QCOMPARE(!finished[0].image.isNull(), expectImage);
    }

    // Two groups of addresses are refused: the javascript and data schemes, the first in mixed
    // case as well, and text that has no scheme at all.
    void linkEditorRefusesUnsafeAndRelativeAddresses_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("javascript") << "javascript:alert(1)";
        QTest::newRow("javascript, upper case") << "JavaScript:alert(1)";
        QTest::newRow("data") << "data:text/html,<b>x</b>";
        QTest::newRow("relative") << "example.org/page";
        QTest::newRow("path only") << "/home/user";
    }

    void linkEditorRefusesUnsafeAndRelativeAddresses()
    {
        QFETCH(QString, typed);
        LinkEditorViewController editor("https://qt.io", QImage());
        int finished = 0;
        editor.setFinishHandler([&](const QString&, const QImage&) { ++finished; });
        editor.setUrlText(typed);
        editor.saveClicked();
        QCOMPARE(finished, 0);
        QVERIFY(!editor.message().isEmpty());
        // The old address is still there to go back to.
        editor.discardClicked();
        QCOMPARE(finished, 1);
    }

    void quittingSavesWhatTheEditorHolds_data()
    {
        QTest::addColumn<bool>("script");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expectedText");
        QTest::newRow("link") << false << "https://example.org/b"
                              << "https://example.org/b";
        // On quitting there is no chance to correct the address, so the handler still gets a call,
        // but with the stored address in place of the refused one.
        QTest::newRow("link that cannot be saved keeps the old address")
            << false << "javascript:alert(1)"
            << "https://qt.io";
        // Accented letters and the final newline must come back unchanged.
        QTest::newRow("script") << true << QString::fromUtf8("echo 'd\xc3\xa9j\xc3\xa0'\n")
                                << QString::fromUtf8("echo 'd\xc3\xa9j\xc3\xa0'\n");
    }

    void quittingSavesWhatTheEditorHolds()
    {
        QFETCH(bool, script);
        QFETCH(QString, typed);
        QFETCH(QString, expectedText);
        QList<Finished> finished;
        const auto handler = [&](const QString& text, const QImage& image) {
            finished.append({ text, image });
        };
        if (script) {
            ShellScriptEditorViewController editor("echo hi", "Script - x", QImage());
            editor.setFinishHandler(handler);
            editor.findChild<QPlainTextEdit*>(QStringLiteral("textView"))->setPlainText(typed);
            editor.saveBeforeQuit();
            editor.saveBeforeQuit();
        } else {
            LinkEditorViewController editor("https://qt.io", QImage());
            editor.setFinishHandler(handler);
            editor.setUrlText(typed);
            editor.saveBeforeQuit();
            editor.saveBeforeQuit();
        }
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0].text, expectedText);
        QVERIFY(finished[0].image.isNull());
    }

    void withoutHandlerNothingHappens()
    {
        LinkEditorViewController link("https://qt.io", QImage());
        link.saveClicked();
        link.discardClicked();
        ShellScriptEditorViewController script("echo hi", "Script - x", QImage());
        script.saveClicked();
        script.discardClicked();
    }

    void closingWithChangesAsks_data()
    {
        QTest::addColumn<bool>("script");
        QTest::addColumn<QString>("typed"); // empty: left as opened
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("finishedWith"); // empty: still open
        using Choice = ItemEditorViewController::CloseChoice;
        QTest::newRow("link as stored")
            << false << "" << int(Choice::Save) << false << "https://qt.io";
        QTest::newRow("link with blanks only round it")
            << false << " https://qt.io " << int(Choice::Save) << false << "https://qt.io";
        QTest::newRow("link changed, saved")
            << false << "https://a.org/" << int(Choice::Save) << true << "https://a.org/";
        QTest::newRow("link changed, discarded")
            << false << "https://a.org/" << int(Choice::Discard) << true << "https://qt.io";
        QTest::newRow("link changed, cancelled")
            << false << "https://a.org/" << int(Choice::Cancel) << true << "";
        QTest::newRow("script as stored") << true << "" << int(Choice::Save) << false << "echo hi";
        QTest::newRow("script changed, saved")
            << true << "echo bye" << int(Choice::Save) << true << "echo bye";
        QTest::newRow("script changed, cancelled")
            << true << "echo bye" << int(Choice::Cancel) << true << "";
    }

    void closingWithChangesAsks()
    {
        QFETCH(bool, script);
        QFETCH(QString, typed);
        QFETCH(int, choice);
        QFETCH(bool, asked);
        QFETCH(QString, finishedWith);
        int questions = 0;
        ItemEditorViewController::setCloseQuestion([&](QWidget*) {
            ++questions;
            return ItemEditorViewController::CloseChoice(choice);
        });
        std::unique_ptr<ItemEditorViewController> editor;
        if (script) {
            auto* scriptEditor
                = new ShellScriptEditorViewController("echo hi", "Script - x", QImage());
            if (!typed.isEmpty())
                scriptEditor->findChild<QPlainTextEdit*>(QStringLiteral("textView"))
                    ->setPlainText(typed);
            editor.reset(scriptEditor);
        } else {
            auto* linkEditor = new LinkEditorViewController("https://qt.io", QImage());
            if (!typed.isEmpty())
                linkEditor->setUrlText(typed);
            editor.reset(linkEditor);
        }
        QStringList finished;
        editor->setFinishHandler(
            [&](const QString& text, const QImage&) { finished.append(text); });
        editor->closeRequested();
        ItemEditorViewController::setCloseQuestion(nullptr);
        QCOMPARE(questions, asked ? 1 : 0);
        QCOMPARE(finished, finishedWith.isEmpty() ? QStringList() : QStringList { finishedWith });
    }

    void scriptEditorFinishes_data()
    {
        QTest::addColumn<bool>("dropImage");
        QTest::addColumn<bool>("save");
        QTest::newRow("save") << false << true;
        QTest::newRow("save with image") << true << true;
        // The image is dropped in this row too, so the discard has something to throw away besides
        // the text.
        QTest::newRow("discard") << true << false;
    }

    void scriptEditorFinishes()
    {
        QFETCH(bool, dropImage);
        QFETCH(bool, save);
        const QString base = QString::fromUtf8("echo 'caf\xc3\xa9'\xc2\xa0# no-break space\n");
        ShellScriptEditorViewController editor(base, "Script - Greeting", redSquare());
        QCOMPARE(editor.titleText(), "Script - Greeting");
        QCOMPARE(editor.scriptText(), base);
        QVERIFY(!editor.hasUnsavedChanges());
        QList<Finished> finished;
        editor.setFinishHandler([&](const QString& text, const QImage& image) {
            finished.append({ text, image });
        });
        auto* text = editor.findChild<QPlainTextEdit*>(QStringLiteral("textView"));
        text->moveCursor(QTextCursor::End);
        text->insertPlainText("notify-send hi\n");
        QVERIFY(editor.hasUnsavedChanges());
        if (dropImage) {
            auto* mime = new QMimeData;
            mime->setImageData(redSquare());
            dropOn(&editor, mime);
            delete mime;
        }
        save ? editor.saveClicked() : editor.discardClicked();
        editor.saveClicked();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0].text, save ? base + "notify-send hi\n" : base);
        QCOMPARE(!finished[0].image.isNull(), save && dropImage);
    }

    void pastedNulCharactersAreDropped()
    {
        ShellScriptEditorViewController editor("", "Script - x", QImage());
        auto* text = editor.findChild<QPlainTextEdit*>(QStringLiteral("textView"));
        // Invalid UTF-8 arrives as replacement characters; NUL would be stored as it is.
        QGuiApplication::clipboard()->setText(
            QString::fromUtf8("a\0b\xff", 4) + QStringLiteral("c"));
        text->paste();
        QCOMPARE(editor.scriptText(),
            QString::fromUtf8("ab\xef\xbf\xbd"
                              "c"));
    }

    // Colouring works in two steps: a few lines at once and the rest later from the event loop. A
    // lone quote near the top changes the meaning of everything below it, so both steps have to
    // carry the change, and its removal, down to the last line.
    void aTypedQuoteRecoloursTheRestOfTheScript()
    {
        QStringList lines;
        for (int i = 0; i < 5000; ++i)
            lines.append(QStringLiteral("if x; then echo %1; fi").arg(i));
        auto* coloured = new ScriptTextEdit;
        coloured->setPlainText(lines.join(u'\n'));
        // The highlighter's colours are in the block's layout, not in the document's own character
        // formats, so they are looked up there. A column that no range covers counts as black.
        auto colourAt = [&](int line, int column) {
            const QTextBlock block = coloured->document()->findBlockByNumber(line);
            for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
                if (column >= range.start && column < range.start + range.length)
                    return range.format.foreground().color();
            }
            return QColor(Qt::black);
        };
        const QColor purple = ScriptColoring::color(ScriptColoring::Kind::Reserved);
        const QColor blue = ScriptColoring::color(ScriptColoring::Kind::Quoted);
        // Lets the event loop run until the first colouring is complete; before that the last line
        // might have no colour yet.
        QTRY_VERIFY(!coloured->highlighter()->isPending());
        QCOMPARE(colourAt(4999, 0), purple);

        // Block numbers start at 0, and the quote goes in at the start of block 10.
        QTextCursor cursor(coloured->document()->findBlockByNumber(10));
        cursor.insertText("'");
        // What is on screen at once, the rest soon after.
        QCOMPARE(colourAt(11, 0), blue);
        QCOMPARE(colourAt(10 + ScriptHighlighter::kSyncLines - 1, 0), blue);
        QCOMPARE(colourAt(10 + ScriptHighlighter::kSyncLines, 0), purple); // not yet
        QVERIFY(coloured->highlighter()->isPending());
        QTRY_VERIFY(!coloured->highlighter()->isPending());
        QCOMPARE(colourAt(4999, 0), blue);

        // The cursor stands right behind the quote, so this removes it. The lines below then have
        // to turn purple again in the same two steps.
        cursor.deletePreviousChar();
        QCOMPARE(colourAt(11, 0), purple);
        QTRY_VERIFY(!coloured->highlighter()->isPending());
        QCOMPARE(colourAt(4999, 0), purple);
        delete coloured;
    }

    void droppedImageFiles_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("png") << QByteArray("png");
        QTest::newRow("jpeg") << QByteArray("jpeg");
        // The value serves both as file suffix and as format name for QImageWriter, hence the
        // short form.
        QTest::newRow("tiff") << QByteArray("tif");
        QTest::newRow("svg") << QByteArray("svg");
    }

    void droppedImageFiles()
    {
        QFETCH(QByteArray, format);
        QTemporaryDir dir;
        const QString path = dir.filePath("picture." + QString::fromLatin1(format));
        // Qt reads SVG through its image plugin but QImageWriter cannot write it, so this file is
        // written by hand. It is 16 pixels wide and high, against 8 for the others.
        if (format == "svg") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                       "<rect width='16' height='16' fill='red'/></svg>");
        } else {
            QImageWriter writer(path, format);
            // A format that this Qt installation cannot write fails here with the writer's own
            // message, so it is not mistaken for a refusal by DroppedImage.
            QVERIFY2(writer.write(redSquare()), qPrintable(writer.errorString()));
        }
        const DroppedImage::Result result = DroppedImage::readFile(path);
        QVERIFY2(!result.image.isNull(), qPrintable(result.refusal));
        QCOMPARE(result.image.size(), QSize(format == "svg" ? 16 : 8, format == "svg" ? 16 : 8));
    }

    void aFlatColourPaletteImageKeepsItsColourInTheStore()
    {
        // What image tools write for a flat colour: one bit per pixel, a one-colour palette.
        QImage mono(16, 16, QImage::Format_Mono);
        // One bit per pixel gives the indexes 0 and 1, and both stand for the same red. The colour
        // is therefore in the palette alone.
        mono.setColorTable({ qRgb(255, 0, 0), qRgb(255, 0, 0) });
        mono.fill(0);
        QTemporaryDir dir;
        const QString path = dir.filePath("red.png");
        QVERIFY(mono.save(path, "PNG"));
        const DroppedImage::Result dropped = DroppedImage::readFile(path);
        QVERIFY2(!dropped.image.isNull(), qPrintable(dropped.refusal));
        ImageStore store(dir.filePath("ImageStore"));
        store.storeImage(dropped.image, "1");
        // The picture has gone through the file, DroppedImage and the store. Had the palette been
        // lost on the way, index 0 would no longer mean red.
        QCOMPARE(store.imageForKey("1").pixelColor(8, 8), QColor(Qt::red));
    }

    // None of these may block or be read whole: each is refused at once with a reason.
    void refusedImageFiles_data()
    {
        // kind chooses what is created on disk, and reason is a piece of text that the refusal has
        // to contain.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("text named .png") << "text"
                                         << "not a PNG";
        QTest::newRow("200 MB, sparse") << "big"
                                        << "too large";
        QTest::newRow("FIFO") << "fifo"
                              << "Only image files";
        QTest::newRow("link to a FIFO") << "fifo link"
                                        << "Only image files";
        QTest::newRow("link to /dev/zero") << "zero link"
                                           << "Only image files";
        QTest::newRow("folder") << "folder"
                                << "Only image files";
        QTest::newRow("missing") << "missing"
                                 << "Only image files";
        QTest::newRow("small file, enormous picture") << "huge svg"
                                                      << "too large";
    }

    void refusedImageFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // The same name for each kind, so the .png ending can be neither the reason for a refusal
        // nor enough to be accepted.
        const QString path = dir.filePath("picture.png");
        const auto write = [&](const QByteArray& bytes) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        const QString fifo = dir.filePath("pipe");
        // The kind "missing" has no branch, so nothing exists at the path.
        if (kind == "text") {
            write("just words");
        } else if (kind == "big") {
            QFile big(path);
            QVERIFY(big.open(QIODevice::WriteOnly));
            // Sets the length without writing data, so the file reports 200 MB but needs hardly
            // any disk space where sparse files are supported.
            QVERIFY(big.resize(qint64(200) * 1024 * 1024));
        } else if (kind == "fifo" || kind == "fifo link") {
            // An ordinary open of a FIFO for reading waits for a writer, and none comes here, so a
            // reader that did this would hang the test. For "fifo link" the path is a link to the
            // pipe, so the check has to look at the link's target.
            QCOMPARE(mkfifo(QFile::encodeName(kind == "fifo" ? path : fifo).constData(), 0600), 0);
            if (kind == "fifo link")
                QVERIFY(QFile::link(fifo, path));
        } else if (kind == "zero link") {
            // This device reports a size of 0 but never ends, so a limit on the reported size
            // alone would let it through.
            QVERIFY(QFile::link("/dev/zero", path));
        } else if (kind == "folder") {
            QVERIFY(QDir(dir.path()).mkdir("picture.png"));
        } else if (kind == "huge svg") {
            // Less than a hundred bytes of file, but 100000 by 100000 pixels at four bytes each
            // would take 40 GB. The size of the picture needs a limit besides the size of the
            // file.
            write("<svg xmlns='http://www.w3.org/2000/svg' width='100000' height='100000'/>");
        }
        const DroppedImage::Result result = DroppedImage::readFile(path);
        QVERIFY(result.image.isNull());
        QVERIFY2(result.refusal.contains(reason), qPrintable(result.refusal));
    }

    // A BMP that Qt itself can write is still refused, as the format is not among the accepted
    // ones. The second block is one byte over the limit and no picture either, so getting "too
    // large" shows that the size is judged before the content.
    void refusedImageData()
    {
        QByteArray bmp;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        redSquare().save(&buffer, "BMP");
        QVERIFY(!DroppedImage::readData(bmp).refusal.isEmpty());
        QVERIFY(DroppedImage::readData(QByteArray(DroppedImage::kMaxBytes + 1, 'x'))
                    .refusal.contains("too large"));
    }

    void aRefusedDropLeavesTheImageAndSaysWhy()
    {
        QTemporaryDir dir;
        QFile text(dir.filePath("notes.txt"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("just words");
        // Writes out what QFile still holds in its buffer, so the drop finds the words and not an
        // empty file.
        text.close();
        // The editor starts with an image, so that the check below can tell an untouched picture
        // from a cleared one.
        LinkEditorViewController editor("https://qt.io", redSquare());
        QMimeData* mime = fileDrop(text.fileName());
        dropOn(&editor, mime);
        delete mime;
        QVERIFY(!editor.imageChanged());
        QCOMPARE(editor.shownImage(), redSquare());
        QVERIFY(!editor.message().isEmpty());
    }

    void aSheetClosedWithoutSavingDiscards()
    {
        EditorRunners::install();
        QWidget ring;
        ring.resize(400, 400);
        ring.show();
        std::optional<Finished> finished;
        ItemEditors::scriptEditorRunner()(&ring, "echo hi", "Script - Greeting", QImage(),
            [&](const QString& text, const QImage& image) {
                finished = Finished { text, image };
            });
        QWidget* sheet = nullptr;
        QTRY_VERIFY((sheet = QApplication::activeModalWidget()));
        QCOMPARE(sheet->size(), ShellScriptEditorViewController::kSheetSize);
        QCOMPARE(sheet->parentWidget(), &ring);
        QVERIFY(sheet->isModal());
        auto* text = sheet->findChild<QPlainTextEdit*>(QStringLiteral("textView"));
        text->insertPlainText("typed ");
        QVERIFY(sheet->close());
        QVERIFY(finished);
        QCOMPARE(finished->text, "echo hi");
        QTRY_VERIFY(!QApplication::activeModalWidget());
        ItemEditors::setLinkEditorRunner({});
        ItemEditors::setScriptEditorRunner({});
    }

    // Quitting differs from closing the sheet: the typed text is saved. That has to happen before
    // the windows are closed, or the close would discard it first.
    void quittingWithASheetOpenSavesBeforeTheWindowsClose()
    {
        EditorRunners::install();
        QWidget ring;
        ring.resize(400, 400);
        ring.show();
        QList<Finished> finished;
        ItemEditors::scriptEditorRunner()(&ring, "echo hi", "Script - Greeting", QImage(),
            [&](const QString& text, const QImage& image) {
                finished.append({ text, image });
            });
        QWidget* sheet = nullptr;
        QTRY_VERIFY((sheet = QApplication::activeModalWidget()));
        auto* text = sheet->findChild<QPlainTextEdit*>(QStringLiteral("textView"));
        text->moveCursor(QTextCursor::End);
        text->insertPlainText("\nnotify-send caf\u00e9");
        // What quit() sends first; the application then closes its windows.
        QEvent quit(QEvent::Quit);
        // The event is handled inside this call, so the sheet is already hidden and the handler
        // told when the checks run.
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        QVERIFY(!sheet->isVisible());
        // Exactly one call: closing the sheet after the save must not report a discard as well.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0].text, QString::fromUtf8("echo hi\nnotify-send caf\u00e9"));
        ItemEditors::setLinkEditorRunner({});
        ItemEditors::setScriptEditorRunner({});
    }

    void sheetSavesAndCloses()
    {
        EditorRunners::install();
        std::optional<Finished> finished;
        // Opened without a parent window, so the sheet must not depend on having one.
        ItemEditors::linkEditorRunner()(
            nullptr, "https://qt.io", QImage(), [&](const QString& text, const QImage& image) {
                finished = Finished { text, image };
            });
        QWidget* sheet = nullptr;
        QTRY_VERIFY((sheet = QApplication::activeModalWidget()));
        QCOMPARE(sheet->size(), LinkEditorViewController::kSheetSize);
        // Becomes null by itself when the sheet is destroyed, which the plain pointer would not
        // show.
        QPointer<QWidget> alive(sheet);
        auto* field = sheet->findChild<QLineEdit*>(QStringLiteral("urlField"));
        field->setText("https://example.org");
        // Return in the address field has to save just as the button does, and the handler is told
        // before keyClick() returns.
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(finished);
        QCOMPARE(finished->text, "https://example.org");
        QTRY_VERIFY(!alive); // the sheet and its controller go away once closed
        ItemEditors::setLinkEditorRunner({});
        ItemEditors::setScriptEditorRunner({});
    }

private:
    // Made once with the test object, so it is there before the first editor and stays until the
    // run ends.
    FakePlatform m_platform;
};

// Widgets need a QApplication, which the main() from this macro makes before the test object.
QTEST_MAIN(tst_Editors)
#include "tst_editors.moc"
