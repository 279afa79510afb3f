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
    ApplicationChoice runApplicationChooser(
        const ApplicationChooserRequest& request, QWidget*) override
    {
        choosers.append(request);
        return chooserAnswer;
    }
    void beep() override { ++beeps; }

    QList<AlertRequest> alerts;
    QList<OpenPanelRequest> panels;
    QList<ApplicationChooserRequest> choosers;
    // By default the chooser hands over to the open panel, as "Other…" does.
    ApplicationChoice chooserAnswer { ApplicationChoice::Kind::Other, {} };
    std::optional<QString> openPanelAnswer;
    int beeps = 0;
};
