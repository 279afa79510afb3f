#pragma once

#include "platform/WindowMapping.h"

#include <QList>

class QWindow;

// Records which windows were put on and taken off the display.
class FakeWindowMapping : public WindowMapping
{
public:
    void map(QWindow* window) override { mapped.append(window); }
    void unmap(QWindow* window) override { unmapped.append(window); }
    void flush() override { ++flushes; }

    QList<QWindow*> mapped;
    QList<QWindow*> unmapped;
    int flushes = 0;
};
