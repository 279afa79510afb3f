#pragma once

#include "preferences/InstalledApplications.h"

#include <QDialog>

#include <memory>

class QAbstractButton;
class QLineEdit;
class QListView;
class QSortFilterProxyModel;
class QStandardItemModel;

namespace Ui {
class ApplicationChooser;
}

// Chooses one of the installed applications by name, with a search field that narrows the
// list as the user types; "Other…" hands over to a file dialog for anything not listed.
class ApplicationChooser : public QDialog
{
    Q_OBJECT
public:
    enum class Outcome { Cancelled, Application, Other };

    ApplicationChooser(const QList<InstalledApplication>& applications, QWidget* parent = nullptr);
    ~ApplicationChooser() override;

    void setMessage(const QString& message);
    void setPrompt(const QString& prompt);

    Outcome outcome() const { return m_outcome; }
    // The chosen application's desktop entry; empty unless the outcome is Application.
    QString chosenPath() const { return m_chosenPath; }

    QLineEdit* searchField() const;
    QListView* listView() const;
    QAbstractButton* chooseButton() const;
    QAbstractButton* otherButton() const;
    // The names the list shows now, in order.
    QStringList shownNames() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void searchChanged(const QString& text);
    void updateChooseButton();
    void choose();
    void chooseOther();

    std::unique_ptr<Ui::ApplicationChooser> m_ui;
    QStandardItemModel* m_applications = nullptr;
    QSortFilterProxyModel* m_shown = nullptr;
    Outcome m_outcome = Outcome::Cancelled;
    QString m_chosenPath;
};
