#pragma once

#include "ui/helpwindow.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <optional>

class TPrompter;

// Opens the help pages: in the desktop's browser where the desktop has one
// for web pages, else in the program's own help window. It answers every
// window's help requests (buttons, the help menu) and F1 anywhere in the
// program: F1 opens the topic of the focused widget or its nearest ancestor
// with one, the contents page where none has.
class THelpOpener : public QObject
{
    Q_OBJECT
public:
    struct TDesktop
    {
        // Whether the desktop has a program set for web pages. Asked once, at
        // the first help request, not at start-up.
        std::function<bool()> HasBrowser;
        // false when the page could not be handed over.
        std::function<bool(const QUrl &)> OpenUrl;
    };
    // The running desktop: xdg-mime's answer for text/html, checked against
    // the installed applications, and QDesktopServices.
    static TDesktop SystemDesktop();

    // `folder`: the help pages (FindHelpFolder); empty when none were found.
    THelpOpener(const QString &folder, TDesktop desktop, TPrompter &prompter, QObject *parent = nullptr);
    ~THelpOpener() override;

    // htContents: the contents page with its search box.
    void ShowTopic(int topic);

    // The own window while it is open.
    TfrmHelp *helpWindow() const { return m_window; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TfrmHelp *ownWindow();

    QString m_folder;
    TDesktop m_desktop;
    TPrompter &m_prompter;
    std::optional<bool> m_hasBrowser;
    QPointer<TfrmHelp> m_window;
};
