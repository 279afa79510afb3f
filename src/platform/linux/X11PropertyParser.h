#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QList>
#include <QString>

// Reads the values of window properties that other clients set, whatever they hold: the bytes
// of a property come from any program on the display, so every reader bounds itself by them.
// Values of format 32 arrive as native 32-bit words.
class X11PropertyParser
{
public:
    struct WmClass
    {
        QString resourceName;
        QString resourceClass;
    };

    // Windows, atoms or cardinals of a format-32 property; a trailing partial word is ignored.
    static QList<quint32> words(QByteArrayView value);
    // WM_CLASS: two NUL-terminated strings in the locale's encoding; missing parts are empty.
    static WmClass wmClass(QByteArrayView value);
    // _NET_WM_ICON: images of width, height and ARGB words one after another. Answers the
    // largest well-formed one (sides up to 1024), null when there is none.
    static QImage largestIcon(QByteArrayView value);
};
