#include "widgets/panellayout.h"

#include "widgets/fontconv.h"

#include <QChildEvent>
#include <QEvent>
#include <QSplitter>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

const char *const kLaidOut = "qmLaidOut";

class TLaidOutWatcher : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            watched->setProperty(kLaidOut, true);
        return false;
    }
};

class TWidgetAddedWatcher : public QObject
{
public:
    TWidgetAddedWatcher(QObject *parent, std::function<void(QWidget *)> added) : QObject(parent), m_added(std::move(added)) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded)
            if (auto *w = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
                m_added(w);
        return false;
    }

private:
    std::function<void(QWidget *)> m_added;
};

// Until a splitter is shown its parts have no real sizes, only the ones they
// were made with: sizes set then are shared out again in proportion when the
// window is laid out, and a stored size comes back as something else. So a
// hidden splitter takes its sizes when it is shown, and only the last ones
// asked for.
class TSizesWhenShown : public QObject
{
public:
    static void Set(QSplitter *splitter, std::function<void()> apply)
    {
        if (splitter->isVisible()) {
            apply();
            return;
        }
        const QString name = QStringLiteral("qmSizesWhenShown");
        auto *pending = dynamic_cast<TSizesWhenShown *>(splitter->findChild<QObject *>(name, Qt::FindDirectChildrenOnly));
        if (!pending) {
            pending = new TSizesWhenShown(splitter);
            pending->setObjectName(name);
            splitter->installEventFilter(pending);
        }
        pending->m_apply = std::move(apply);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            // Shown, the splitter has been given its place: the sizes now stay.
            watched->removeEventFilter(this);
            const auto apply = std::move(m_apply);
            // Gone from the splitter at once, so that a later size is never
            // handed to a filter that has already done its work.
            setObjectName(QString());
            deleteLater();
            if (apply)
                apply();
        }
        return false;
    }

private:
    using QObject::QObject;
    std::function<void()> m_apply;
};

// The room two parts share; before any layout, what the stored part asks.
int splitTotal(const QList<int> &sizes, int wanted)
{
    const int total = sizes.value(0) + sizes.value(1);
    return total > 0 ? total : std::max(wanted + 1, 1);
}

} // namespace

void WatchLayout(QWidget *widget, QObject *owner)
{
    const QString name = QStringLiteral("qmLaidOutWatcher");
    QObject *watcher = owner->findChild<QObject *>(name, Qt::FindDirectChildrenOnly);
    if (!watcher) {
        watcher = new TLaidOutWatcher(owner);
        watcher->setObjectName(name);
    }
    widget->installEventFilter(watcher);
    if (widget->isVisible())
        widget->setProperty(kLaidOut, true);
}

bool LaidOut(const QWidget *widget)
{
    return widget && widget->property(kLaidOut).toBool();
}

void WatchWidgetsAdded(QWidget *parent, QObject *owner, std::function<void(QWidget *)> added)
{
    parent->installEventFilter(new TWidgetAddedWatcher(owner, std::move(added)));
}

void ApplyStoredFont(QWidget *widget, const QString &stored)
{
    if (!widget)
        return;
    QFont font = widget->font();
    QColor color = widget->palette().color(QPalette::Text);
    if (!ApplyFontSetting(stored, font, color))
        return;
    widget->setFont(font);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Text, color);
    widget->setPalette(pal);
}

void SetFirstSize(QSplitter *splitter, int size)
{
    TSizesWhenShown::Set(splitter, [splitter, size] {
        const QList<int> sizes = splitter->sizes();
        const int total = splitTotal(sizes, size);
        const int part = std::clamp(size, 0, total);
        splitter->setSizes({part, total - part});
    });
}

void SetSecondSize(QSplitter *splitter, int size)
{
    TSizesWhenShown::Set(splitter, [splitter, size] {
        const QList<int> sizes = splitter->sizes();
        const int total = splitTotal(sizes, size);
        const int part = std::clamp(size, 0, total);
        splitter->setSizes({total - part, part});
    });
}

void OrientSplitter(QSplitter *splitter, Qt::Orientation orientation)
{
    splitter->setOrientation(orientation);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
}

TDisabledWhile::TDisabledWhile(QWidget *w) : m_w(w), m_was(w->isEnabled())
{
    w->setEnabled(false);
}

TDisabledWhile::~TDisabledWhile()
{
    m_w->setEnabled(m_was);
}
