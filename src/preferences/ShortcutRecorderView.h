#pragma once

#include "foundation/KeyCombo.h"
#include "preferences/ShortcutValidator.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

struct AlertRequest;

// A field that shows the global shortcut and records a new one: click it, type a combination.
// Bound to a preference key, it reads and writes the stored shortcut itself and follows
// changes made elsewhere.
class ShortcutRecorderView : public QWidget
{
    Q_OBJECT
public:
    explicit ShortcutRecorderView(QWidget* parent = nullptr);
    ~ShortcutRecorderView() override;

    void bindToPreferenceKey(const QString& key);
    QString preferenceKey() const { return m_preferenceKey; }

    std::optional<KeyCombo> shortcutValue() const { return m_shortcut; }
    // Stores the value under the bound key at once.
    void setShortcutValue(const std::optional<KeyCombo>& shortcut);

    bool isRecording() const { return m_recording; }
    void setRecording(bool recording);

    void setValidator(ShortcutValidator validator) { m_validator = std::move(validator); }

    // The shortcut now stored could not be grabbed for the desktop: it is shown greyed, with
    // a tooltip that says so, until it changes or is chosen again.
    void markStoredShortcutRefused();
    bool isShortcutRefused() const { return m_refused && m_refused == m_shortcut; }

    // What the field shows now.
    QString title() const;
    // The small button at the right end: "⎋" while recording, "⌫" with a shortcut, else none.
    QString buttonTitle() const;
    QRect buttonRect() const;
    QString toolTipAt(const QPoint& position) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void shortcutValueChanged();
    void recordingChanged(bool recording);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    enum class Area { None, Title, Button };
    Area areaAt(const QPoint& position) const;
    void loadFromPreferences();
    std::optional<KeyCombo> storedShortcut() const;
    void handleRecordedKey(QKeyEvent* event);
    // A key the layout names with no keysym either: said plainly instead of a bare beep.
    void showUnusableKey();
    void runAlert(const AlertRequest& alert);
    void updateHeldModifiers(const QKeyEvent* event, bool pressed);
    static bool isPassThrough(const QKeyEvent* event);

    QString m_preferenceKey;
    std::optional<KeyCombo> m_shortcut;
    std::optional<KeyCombo> m_refused;
    ShortcutValidator m_validator;
    bool m_recording = false;
    bool m_hoveringButton = false;
    bool m_alertShown = false;
    quint64 m_heldModifiers = 0;
    Area m_pressedArea = Area::None;

    static inline QPointer<ShortcutRecorderView> s_recordingView;
};
