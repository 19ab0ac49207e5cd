#pragma once

#include <QObject>

// Notice windows and the upcoming schedules stay above every other window. A
// modal dialog opened while one is up (the options, a schedule's editor)
// would come up beneath it, half hidden and holding the keyboard: so while
// such a window is on screen, a modal dialog stays on top as well.
// Installed once on the application.
class TModalDialogsAbove : public QObject
{
public:
    explicit TModalDialogsAbove(QObject *parent = nullptr);
    ~TModalDialogsAbove() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
