#pragma once

#include <QHash>
#include <QString>

// F1 in the main window: the topic of each part, by the part's object name
// (its pages are built when first shown, so the names are looked up then).
QHash<QString, int> MainWindowHelpContexts();
