#pragma once

#include <QColor>
#include <QUrl>
#include <QWidget>

#include <memory>

class DirectoryListing;
class DirectoryModel;
class DirectorySource;
class DirectoryViewControllerDelegate;
struct DirectoryEntry;

namespace Ui {
class DirectoryViewController;
}

// The folder browser: a grid of a folder's entries (icons and names, 100 × 100 cells), a
// title, and a back button that steps up towards the folder it was opened on (a cross there,
// which closes it). Clicking a plain folder enters it; clicking a file, an application or a
// package opens it and finishes. The folder is listed off the main thread (see
// DirectoryListing): the browser shows at once with a busy indicator, and a folder that
// cannot be read says why.
class DirectoryViewController : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize kCellSize { 100, 100 };
    static constexpr QSize kSmallSize { 300, 300 };
    static constexpr QSize kLargeSize { 400, 400 };
    static constexpr int kSmallCount = 9;

    explicit DirectoryViewController(const QUrl& url, QWidget* parent = nullptr);
    // The same over another source of entries.
    DirectoryViewController(
        const QUrl& url, std::shared_ptr<const DirectorySource> source, QWidget* parent = nullptr);
    ~DirectoryViewController() override;

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    DirectoryViewControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(DirectoryViewControllerDelegate* delegate) { m_delegate = delegate; }
    QUrl rootUrl() const { return m_rootUrl; }
    QString currentPath() const { return m_currentPath; }

    void reloadData();
    void backClicked();
    // A click on an entry; none after an entry's menu command, which finishes the browser.
    void collectionViewItemClick(const DirectoryEntry* entry);

    bool isAtRoot() const;
    bool isBusy() const;
    QString title() const;
    QString message() const;
    const DirectoryModel* model() const { return m_model; }
    QWidget* collectionView() const;

Q_SIGNALS:
    // Every listing step has arrived (for tests and benchmarks).
    void listingFinished();

private:
    void entriesArrived();
    void listingDone(const QString& error);
    void requestSize();
    void showEntryMenu(const QPoint& position);

    QColor m_backgroundColor;
    DirectoryViewControllerDelegate* m_delegate = nullptr;
    QUrl m_rootUrl;
    QString m_currentPath;
    DirectoryModel* m_model = nullptr;
    DirectoryListing* m_listing = nullptr;
    std::unique_ptr<Ui::DirectoryViewController> m_ui;
};
