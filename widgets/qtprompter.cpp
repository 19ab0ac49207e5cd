#include "widgets/qtprompter.h"

#include "core/appglobal.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

namespace {
QString captionOr(const QString &caption)
{
    return caption.isEmpty() ? Global().AppTitle : caption;
}

QWidget *parentOr(QWidget *parent)
{
    return parent ? parent : QApplication::activeWindow();
}

// A notice window stays above every other window and may come up while a box
// is open (an alarm that starts a file reports its failure first): a box
// beneath it would hold the keyboard and mouse unseen. So a box stays on top
// too, and rises again over any window shown while it is open.
class TKeepBoxOnTop : public QObject
{
public:
    explicit TKeepBoxOnTop(QMessageBox &box) : m_box(box) { qApp->installEventFilter(this); }
    ~TKeepBoxOnTop() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only once the window manager has put the other window on screen
        // (its first expose) does raising the box place it above.
        if (event->type() == QEvent::Expose && watched->isWindowType() && watched != m_box.windowHandle()
            && static_cast<QWindow *>(watched)->isExposed())
            QTimer::singleShot(0, &m_box, [box = &m_box] {
                box->raise();
                box->activateWindow();
            });
        return false;
    }

private:
    QMessageBox &m_box;
};

QMessageBox::StandardButton runBox(QWidget *parent, QMessageBox::Icon icon, const QString &caption,
                                   const QString &text, QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton defaultButton)
{
    // Without a parent: a window manager keeps a parent's transients in the
    // order they were mapped, and would leave the box under a notice that came
    // after it. It is placed over the parent all the same.
    QMessageBox box(icon, captionOr(caption), MessageBoxText(text), buttons);
    box.setDefaultButton(defaultButton);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (const QWidget *over = parentOr(parent); over && over->isVisible()) {
        box.adjustSize();
        box.move(over->frameGeometry().center() - box.rect().center());
    }
    TKeepBoxOnTop keep(box);
    return QMessageBox::StandardButton(box.exec());
}
} // namespace

QString MessageBoxText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t;
}

void TMessageBoxPrompter::Error(const QString &text, const QString &caption)
{
    if (m_unattended)
        return m_stderr.Error(text, caption);
    runBox(m_parent, QMessageBox::Critical, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

void TMessageBoxPrompter::Info(const QString &text, const QString &caption)
{
    if (m_unattended)
        return m_stderr.Info(text, caption);
    runBox(m_parent, QMessageBox::Information, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool TMessageBoxPrompter::Confirm(const QString &text, const QString &caption)
{
    if (m_unattended)
        return m_stderr.Confirm(text, caption);
    return runBox(m_parent, QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::No)
        == QMessageBox::Yes;
}
