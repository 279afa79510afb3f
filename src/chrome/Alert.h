#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

// A small modal alert: a message, an optional single-line text field and a row of buttons,
// the first one rightmost. The first button answers Return, a button titled "Cancel" answers
// Escape. It stands centred on the screen of the window it is shown for, and above that window
// even when the window manager leaves that one alone (the ring): the alert is such a window
// itself, mapped after it, and takes the keyboard when shown.
class Alert : public QDialog
{
    Q_OBJECT
public:
    // What runModal() answers: kFirstButtonReturn for the first button, one more for each
    // following one; kNoButtonReturn when the alert was dismissed without a Cancel button.
    static constexpr int kFirstButtonReturn = 1000;
    static constexpr int kNoButtonReturn = -1;
    static constexpr QSize kTextFieldSize { 200, 24 };

    // The alert is shown for anchor (centred on its screen, above it); none means the screen
    // under the pointer.
    explicit Alert(QWidget* anchor = nullptr);
    ~Alert() override;

    QString messageText() const;
    void setMessageText(const QString& text);
    // A line of plain text under the message, saying more.
    void setInformativeText(const QString& text);
    QPushButton* addButton(const QString& title);
    QList<QPushButton*> buttons() const { return m_buttons; }
    // Puts a text field below the message, starting empty.
    QLineEdit* addTextField(const QString& placeholder);
    QLineEdit* textField() const { return m_textField; }

    // Shows the alert modally and answers the chosen button's number.
    int runModal();
    // Shows the alert as a window of its own and answers at once; the alert deletes itself
    // when it closes.
    void presentModeless();

    void reject() override;

private:
    void placeOnScreen();
    void prepareToShow();

    QPointer<QWidget> m_anchor;
    QLabel* m_message = nullptr;
    QLabel* m_informative = nullptr;
    QLineEdit* m_textField = nullptr;
    QWidget* m_buttonRow = nullptr;
    QList<QPushButton*> m_buttons;
};
