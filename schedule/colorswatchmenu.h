#pragma once

#include <QColor>
#include <QMenu>

class QWidgetAction;

// The "色指定(&I)" menu of the day list: the schedule colours drawn as
// swatches in two columns, the first entry ("デフォルト") in the list's own
// colours. Choosing one raises Chosen with its index in ScheduleColors().
class TScheduleColorMenu : public QMenu
{
    Q_OBJECT
public:
    explicit TScheduleColorMenu(QWidget *parent = nullptr);

    // The list whose colours the default entry shows.
    void SetListColors(const QColor &background, const QColor &text);
    // The entry under the keyboard, for tests and keys; -1 for none.
    int highlighted() const;

Q_SIGNALS:
    void Chosen(int index);

private:
    class TSwatches;
    TSwatches *m_swatches;
};
