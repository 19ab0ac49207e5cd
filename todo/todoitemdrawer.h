#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>

class QModelIndex;
class QPainter;
class TClock;
class TToDoListModel;
class TZoCheckListBox;

// Draws one ToDo row over the list's sections: the urgent and important
// marks, the limit, the completion stamp and the text, overdue items in
// red, done ones greyed, and, when the settings say so, ticked items struck
// through.
class TToDoItemDrawer
{
public:
    TToDoItemDrawer(const TZoCheckListBox &list, const TToDoListModel &model, const TClock &clock);

    // The mark pictures: 0 urgent, 1 important.
    static constexpr int kMarkWidth = 32;
    static constexpr int kMarkHeight = 16;
    QPixmap Mark(int image, qreal pixelRatio) const;

    // ScratchOutCheckedToDoItems.
    bool ScratchOut = false;
    QColor OverdueColor{0xC0, 0x00, 0x00};

    void Draw(QPainter &painter, const QRect &row, const QModelIndex &index, bool selected) const;

private:
    const TZoCheckListBox &m_list;
    const TToDoListModel &m_model;
    const TClock &m_clock;
    mutable QPixmap m_marks[2];
};
