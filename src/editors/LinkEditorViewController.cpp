#include "editors/LinkEditorViewController.h"

#include "foundation/LinkAddress.h"
#include "foundation/Log.h"
#include "ui_LinkEditorViewController.h"

#include <QShortcut>

LinkEditorViewController::LinkEditorViewController(
    const QString& link, const QImage& image, QWidget* parent)
    : QWidget(parent)
    , m_baseUrlString(link)
    , m_baseImage(image)
    , m_ui(std::make_unique<Ui::LinkEditorViewController>())
{
    awakeFromNib();
}

LinkEditorViewController::~LinkEditorViewController() = default;

void LinkEditorViewController::awakeFromNib()
{
    m_ui->setupUi(this);
    m_ui->urlField->setText(m_baseUrlString);
    m_ui->imageView->setImage(m_baseImage);
    m_ui->messageLabel->hide();
    connect(m_ui->saveButton, &QPushButton::clicked, this, &LinkEditorViewController::saveClicked);
    connect(m_ui->discardButton, &QPushButton::clicked, this,
        &LinkEditorViewController::discardClicked);
    connect(
        m_ui->urlField, &QLineEdit::returnPressed, this, &LinkEditorViewController::saveClicked);
    connect(
        m_ui->imageView, &ImageWell::imageDropped, this, &LinkEditorViewController::imageDropped);
    connect(
        m_ui->imageView, &ImageWell::imageRefused, this, &LinkEditorViewController::showMessage);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &LinkEditorViewController::discardClicked);
    // Ctrl+W closes Orvex's windows; closing the sheet discards.
    auto* close = new QShortcut(QKeySequence::Close, this);
    connect(close, &QShortcut::activated, this, &LinkEditorViewController::discardClicked);
    setFocusProxy(m_ui->urlField);
}

void LinkEditorViewController::setLinkEditorFinishHandler(FinishHandler handler)
{
    m_linkEditorFinishHandler = std::move(handler);
}

void LinkEditorViewController::imageDropped()
{
    m_imageChanged = true;
    m_ui->messageLabel->hide();
}

void LinkEditorViewController::saveClicked()
{
    if (!m_linkEditorFinishHandler)
        return;
    const QString text = LinkAddress::checkedText(m_ui->urlField->text());
    const QString refusal = LinkAddress::refusal(text);
    if (!refusal.isEmpty()) {
        showMessage(refusal);
        return;
    }
    finish(text, m_imageChanged ? m_ui->imageView->image() : QImage());
}

void LinkEditorViewController::discardClicked()
{
    if (!m_linkEditorFinishHandler)
        return;
    finish(m_baseUrlString, QImage());
}

void LinkEditorViewController::saveBeforeQuit()
{
    saveClicked();
    if (!m_linkEditorFinishHandler)
        return;
    ORVEX_LOG() << "quitting with a link address that cannot be saved: the old one is kept";
    discardClicked();
}

void LinkEditorViewController::finish(const QString& urlString, const QImage& image)
{
    // Told once: the handler closes the sheet, and a second click must not write again.
    const FinishHandler handler = std::exchange(m_linkEditorFinishHandler, nullptr);
    handler(urlString, image);
}

void LinkEditorViewController::showMessage(const QString& message)
{
    m_ui->messageLabel->setText(message);
    m_ui->messageLabel->show();
}

QString LinkEditorViewController::urlText() const
{
    return m_ui->urlField->text();
}

void LinkEditorViewController::setUrlText(const QString& text)
{
    m_ui->urlField->setText(text);
}

QString LinkEditorViewController::message() const
{
    return m_ui->messageLabel->isHidden() ? QString() : m_ui->messageLabel->text();
}

QImage LinkEditorViewController::shownImage() const
{
    return m_ui->imageView->image();
}
