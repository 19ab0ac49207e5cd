#include "widgets/modalabove.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

bool anotherStaysOnTop(const QWidget *dialog)
{
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (w != dialog && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return true;
    }
    return false;
}

} // namespace

TModalDialogsAbove::TModalDialogsAbove(QObject *parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

TModalDialogsAbove::~TModalDialogsAbove()
{
    // As the application's child it goes after the application has gone.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool TModalDialogsAbove::eventFilter(QObject *watched, QEvent *event)
{
    // The show event comes before the window is mapped: a flag set on its
    // native window now reaches the window manager with the map itself. The
    // widget's own flags stay as they are, which would re-create the window.
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto *dialog = static_cast<QWidget *>(watched);
    if (!dialog->isWindow() || !dialog->isModal() || dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return false;
    QWindow *window = dialog->windowHandle();
    if (!window)
        return false;
    // The widget's own flags lack the hint, so a native window that has it
    // was raised here: shown again once the notices are gone, it goes back
    // to the ordinary layer.
    const bool above = anotherStaysOnTop(dialog);
    if (above != window->flags().testFlag(Qt::WindowStaysOnTopHint))
        window->setFlags(window->flags().setFlag(Qt::WindowStaysOnTopHint, above));
    return false;
}
