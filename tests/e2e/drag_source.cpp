// A program to drag things from, as a file manager or a browser would, for the end-to-end
// tests of drops on the ring. Its window (title "drag-source") starts one drag when pressed
// and moved:
//   drag_source uri-list URL...   "text/uri-list" as a file manager sends it
//   drag_source link URL          a link as a browser drags it (Qt adds "text/x-moz-url")
//   drag_source text TEXT         plain text
// When the drag ends it prints "dropped ACTION" (the action the target took, 0 for none).
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextStream>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

class DragSource : public QWidget
{
public:
    explicit DragSource(QMimeData* (*makeData)(const QStringList&), QStringList arguments)
        : m_makeData(makeData)
        , m_arguments(std::move(arguments))
    {
        setWindowTitle(QStringLiteral("drag-source"));
        setFixedSize(200, 150);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { m_pressedAt = event->position(); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || m_dragging
            || (event->position() - m_pressedAt).manhattanLength()
                < QApplication::startDragDistance())
            return;
        m_dragging = true;
        auto* drag = new QDrag(this);
        drag->setMimeData(m_makeData(m_arguments));
        const Qt::DropAction action
            = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
        // The target asks for the data after the drop: the program stays to give it.
        QTextStream(stdout) << "dropped " << int(action) << Qt::endl;
    }

private:
    QMimeData* (*m_makeData)(const QStringList&);
    QStringList m_arguments;
    QPointF m_pressedAt;
    bool m_dragging = false;
};

QMimeData* uriListData(const QStringList& urls)
{
    auto* data = new QMimeData;
    data->setData(
        QStringLiteral("text/uri-list"), urls.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    return data;
}

QMimeData* linkData(const QStringList& urls)
{
    auto* data = new QMimeData;
    data->setUrls({ QUrl(urls.value(0)) });
    return data;
}

QMimeData* textData(const QStringList& lines)
{
    auto* data = new QMimeData;
    data->setText(lines.join(QLatin1Char('\n')));
    return data;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const QString kind = arguments.isEmpty() ? QString() : arguments.takeFirst();
    QMimeData* (*makeData)(const QStringList&) = kind == QLatin1String("uri-list") ? uriListData
        : kind == QLatin1String("link")                                            ? linkData
        : kind == QLatin1String("text")                                            ? textData
                                                                                   : nullptr;
    if (!makeData || arguments.isEmpty()) {
        std::fputs("usage: drag_source uri-list URL... | link URL | text TEXT\n", stderr);
        return 2;
    }
    DragSource source(makeData, arguments);
    source.move(40, 500);
    source.show();
    return app.exec();
}
