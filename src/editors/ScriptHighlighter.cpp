#include "editors/ScriptHighlighter.h"

#include "editors/ScriptColoring.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

namespace {

// A block's state is the quote of the string open after it, 0 for none.
char16_t openQuoteBefore(const QTextBlock& block)
{
    const QTextBlock previous = block.previous();
    return previous.isValid() && previous.userState() > 0 ? char16_t(previous.userState()) : 0;
}

QList<QTextLayout::FormatRange> formatsFor(const ScriptColoring::Line& line)
{
    QList<QTextLayout::FormatRange> formats;
    formats.reserve(line.ranges.size());
    for (const ScriptColoring::Range& range : line.ranges) {
        QTextLayout::FormatRange format;
        format.start = int(range.start);
        format.length = int(range.length);
        format.format.setForeground(ScriptColoring::color(range.kind));
        formats.append(format);
    }
    return formats;
}

} // namespace

ScriptHighlighter::ScriptHighlighter(QTextDocument* document)
    : QObject(document)
    , m_document(document)
    , m_step(new QTimer(this))
{
    m_step->setSingleShot(true);
    m_step->setInterval(0);
    // Single shot: schedule starts it again for each further step, so it rests when nothing is
    // pending.
    connect(m_step, &QTimer::timeout, this, &ScriptHighlighter::continuePending);
    connect(document, &QTextDocument::contentsChange, this, &ScriptHighlighter::contentsChanged);
    rehighlight();
}

void ScriptHighlighter::rehighlight()
{
    if (!m_document)
        return;
    m_blockCount = m_document->blockCount();
    // Joins the whole document to whatever is pending, then runs the first step directly instead
    // of waiting for the timer.
    schedule(0, m_blockCount - 1);
    continuePending();
}

bool ScriptHighlighter::isPending() const
{
    return m_pendingBlock >= 0;
}

void ScriptHighlighter::contentsChanged(int position, int removed, int added)
{
    Q_UNUSED(removed)
    if (m_applying || !m_document)
        return;
    // Negative when lines were removed: a pending end of 500 becomes 497 after three lines go.
    const int addedLines = m_document->blockCount() - m_blockCount;
    m_blockCount = m_document->blockCount();
    const QTextBlock first = m_document->findBlock(position);
    QTextBlock last = m_document->findBlock(position + added);
    // The reported end of a change can lie past the last block, where findBlock finds nothing.
    if (!last.isValid())
        last = m_document->lastBlock();
    if (m_pendingBlock >= 0) {
        // Numbers after the edit moved; start no later than the edit, so nothing is skipped.
        m_pendingBlock = qMin(m_pendingBlock, first.blockNumber());
        m_pendingUntil = qMax(m_pendingUntil + addedLines, last.blockNumber());
    }
    const QTextBlock stopped = colourFrom(first, last.blockNumber(), kSyncLines);
    if (stopped.isValid())
        schedule(stopped.blockNumber(), last.blockNumber());
}

QTextBlock ScriptHighlighter::colourFrom(QTextBlock block, int last, int limit)
{
    m_applying = true;
    int coloured = 0;
    while (block.isValid()) {
        const int before = block.userState();
        const ScriptColoring::Line line
            = ScriptColoring::colorLine(block.text(), openQuoteBefore(block));
        block.layout()->setFormats(formatsFor(line));
        const int after = line.openQuoteAtEnd;
        block.setUserState(after);
        m_document->markContentsDirty(block.position(), block.length());
        block = block.next();
        ++coloured;
        if (!block.isValid())
            break;
        if (block.blockNumber() > last && before == after) {
            block = QTextBlock();
            break;
        }
        if (coloured >= limit)
            break;
    }
    m_applying = false;
    return block;
}

void ScriptHighlighter::schedule(int from, int until)
{
    if (m_pendingBlock < 0) {
        m_pendingBlock = from;
        m_pendingUntil = until;
    } else {
        // Widens the range to cover both requests: 50 to 80 joined with 20 to 60 gives 20 to 80.
        m_pendingBlock = qMin(m_pendingBlock, from);
        m_pendingUntil = qMax(m_pendingUntil, until);
    }
    m_step->start();
}

void ScriptHighlighter::continuePending()
{
    if (m_pendingBlock < 0 || !m_document)
        return;
    const QTextBlock from = m_document->findBlockByNumber(m_pendingBlock);
    const int until = m_pendingUntil;
    // Cleared before colouring, or the qMin in schedule would hold the start at the old block and
    // the range would never advance.
    m_pendingBlock = -1;
    m_pendingUntil = -1;
    const QTextBlock stopped = colourFrom(from, until, kStepLines);
    if (stopped.isValid())
        schedule(stopped.blockNumber(), until);
}
