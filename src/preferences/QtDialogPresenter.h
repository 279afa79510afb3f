#pragma once

#include "preferences/DialogPresenter.h"

// Shows the preferences' alerts and open panels as Qt dialogs and beeps through the display.
class QtDialogPresenter : public DialogPresenter
{
public:
    void runAlert(const AlertRequest& alert, QWidget* parent) override;
    ApplicationChoice runApplicationChooser(
        const ApplicationChooserRequest& request, QWidget* parent) override;
    std::optional<QString> runOpenPanel(const OpenPanelRequest& panel, QWidget* parent) override;
    void beep() override;
};
