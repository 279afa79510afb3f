#pragma once

#include <QWidget>

// A transient window beside an anchor: it closes when the user clicks anywhere else, and
// says so through closed().
class SettingsPopover : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsPopover(QWidget* parent = nullptr);

    // Takes the content over; a previous content is deleted.
    void setContentWidget(QWidget* content);
    QWidget* contentWidget() const { return m_content; }
    // Removes the content without deleting it.
    QWidget* takeContentWidget();

    // Shows the popover on the right side of the anchor, centred on it vertically.
    void showRelativeTo(QWidget* anchor);
    bool isShown() const { return isVisible(); }

Q_SIGNALS:
    void closed();

protected:
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_content = nullptr;
};
