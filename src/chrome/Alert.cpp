#include "chrome/Alert.h"

#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
const QString kCancelTitle = QStringLiteral("Cancel");
constexpr int kMinimumWidth = 260;
} // namespace

Alert::Alert(QWidget* anchor)
    // Left alone by the window manager like the ring it is shown for: a managed window would
    // be stacked below that one. Without a frame from the window manager it draws its own.
    : QDialog(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint)
    , m_anchor(anchor)
{
    setObjectName(QStringLiteral("orvexAlert"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setAutoFillBackground(true);
    outer->addWidget(frame);

    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->setSpacing(10);
    m_message = new QLabel(frame);
    QFont bold = m_message->font();
    bold.setBold(true);
    m_message->setFont(bold);
    m_message->setWordWrap(true);
    layout->addWidget(m_message);

    m_buttonRow = new QWidget(frame);
    auto* row = new QHBoxLayout(m_buttonRow);
    row->setContentsMargins(0, 4, 0, 0);
    // The stretch is item 0 of the row and pushes the buttons to the right; addButton() counts on
    // it when it inserts at index 1.
    row->addStretch(1);
    layout->addWidget(m_buttonRow);
    setMinimumWidth(kMinimumWidth);
}

Alert::~Alert() = default;

QString Alert::messageText() const
{
    return m_message->text();
}

void Alert::setMessageText(const QString& text)
{
    m_message->setText(text);
    setWindowTitle(text);
    setAccessibleName(text);
}

void Alert::setInformativeText(const QString& text)
{
    if (!m_informative) {
        m_informative = new QLabel(m_message->parentWidget());
        m_informative->setWordWrap(true);
        auto* layout = static_cast<QVBoxLayout*>(m_message->parentWidget()->layout());
        layout->insertWidget(layout->indexOf(m_message) + 1, m_informative);
    }
    m_informative->setText(text);
    setAccessibleDescription(text);
}

QPushButton* Alert::addButton(const QString& title)
{
    auto* button = new QPushButton(title, m_buttonRow);
    // Taken before the button joins the list, so the first gets 1000, the second 1001 and the
    // third 1002. reject() computes the same number from the list index, so the list must keep the
    // order of adding.
    const int response = kFirstButtonReturn + int(m_buttons.size());
    // The first button stands rightmost, each further one to the left of the last.
    static_cast<QHBoxLayout*>(m_buttonRow->layout())->insertWidget(1, button);
    if (m_buttons.isEmpty()) {
        button->setDefault(true);
        button->setAutoDefault(true);
    } else {
        // Buttons in a dialog are auto-default unless told otherwise, and one with the focus would
        // then take Return from the first.
        button->setAutoDefault(false);
    }
    connect(button, &QPushButton::clicked, this, [this, response] { done(response); });
    m_buttons.append(button);
    return button;
}

QLineEdit* Alert::addTextField(const QString& placeholder)
{
    if (!m_textField) {
        m_textField = new QLineEdit(m_message->parentWidget());
        m_textField->setMinimumSize(kTextFieldSize);
        // The field is read by the message, which asks for what it holds.
        m_message->setBuddy(m_textField);
        // Read after the message, before the buttons, as it stands.
        m_textField->stackUnder(m_buttonRow);
        auto* layout = static_cast<QVBoxLayout*>(m_message->parentWidget()->layout());
        layout->insertWidget(layout->indexOf(m_message) + 1, m_textField);
    }
    m_textField->setPlaceholderText(placeholder);
    m_textField->clear();
    return m_textField;
}

void Alert::prepareToShow()
{
    adjustSize();
    placeOnScreen();
    if (m_textField)
        m_textField->setFocus();
    else if (!m_buttons.isEmpty())
        m_buttons.first()->setFocus();
}

int Alert::runModal()
{
    prepareToShow();
    // Shown first so that the window exists when the keyboard is asked for.
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    return exec();
}

void Alert::presentModeless()
{
    // Shown when no ring is there to stand above: a window of its own that the window manager
    // stacks and gives the keyboard.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    prepareToShow();
    show();
    raise();
    activateWindow();
}

// Dismissal gives the same answer as a click on Cancel: with "OK" and "Cancel" added in that order
// it is 1001. The button is found by its exact visible text, so one with another title is not
// matched and the answer is -1.
void Alert::reject()
{
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons.at(i)->text() == kCancelTitle) {
            done(kFirstButtonReturn + int(i));
            return;
        }
    }
    done(kNoButtonReturn);
}

void Alert::placeOnScreen()
{
    // The anchor is a guarded pointer: if its widget is gone by now, the pointer's screen is used
    // as if no anchor had been given. screenAt() can find no screen, hence the fallback to the
    // primary one.
    QScreen* screen = m_anchor ? m_anchor->screen() : QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(screen->geometry().center());
    move(frame.topLeft());
}
