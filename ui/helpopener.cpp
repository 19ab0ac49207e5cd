#include "ui/helpopener.h"

#include "core/helptopics.h"
#include "core/prompter.h"
#include "core/typingaids.h"
#include "ui/helpwindow.h"
#include "widgets/helpcontext.h"
#include "widgets/textinsertion.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

namespace {

// xdg-open hands a page to whatever the desktop set for text/html, or to
// $BROWSER. When neither is set it still starts and reports success, then
// fails in the background; so the question is asked before, not after.
bool desktopHasBrowser()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return false;
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return false;
    if (!qEnvironmentVariableIsEmpty("BROWSER"))
        return true;
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return false;
    // A name left in mimeapps.list after its program was removed opens nothing.
    const QString entry = QString::fromLocal8Bit(query.readAllStandardOutput()).section(QLatin1Char(';'), 0, 0).trimmed();
    return !entry.isEmpty() && !QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry).isEmpty();
}

} // namespace

THelpOpener::TDesktop THelpOpener::SystemDesktop()
{
    return {desktopHasBrowser, [](const QUrl &url) { return QDesktopServices::openUrl(url); }};
}

THelpOpener::THelpOpener(const QString &folder, TDesktop desktop, TPrompter &prompter, QObject *parent)
    : QObject(parent), m_folder(folder), m_desktop(std::move(desktop)), m_prompter(prompter)
{
    SetHelpHandler([this](int topic) { ShowTopic(topic); });
    qApp->installEventFilter(this);
}

THelpOpener::~THelpOpener()
{
    SetHelpHandler({});
    // The viewer goes with the program.
    delete m_window;
}

void THelpOpener::ShowTopic(int topic)
{
    const QUrl url = HelpTopicUrl(m_folder, topic);
    if (m_folder.isEmpty()) {
        m_prompter.Error(QStringLiteral("ヘルプのページが見つかりません。\r\nQuillmereをインストールし直してください。"));
        return;
    }
    if (!m_hasBrowser) {
        // The desktop's answer comes from a helper program, once.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_hasBrowser = m_desktop.HasBrowser && m_desktop.HasBrowser();
        QApplication::restoreOverrideCursor();
    }
    if (*m_hasBrowser && m_desktop.OpenUrl && m_desktop.OpenUrl(url))
        return;
    TfrmHelp *window = ownWindow();
    window->ShowUrl(url);
    window->show();
    window->raise();
    window->activateWindow();
    // The contents are where one searches.
    if (HelpTopicTarget(topic) == HelpContentsFile())
        window->FocusSearch();
}

TfrmHelp *THelpOpener::ownWindow()
{
    // A window that is not a child of an open modal dialog cannot be used
    // until that dialog closes, which is just when its help is wanted.
    QWidget *modal = QApplication::activeModalWidget();
    if (m_window && m_window->parentWidget() != modal)
        delete m_window;
    if (!m_window)
        m_window = new TfrmHelp(m_folder, modal);
    return m_window;
}

bool THelpOpener::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    // A key the focused widget leaves travels up to its parents; only its
    // first stop counts.
    if (QWidget *focus = QApplication::focusWidget(); focus ? widget != focus : !widget->isWindow())
        return false;
    // F1 is also a sentence key: where the user gave it a sentence, typing
    // into a text field inserts it, and help stays on the menu.
    if (QWidget *control = TextControlOf(widget);
        control && IsWritableTextControl(control) && !SentenceForKey(Qt::Key_F1, Qt::NoModifier).isEmpty())
        return false;
    // The help window's own F1 would only show the contents over what is read.
    if (m_window && widget->window() == m_window)
        return false;
    const int topic = HelpContextOf(widget);
    ShowTopic(topic < 0 ? int(htContents) : topic);
    return true;
}
