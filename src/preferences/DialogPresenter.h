#pragma once

#include "platform/PlatformService.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// A modal alert of the preferences windows.
struct AlertRequest
{
    enum class Style { Informational, Critical };
    Style style = Style::Informational;
    QString messageText;
    QString informativeText;
};

// A modal open panel choosing one existing item.
struct OpenPanelRequest
{
    QString title;
    QString message;
    QString prompt;
    QString directory;
    // Which items the panel offers; folders answer true so that they can be entered.
    std::function<bool(const QString& path)> shouldEnable;
};

// A modal chooser of one installed application, with a way out to a file dialog.
struct ApplicationChooserRequest
{
    QString message;
    QString prompt;
};

struct ApplicationChoice
{
    enum class Kind { Cancelled, Application, Other };
    Kind kind = Kind::Cancelled;
    QString path; // the application's desktop entry, for Application
};

// Runs the alerts, open panels, application choosers and beeps of the preferences windows. The
// program installs one that shows real dialogs; tests install a presenter that answers them.
class DialogPresenter : public PlatformService<DialogPresenter>
{
public:
    virtual ~DialogPresenter() = default;

    virtual void runAlert(const AlertRequest& alert, QWidget* parent) = 0;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> runOpenPanel(const OpenPanelRequest& panel, QWidget* parent) = 0;
    virtual ApplicationChoice runApplicationChooser(
        const ApplicationChooserRequest& request, QWidget* parent)
        = 0;
    virtual void beep() = 0;
};
