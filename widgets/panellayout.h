#pragma once

#include <QString>
#include <Qt>

#include <functional>

class QObject;
class QSplitter;
class QWidget;

// Remembering and arranging panels: which panels have been laid out on
// screen, splitter sizes that survive the first layout, and the turning of a
// splitter round.

// Marks `widget` laid out once it has a size on screen; `owner` keeps the
// one watcher its widgets share.
void WatchLayout(QWidget *widget, QObject *owner);
// A panel's size means something only once it has been laid out: a page
// never shown has no size of its own, and its stored one stays.
bool LaidOut(const QWidget *widget);

// Calls `added` for each widget that joins `parent`; the watcher is a child
// of `owner`.
void WatchWidgetsAdded(QWidget *parent, QObject *owner, std::function<void(QWidget *)> added);

// A stored font onto a widget, its colour as the text colour; nothing when
// the stored text is not a font.
void ApplyStoredFont(QWidget *widget, const QString &stored);

// Sizes of a two-part splitter with the first (or second) part at `size`; a
// stored size is kept within the splitter (a damaged setting must not push a
// part out of the window). A splitter not shown yet takes them when shown.
void SetFirstSize(QSplitter *splitter, int size);
void SetSecondSize(QSplitter *splitter, int size);

// Turns a splitter round; its first part takes what the window gains or loses.
void OrientSplitter(QSplitter *splitter, Qt::Orientation orientation);

// The widget takes no input while the object lives (its panels being turned
// round); it is enabled again only if it was before.
class TDisabledWhile
{
public:
    explicit TDisabledWhile(QWidget *w);
    ~TDisabledWhile();
    TDisabledWhile(const TDisabledWhile &) = delete;
    TDisabledWhile &operator=(const TDisabledWhile &) = delete;

private:
    QWidget *m_w;
    bool m_was;
};
