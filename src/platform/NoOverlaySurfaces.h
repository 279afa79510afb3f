#pragma once

#include "platform/OverlaySurfaces.h"

// Where the toolkit's windows can be above everything themselves, as on X11.
class NoOverlaySurfaces : public OverlaySurfaces
{
    Q_OBJECT
public:
    explicit NoOverlaySurfaces(QString reason, QObject* parent = nullptr)
        : OverlaySurfaces(parent)
        , m_reason(std::move(reason))
    { }

    bool isAvailable() const override { return false; }
    QString unavailableReason() const override { return m_reason; }
    void show(QWidget*) override { }
    void hide(QWidget*) override { }
    bool isShown(const QWidget*) const override { return false; }
    void setOpacity(QWidget*, double) override { }
    std::optional<QPoint> pointerLocation() const override { return std::nullopt; }

private:
    QString m_reason;
};
