#pragma once

#include "items/MenuItem.h"
#include "platform/RunningApplication.h"

// A running application that is not kept on the ring. Never stored.
class RunningAppMenuItem : public MenuItem
{
public:
    // Prepares the desaturated icon at once.
    explicit RunningAppMenuItem(const RunningApplication& application);

    RunningApplication app() const { return m_app; }
    bool renderColored() const { return m_renderColored; }
    // Prepares the icon again, in colour or desaturated.
    void setRenderColored(bool renderColored);
    void createImage();

    QString identity() const override;
    QString name() const override { return m_app.displayName(); }
    QImage image() override { return m_image; }
    void open() override;
    bool isRunning() const override { return true; }
    bool canOpenPath(const QString& path) const override;
    void openPath(const QString& path) override;
    bool canQuit() const override { return isRunning(); }
    void quit() override;
    bool offersRepresentsRunningApplication() const override { return true; }
    bool representsRunningApplication(const RunningApplication& application) const override;

private:
    bool m_renderColored = false;
    RunningApplication m_app;
    QImage m_image;
};
