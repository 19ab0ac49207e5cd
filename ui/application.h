#pragma once

#include <QApplication>
#include <QTranslator>
#include <functional>

class TPrompter;
class TfrmQuillmereMainWindow;

// The text the general error display shows: the error's message, with "."
// appended when its last character sorts after "." (so "。" gets one too).
QString GeneralErrorText(const QString &message);

// Catches every exception that reaches the event loop and shows it; the
// program keeps running.
class TQuillmereApplication : public QApplication
{
    Q_OBJECT
public:
    TQuillmereApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Where the general error display shows its box; tests replace it.
    void setErrorPrompter(TPrompter *prompter) { m_errorPrompter = prompter; }
    void showGeneralError(const QString &message);

private:
    TPrompter *m_errorPrompter = nullptr;
    QTranslator m_qtTranslation;
    bool m_inErrorDisplay = false;
};

// Ends the program once the main window has finished its exit, not at its
// close request: the exit may still show a window of its own, whose event
// loop must not end with it. `quit` is QCoreApplication::quit but in tests.
void QuitAfterMainWindow(TfrmQuillmereMainWindow &window, std::function<void()> quit = &QCoreApplication::quit);
