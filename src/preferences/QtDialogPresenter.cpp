/*
 * Answers each request with a Qt dialog built on the stack, run modally and read before it is
 * destroyed. The open panel narrows its files through a proxy that puts each path to the request's
 * predicate. A cancelled panel returns no value, a cancelled chooser a default ApplicationChoice.
 */
#include "preferences/QtDialogPresenter.h"

#include "preferences/ApplicationChooser.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSortFilterProxyModel>

namespace {

// Hides what the panel's request does not offer; QFileSystemModel rows carry their path.
class OpenPanelFilter : public QSortFilterProxyModel
{
public:
    // The function must not be empty, as it is called unchecked for rows that have a path;
    // runOpenPanel() sees to that.
    explicit OpenPanelFilter(std::function<bool(const QString&)> shouldEnable)
        : m_shouldEnable(std::move(shouldEnable))
    { }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const QModelIndex index = sourceModel()->index(row, 0, parent);
        const QString path = index.data(QFileSystemModel::FilePathRole).toString();
        // Rejecting a folder would hide everything beneath it as well, so the predicate has to
        // accept folders on the way to a wanted file.
        return path.isEmpty() || m_shouldEnable(path);
    }

private:
    std::function<bool(const QString&)> m_shouldEnable;
};

} // namespace

void QtDialogPresenter::runAlert(const AlertRequest& alert, QWidget* parent)
{
    QMessageBox box(parent);
    box.setIcon(alert.style == AlertRequest::Style::Critical ? QMessageBox::Critical
                                                             : QMessageBox::Information);
    box.setWindowTitle(QStringLiteral("Orvex"));
    box.setText(alert.messageText);
    box.setInformativeText(alert.informativeText);
    box.setStandardButtons(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

std::optional<QString> QtDialogPresenter::runOpenPanel(
    const OpenPanelRequest& panel, QWidget* parent)
{
    QFileDialog dialog(parent, panel.title, panel.directory);
    // The non-native dialog, so that the filter can reach its model.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Turns off renaming, deleting and creating folders in the panel.
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setLabelText(QFileDialog::Accept, panel.prompt);
    // Adds the message as a new last row across all columns. The grid belongs to the non-native
    // dialog, so that option must already be set; with another layout the message is left out.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()); grid && !panel.message.isEmpty())
        grid->addWidget(new QLabel(panel.message, &dialog), grid->rowCount(), 0, 1, -1);
    dialog.setWindowModality(Qt::ApplicationModal);
    // The dialog becomes the proxy's parent and deletes it. Without a predicate the panel shows
    // its files unfiltered.
    if (panel.shouldEnable)
        dialog.setProxyModel(new OpenPanelFilter(panel.shouldEnable));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

ApplicationChoice QtDialogPresenter::runApplicationChooser(
    const ApplicationChooserRequest& request, QWidget* parent)
{
    ApplicationChooser chooser(InstalledApplications::list(), parent);
    chooser.setMessage(request.message);
    chooser.setPrompt(request.prompt);
    chooser.exec();
    // The outcome is read instead of the result of exec(), because choosing an application and
    // asking for another file both accept the dialog.
    switch (chooser.outcome()) {
    case ApplicationChooser::Outcome::Application:
        return { ApplicationChoice::Kind::Application, chooser.chosenPath() };
    case ApplicationChooser::Outcome::Other:
        return { ApplicationChoice::Kind::Other, {} };
    case ApplicationChooser::Outcome::Cancelled:
        break;
    }
    return {};
}

void QtDialogPresenter::beep()
{
    QApplication::beep();
}
