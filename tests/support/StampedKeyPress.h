#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

// A key press as the X server delivers one: stamped with the server's time in milliseconds.
// QTest's presses carry no stamp.
inline void sendStampedKeyPress(QWidget* widget, Qt::Key key, quint64 stamp)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    press.setTimestamp(stamp);
    QApplication::sendEvent(widget, &press);
}
