#include "preferences/ShortcutRecorderView.h"

#include "foundation/KeyMapping.h"
#include "foundation/Log.h"
#include "foundation/ShortcutArchive.h"
#include "foundation/ShortcutFormatter.h"
#include "foundation/VirtualKeys.h"
#include "platform/Preferences.h"
#include "preferences/DialogPresenter.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace {

constexpr int kButtonWidth = 22;
constexpr qreal kRadius = 5.0;

quint64 flagForModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
        return ModifierFlag::Shift;
    case Qt::Key_Control:
        return ModifierFlag::Ctrl;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return ModifierFlag::Super;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return ModifierFlag::Alt;
    default:
        return 0;
    }
}

// The escape symbol (a circle broken at the upper left, an arrow leaving through the gap),
// drawn rather than typeset: common desktop fonts lack it, and a fallback font's glyph is
// too small to read at this size.
void drawEscapeGlyph(QPainter& painter, const QRect& area)
{
    // In an area of 22 by 24 the circle is 12.1 wide and its line about 1.5 thick; the minimum of
    // 1.4 keeps the line readable in smaller areas.
    const qreal size = qMin(area.width(), area.height()) * 0.55;
    const qreal radius = size / 2;
    // The arrow's head reaches out of the circle: centre the whole figure.
    const QPointF centre = QRectF(area).center() + QPointF(radius, radius) * 0.1 - QPointF(1, 0);
    painter.save();
    painter.setPen(QPen(
        painter.pen().color(), qMax(1.4, size / 8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // Angles in sixteenths of a degree, counter-clockwise from three o'clock; the gap is
    // centred on 135 degrees, where the arrow leaves.
    painter.drawArc(
        QRectF(centre.x() - radius, centre.y() - radius, size, size), 170 * 16, 290 * 16);
    // The tip lies 1.1 radii out on both axes, about 1.56 radii from the centre, and so clearly
    // outside the circle. The two head strokes run from it to the right and downwards.
    const QPointF tip = centre + QPointF(-radius, -radius) * 1.1;
    const QPointF tail = centre + QPointF(radius, radius) * 0.1;
    painter.drawLine(tail, tip);
    const qreal head = size * 0.32;
    painter.drawLine(tip, tip + QPointF(head, 0));
    painter.drawLine(tip, tip + QPointF(0, head));
    painter.restore();
}

// The lock and Hyper keys set no flag but count as modifiers too, otherwise pressing one while
// recording would be treated as the shortcut's key.
bool isModifierKey(int key)
{
    return flagForModifierKey(key) != 0 || key == Qt::Key_CapsLock || key == Qt::Key_NumLock
        || key == Qt::Key_Hyper_L || key == Qt::Key_Hyper_R;
}

} // namespace

ShortcutRecorderView::ShortcutRecorderView(QWidget* parent)
    : QWidget(parent)
{
    // Reached with Tab like any control; Space or Return then starts recording.
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events come only while a mouse button is down, and hovering over the
    // button could not change the title.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setObjectName(QStringLiteral("shortcutView"));
}

ShortcutRecorderView::~ShortcutRecorderView()
{
    // Another view's setRecording() would otherwise call into this destroyed one.
    if (s_recordingView == this)
        s_recordingView = nullptr;
}

void ShortcutRecorderView::bindToPreferenceKey(const QString& key)
{
    Preferences* preferences = Preferences::instance();
    // Drops an earlier binding's connection, so that binding again does not run the handler twice
    // for one change.
    disconnect(preferences, nullptr, this, nullptr);
    connect(preferences, &Preferences::valueChanged, this, [this](const QString& changed) {
        if (changed == m_preferenceKey)
            loadFromPreferences();
    });
    m_preferenceKey = key;
    loadFromPreferences();
}

// Gives what the preference holds now, which may differ from m_shortcut. A missing key, a value
// that is not a byte array or a combination without a key all count as no shortcut.
std::optional<KeyCombo> ShortcutRecorderView::storedShortcut() const
{
    std::optional<KeyCombo> stored;
    if (!m_preferenceKey.isEmpty()) {
        const QVariant value = Preferences::instance()->value(m_preferenceKey);
        if (value.typeId() == QMetaType::QByteArray)
            stored = ShortcutArchive::decode(value.toByteArray());
    }
    if (stored && !stored->hasKey())
        stored.reset();
    return stored;
}

void ShortcutRecorderView::markStoredShortcutRefused()
{
    // Remembers the refused combination itself and not a mere flag, so the mark is tied to that
    // one shortcut.
    m_refused = storedShortcut();
    update();
}

void ShortcutRecorderView::loadFromPreferences()
{
    const std::optional<KeyCombo> stored = storedShortcut();
    // An unchanged value ends here, so no signal goes out for it.
    if (stored == m_shortcut)
        return;
    m_shortcut = stored;
    update();
    Q_EMIT shortcutValueChanged();
}

void ShortcutRecorderView::setShortcutValue(const std::optional<KeyCombo>& shortcut)
{
    std::optional<KeyCombo> value = shortcut;
    // Drops the bits that are not part of a shortcut, so they are neither stored nor compared.
    if (value)
        value->modifierFlags &= ModifierFlag::ShortcutMask;
    // Set before the preference is written: if the write is announced at once and decodes to the
    // same combination, loadFromPreferences() sees no difference and does not signal a second
    // time.
    m_shortcut = value;
    m_refused.reset(); // chosen again: the grab is tried anew
    if (!m_preferenceKey.isEmpty()) {
        Preferences* preferences = Preferences::instance();
        // An empty value is written as well, which is how deleting the shortcut reaches the
        // preference.
        preferences->setValue(m_preferenceKey, ShortcutArchive::encode(value));
        // A failed save is only logged; the view keeps the new value and still announces it.
        if (!preferences->synchronize())
            ORVEX_WARN() << "could not save the preferences";
    }
    update();
    Q_EMIT shortcutValueChanged();
}

void ShortcutRecorderView::setRecording(bool recording)
{
    // Repeated calls do nothing, so each grab is matched by one release and recordingChanged()
    // reports real changes only.
    if (recording == m_recording)
        return;
    if (recording) {
        // The other view must let go of the keyboard before this one grabs it, and its own call
        // clears s_recordingView.
        if (s_recordingView && s_recordingView != this)
            s_recordingView->setRecording(false);
        s_recordingView = this;
        setFocus(Qt::OtherFocusReason);
        // An active grab outranks the passive grabs of hot keys, ours and other programs',
        // so that a combination already in use reaches the recorder to be tested.
        grabKeyboard();
    } else {
        releaseKeyboard();
        if (s_recordingView == this)
            s_recordingView = nullptr;
    }
    m_recording = recording;
    // Modifiers held before the switch are forgotten, so the title starts without a stale prefix.
    m_heldModifiers = 0;
    update();
    Q_EMIT recordingChanged(recording);
}

QString ShortcutRecorderView::title() const
{
    if (m_recording) {
        if (m_hoveringButton)
            return m_shortcut ? tr("Use Old Shortcut") : tr("Cancel");
        if (m_heldModifiers)
            return ShortcutFormatter::modifiersString(m_heldModifiers);
        return m_shortcut ? tr("Type New Shortcut") : tr("Type Shortcut");
    }
    return m_shortcut ? ShortcutFormatter::string(*m_shortcut) : tr("Record Shortcut");
}

// An empty title means there is no button, and buttonRect() then gives an empty rectangle. That is
// the case when the view is idle without a shortcut, so the whole field counts as title.
QString ShortcutRecorderView::buttonTitle() const
{
    if (m_recording)
        return QStringLiteral("\u238B");
    return m_shortcut ? QStringLiteral("\u232B") : QString();
}

QRect ShortcutRecorderView::buttonRect() const
{
    if (buttonTitle().isEmpty())
        return {};
    // The button takes the right-hand 22 pixels: in a view 180 wide it starts at 158.
    return QRect(width() - kButtonWidth, 0, kButtonWidth, height());
}

ShortcutRecorderView::Area ShortcutRecorderView::areaAt(const QPoint& position) const
{
    if (!rect().contains(position))
        return Area::None;
    return buttonRect().contains(position) ? Area::Button : Area::Title;
}

QString ShortcutRecorderView::toolTipAt(const QPoint& position) const
{
    if (m_recording || !m_shortcut)
        return {};
    switch (areaAt(position)) {
    case Area::Button:
        return tr("Delete shortcut");
    case Area::Title:
        if (isShortcutRefused()) {
            return tr("Another program has taken this shortcut.\n"
                      "Click to record new shortcut");
        }
        return tr("Click to record new shortcut");
    case Area::None:
        break;
    }
    return {};
}

QSize ShortcutRecorderView::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Room for a long combination plus a button's width on both sides, because paintEvent() insets
    // the title on both sides to keep it centred.
    return QSize(qMax(180,
                     metrics.horizontalAdvance(QStringLiteral("Ctrl+Alt+Shift+Super+F19"))
                         + kButtonWidth * 2),
        qMax(24, metrics.height() + 8));
}

QSize ShortcutRecorderView::minimumSizeHint() const
{
    return QSize(120, 22);
}

bool ShortcutRecorderView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // While recording, every key comes here instead of triggering a window shortcut,
        // except the two that close the window or quit.
        if (m_recording) {
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            // Recording ends and the event stays unaccepted, so the window's own shortcut can act
            // on the key.
            if (isPassThrough(keyEvent)) {
                setRecording(false);
                return false;
            }
            // Accepting the override makes Qt deliver the key as an ordinary press, which then
            // arrives in keyPressEvent().
            event->accept();
            return true;
        }
        break;
    case QEvent::ToolTip: {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = toolTipAt(help->pos());
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, this, buttonRect());
        }
        return true;
    }
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        // Recording must not go on holding the keyboard when the window loses focus or the view is
        // hidden. The conflict alert takes the focus too, but recording resumes after it, hence
        // the exception.
        if (m_recording && !m_alertShown)
            setRecording(false);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void ShortcutRecorderView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts a line one pixel wide on pixel centres, so the straight edges stay
    // sharp with antialiasing on.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath bezel;
    bezel.addRoundedRect(frame, kRadius, kRadius);
    painter.fillPath(bezel, palette().base());
    const bool marked = m_recording || hasFocus();
    painter.setPen(QPen(marked ? palette().highlight().color() : palette().mid().color(),
        m_recording ? 2.0 : (marked ? 1.5 : 1.0)));
    painter.drawPath(bezel);

    painter.setPen(palette().text().color());
    QRect titleRect = rect();
    const QString button = buttonTitle();
    if (!button.isEmpty()) {
        // A view 180 wide leaves 136 for the title. Only the right side holds the button; the left
        // is inset equally to keep the text centred.
        titleRect.adjust(kButtonWidth, 0, -kButtonWidth, 0);
        if (m_recording)
            drawEscapeGlyph(painter, buttonRect());
        else
            painter.drawText(buttonRect(), Qt::AlignCenter, button);
    }
    // A refused shortcut is greyed, but not while recording, when the title is a prompt.
    if (!m_recording && isShortcutRefused())
        painter.setPen(palette().placeholderText().color());
    const QString text = fontMetrics().elidedText(title(), Qt::ElideMiddle, titleRect.width());
    painter.drawText(titleRect, Qt::AlignCenter, text);
}

void ShortcutRecorderView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressedArea = areaAt(event->position().toPoint());
    event->accept();
}

void ShortcutRecorderView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const Area area = areaAt(event->position().toPoint());
    // The pressed area is cleared on every left release, so a press cannot pair with a later one.
    const Area pressed = std::exchange(m_pressedArea, Area::None);
    event->accept();
    // Press and release must fall in the same area; sliding from the title to the button does
    // nothing.
    if (area == Area::None || area != pressed)
        return;
    // While recording, the button cancels and keeps the old shortcut, and a click on the title is
    // ignored.
    if (m_recording) {
        if (area == Area::Button)
            setRecording(false);
        return;
    }
    // When idle, the button is there only with a shortcut, and clicking it deletes that shortcut
    // without recording.
    if (m_shortcut && area == Area::Button)
        setShortcutValue(std::nullopt);
    else
        setRecording(true);
}

void ShortcutRecorderView::mouseMoveEvent(QMouseEvent* event)
{
    // Hovering matters only while recording, where it changes the title to say what the button
    // would do.
    const bool hovering = m_recording && areaAt(event->position().toPoint()) == Area::Button;
    if (hovering != m_hoveringButton) {
        m_hoveringButton = hovering;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void ShortcutRecorderView::leaveEvent(QEvent* event)
{
    if (m_hoveringButton) {
        m_hoveringButton = false;
        update();
    }
    QWidget::leaveEvent(event);
}

bool ShortcutRecorderView::focusNextPrevChild(bool next)
{
    // Tab is a key to record, not a way out of the field.
    return m_recording ? false : QWidget::focusNextPrevChild(next);
}

bool ShortcutRecorderView::isPassThrough(const QKeyEvent* event)
{
    const quint64 flags = KeyMapping::modifierFlagsForQt(event->modifiers());
    return flags == ModifierFlag::Ctrl && (event->key() == Qt::Key_W || event->key() == Qt::Key_Q);
}

void ShortcutRecorderView::updateHeldModifiers(const QKeyEvent* event, bool pressed)
{
    quint64 flags = KeyMapping::modifierFlagsForQt(event->modifiers());
    // The event's modifiers may or may not count the key itself yet.
    const quint64 own = flagForModifierKey(event->key());
    // Adding or removing the key's own flag gives the right result either way. Pressing Shift with
    // Ctrl held yields both flags, even if the event reports only Ctrl, and releasing Shift leaves
    // just Ctrl.
    flags = pressed ? (flags | own) : (flags & ~own);
    if (flags != m_heldModifiers) {
        m_heldModifiers = flags;
        update();
    }
}

void ShortcutRecorderView::keyPressEvent(QKeyEvent* event)
{
    if (!m_recording) {
        const int key = event->key();
        // When idle, a plain Space, Return or Enter starts recording. Repeats are left out, so a
        // key held down does not start it.
        if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
            && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
            && !event->isAutoRepeat()) {
            event->accept();
            setRecording(true);
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    }
    // Modifiers alone only update the title; the combination is complete when another key follows.
    if (isModifierKey(event->key())) {
        updateHeldModifiers(event, true);
        event->accept();
        return;
    }
    if (isPassThrough(event)) {
        setRecording(false);
        event->ignore();
        return;
    }
    event->accept();
    handleRecordedKey(event);
}

void ShortcutRecorderView::keyReleaseEvent(QKeyEvent* event)
{
    if (m_recording && isModifierKey(event->key())) {
        updateHeldModifiers(event, false);
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void ShortcutRecorderView::handleRecordedKey(QKeyEvent* event)
{
    std::optional<KeyCombo> recorded = KeyMapping::comboForQt(event->key(), event->modifiers());
    if ((!recorded || !recorded->hasKey()) && event->nativeVirtualKey() != 0
        && !isModifierKey(event->key())) {
        // A key a US keyboard does not have ("Ö"): the keysym the layout gives it.
        recorded = KeyCombo { -1, KeyMapping::modifierFlagsForQt(event->modifiers()),
            quint32(event->nativeVirtualKey()) };
    }
    if (!recorded || !recorded->hasKey()) {
        showUnusableKey();
        return;
    }
    KeyCombo combo = *recorded;
    combo.modifierFlags &= ModifierFlag::ShortcutMask;

    if (combo.keyCode == kVK_Delete || combo.keyCode == kVK_ForwardDelete) {
        setShortcutValue(std::nullopt);
        setRecording(false);
        return;
    }
    if (combo.keyCode == kVK_Escape && combo.modifierFlags == 0) {
        setRecording(false);
        return;
    }
    if (!ShortcutValidator::isAllowed(combo)) {
        DialogPresenter::instance()->beep();
        return;
    }
    if (const std::optional<QString> conflict = m_validator.conflictMessage(combo)) {
        AlertRequest alert;
        alert.style = AlertRequest::Style::Critical;
        alert.messageText = *conflict;
        alert.informativeText
            = tr("The key combination %1 cannot be used").arg(ShortcutFormatter::string(combo));
        runAlert(alert);
        return;
    }
    setShortcutValue(combo);
    setRecording(false);
}

void ShortcutRecorderView::showUnusableKey()
{
    AlertRequest alert;
    alert.style = AlertRequest::Style::Critical;
    alert.messageText = tr("This key cannot be used in a shortcut.");
    alert.informativeText
        = tr("Your keyboard layout gives the key no name that Orvex can grab. Choose another key.");
    runAlert(alert);
}

void ShortcutRecorderView::runAlert(const AlertRequest& alert)
{
    m_alertShown = true;
    releaseKeyboard();
    DialogPresenter::instance()->runAlert(alert, window());
    m_alertShown = false;
    m_heldModifiers = 0;
    update();
    if (m_recording) {
        setFocus(Qt::OtherFocusReason);
        grabKeyboard();
    }
}
