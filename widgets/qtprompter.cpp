#include "widgets/qtprompter.h"

#include "core/appglobal.h"

#include <QApplication>
#include <QMessageBox>

#include <algorithm>

namespace {
QString captionOr(const QString &caption)
{
    return caption.isEmpty() ? Global().AppTitle : caption;
}

QWidget *parentOr(QWidget *parent)
{
    return parent ? parent : QApplication::activeWindow();
}

// A notice window stays above every other window; a box that did not would
// open beneath it, hidden, and hold the keyboard and mouse for ever.
bool anyWindowStaysOnTop()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget *w) {
        return w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    });
}

QMessageBox::StandardButton runBox(QWidget *parent, QMessageBox::Icon icon, const QString &caption,
                                   const QString &text, QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, captionOr(caption), MessageBoxText(text), buttons, parentOr(parent));
    box.setDefaultButton(defaultButton);
    if (anyWindowStaysOnTop())
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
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
