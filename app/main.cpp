#include "core/appglobal.h"
#include "core/clock.h"
#include "core/datafolders.h"
#include "core/errors.h"
#include "core/helptopics.h"
#include "core/profile.h"
#include "core/recovery.h"
#include "core/settingskeys.h"
#include "ui/application.h"
#include "ui/firstpaint.h"
#include "ui/helpopener.h"
#include "ui/mainwindow.h"
#include "ui/programicon.h"
#include "widgets/qtprompter.h"
#include "ui/singleinstance.h"
#include "ui/splash.h"

#include <QDir>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(g_signalPipe[1], &byte, 1);
}

// SIGTERM and SIGINT end the program the way its close box does: everything
// saved first. The handler only wakes the event loop; the work runs there.
void installTerminationHandlers(TfrmQuillmereMainWindow &window, TMessageBoxPrompter &prompter)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window, &prompter, notifier] {
        notifier->setEnabled(false);
        prompter.setUnattended(true);
        window.setUnattended(true);
        char byte;
        [[maybe_unused]] const auto n = ::read(g_signalPipe[0], &byte, 1);
        window.close();
        QCoreApplication::quit();
    });
    struct sigaction sa = {};
    sa.sa_handler = onTerminationSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

// For the start-up benchmark: end right after the window's first paint.
class TExitAfterFirstPaint : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Queued, so that the picture is on screen by then.
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, [] { ReportFirstPaintAndExit(); });
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    // A second start only asks the first to come forward; it reads and
    // builds nothing before it knows it is the only one.
    TSingleInstance instance;
    if (instance.activateRunningInstance())
        return 0;

    TGlobal &g = Global();
    g.ProgramFolder = DefaultProgramFolder();
    TQuillmereApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quillmere"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QM_VERSION));
    // No display name: the desktop would append it to every window title,
    // which already names the program.
    QGuiApplication::setDesktopFileName(QStringLiteral("quillmere"));
    QApplication::setWindowIcon(ProgramIcon());
    instance.listen();

    g.AppTitle = QStringLiteral("Quillmere");
    QDir().mkpath(g.ProgramFolder);

    TMessageBoxPrompter prompter;
    TSystemClock clock;
    THelpOpener help(FindHelpFolder(QCoreApplication::applicationDirPath()), THelpOpener::SystemDesktop(), prompter);
    // A settings file the disk refuses (full, read-only) keeps nobody from
    // their schedules: said once, and nothing else. Before the event loop
    // runs, the splash and the window are still being built and shown (a
    // box in the middle of a show crashes): it waits until they are up.
    QString refusedAtStart;
    TProfileFile::ReportRefusedWritesOnce([&prompter, &refusedAtStart](const QString &message) {
        const QString text = GeneralErrorText(message);
        if (QThread::currentThread()->loopLevel() > 0)
            prompter.Error(text);
        else
            refusedAtStart = text;
    });
    try {
        ShowSplashOnFirstStart();
    } catch (const EQuillmereError &e) {
        app.showGeneralError(e.message());
    }

    std::unique_ptr<TfrmQuillmereMainWindow> window;
    try {
        window = std::make_unique<TfrmQuillmereMainWindow>(prompter, clock);
    } catch (const EQuillmereError &e) {
        app.showGeneralError(e.message());
        return 1;
    }
    prompter.setParent(window.get());
    QObject::connect(&instance, &TSingleInstance::activationRequested, window.get(),
                     &TfrmQuillmereMainWindow::RestoreMainWindow);
    installTerminationHandlers(*window, prompter);
    // The desktop session ending is an exit like any other.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, window.get(),
                     [&window, &prompter](QSessionManager &) {
                         prompter.setUnattended(true);
                         window->setUnattended(true);
                         window->close();
                     });

    if (qEnvironmentVariableIsSet("QUILLMERE_EXIT_AFTER_FIRST_PAINT"))
        window->installEventFilter(new TExitAfterFirstPaint(window.get()));
    if (!setting::ShowMinimize())
        window->show();
    else
        window->StartHidden();
    // The program lives on in the tray with no window open; it ends when the
    // main window has closed, not when the last visible window goes.
    app.setQuitOnLastWindowClosed(false);
    if (!refusedAtStart.isEmpty())
        QTimer::singleShot(0, window.get(), [&prompter, refusedAtStart] { prompter.Error(refusedAtStart); });
    // Texts an earlier run could not save at a logout are named once.
    if (const QStringList kept = TakeNewRecoveryFiles(); !kept.isEmpty())
        QTimer::singleShot(0, window.get(), [&prompter, kept] { prompter.Info(RecoveryFilesMessage(kept)); });
    QuitAfterMainWindow(*window);
    return app.exec();
}
