#pragma once

#include <QDialog>

#include <memory>

class BlacklistTableModel;
class CloseButton;
class QAbstractButton;
class QTableView;

namespace Ui {
class BlacklistWindowController;
}

// The window that edits the blacklist: applications never shown among the ring's running
// applications. It runs modally until its close button is clicked; all its state is stored.
class BlacklistWindowController : public QDialog
{
    Q_OBJECT
public:
    explicit BlacklistWindowController(QWidget* parent = nullptr);
    ~BlacklistWindowController() override;

    // Centres the window on the screen and runs it until it is closed.
    int runModal();

    QTableView* tableView() const;
    QAbstractButton* addButton() const;
    QAbstractButton* removeButton() const;
    CloseButton* closeButton() const;
    BlacklistTableModel* model() const { return m_model; }

    // Adding offers the installed applications first; the open panel, for anything else
    // ("Other…"), offers folders, to be entered, and application-like files.
    static bool shouldEnablePath(const QString& path);
    // Where the open panel starts: the folder of the program's own desktop entry.
    static QString startingDirectory();

public Q_SLOTS:
    void addClicked();
    void removeClicked();
    void tableViewClicked();

private:
    void windowDidLoad();
    void add(const QString& path);

    std::unique_ptr<Ui::BlacklistWindowController> m_ui;
    BlacklistTableModel* m_model = nullptr;
};
