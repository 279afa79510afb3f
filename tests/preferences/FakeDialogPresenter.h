#pragma once

#include "preferences/DialogPresenter.h"

#include <QList>

// Answers the preferences' dialogs for tests and records what was asked.
class FakeDialogPresenter : public DialogPresenter
{
public:
    FakeDialogPresenter() { setInstance(this); }
    ~FakeDialogPresenter() override { setInstance(nullptr); }

    void runAlert(const AlertRequest& alert, QWidget*) override { alerts.append(alert); }
    std::optional<QString> runOpenPanel(const OpenPanelRequest& panel, QWidget*) override
    {
        panels.append(panel);
        return openPanelAnswer;
    }
    void beep() override { ++beeps; }

    QList<AlertRequest> alerts;
    QList<OpenPanelRequest> panels;
    std::optional<QString> openPanelAnswer;
    int beeps = 0;
};
