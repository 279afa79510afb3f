#pragma once

#include <QObject>
#include <QPointer>

class QTextBlock;
class QTextDocument;
class QTimer;

// Applies ScriptColoring to a text document as it is edited. An edit recolours the lines it
// touched at once; when that changes whether a string is open after them (a quote typed), the
// following lines change colour too: the next kSyncLines of them are recoloured at once, so
// what is on screen is right, and the rest in steps of kStepLines between events, so typing
// stays quick in a long script. Each line keeps the open-string state it hands on.
class ScriptHighlighter : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSyncLines = 200;
    static constexpr int kStepLines = 2000;

    explicit ScriptHighlighter(QTextDocument* document);

    // Recolours the whole text, the first kSyncLines at once.
    void rehighlight();
    bool isPending() const;

private:
    void contentsChanged(int position, int removed, int added);
    // Colours from `block` on, at least through block number `last`, then on while the
    // handed-on state changes, at most `limit` blocks. Answers the block where it stopped
    // with work left, or an invalid block when it is done.
    QTextBlock colourFrom(QTextBlock block, int last, int limit);
    void schedule(int from, int until);
    void continuePending();

    QPointer<QTextDocument> m_document;
    QTimer* m_step = nullptr;
    // Lines still to colour: from m_pendingBlock, at least through m_pendingUntil.
    int m_pendingBlock = -1;
    int m_pendingUntil = -1;
    int m_blockCount = 0;
    bool m_applying = false;
};
