#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QAbstractButton;
class QWidget;

// How a window asks for help without knowing who shows it: the help topic of
// a widget (F1 on it or anything inside it), and one process-wide handler
// the application installs. Topic numbers are those of core/helptopics.h.
using THelpHandler = std::function<void(int topic)>;

void SetHelpHandler(THelpHandler handler);
// Opens the topic through the handler; without one (a window under test on
// its own) nothing happens.
void ShowHelpTopic(int topic);

void SetHelpContext(QWidget *widget, int topic);
// Topics by object name for the widgets inside `window`, for windows whose
// pages are built when first shown.
void SetHelpContextsByName(QWidget *window, const QHash<QString, int> &topics);
// The topic of the widget or of its nearest ancestor that has one (its own
// or by name in its window's table), stopping at the window; -1 when none has.
int HelpContextOf(const QWidget *widget);

// The button opens the topic when clicked.
void ConnectHelpButton(QAbstractButton *button, int topic);
