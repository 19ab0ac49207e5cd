#include "todo/todoitemdrawer.h"

#include "core/clock.h"
#include "todo/todolistmodel.h"
#include "todo/todorules.h"
#include "todo/zochecklistbox.h"

#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>

namespace {

struct TMarkLook
{
    const char *text;
    QColor fill;
};

const TMarkLook kMarks[2] = {
    {"緊急", QColor(0xD0, 0x21, 0x21)},
    {"重要", QColor(0xE0, 0x8A, 0x00)},
};

} // namespace

TToDoItemDrawer::TToDoItemDrawer(const TZoCheckListBox &list, const TToDoListModel &model, const TClock &clock)
    : m_list(list), m_model(model), m_clock(clock)
{
}

QPixmap TToDoItemDrawer::Mark(int image, qreal pixelRatio) const
{
    QPixmap &mark = m_marks[image];
    if (!mark.isNull() && mark.devicePixelRatio() == pixelRatio)
        return mark;
    mark = QPixmap(QSize(kMarkWidth, kMarkHeight) * pixelRatio);
    mark.setDevicePixelRatio(pixelRatio);
    mark.fill(Qt::transparent);
    QPainter p(&mark);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0.5, 1.5, kMarkWidth - 1, kMarkHeight - 3), 3, 3);
    p.fillPath(shape, kMarks[image].fill);
    QFont font = m_list.font();
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, kMarkWidth, kMarkHeight), Qt::AlignCenter, QString::fromUtf8(kMarks[image].text));
    return mark;
}

void TToDoItemDrawer::Draw(QPainter &painter, const QRect &row, const QModelIndex &index, bool selected) const
{
    const TToDo *item = m_model.itemAt(index.row());
    if (!item)
        return;
    const QHeaderView *h = m_list.header();
    const int height = row.height();
    const auto sectionX = [&](int section) { return h->sectionViewportPosition(section); };

    // Marks, vertically centred, urgent first.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int markTop = row.top() + height / 2 - kMarkHeight / 2;
    const int markLeft = sectionX(tsMarks) + 2;
    if (item->Urgent)
        painter.drawPixmap(markLeft, markTop, Mark(0, ratio));
    if (item->Important)
        painter.drawPixmap(markLeft + kMarkWidth + 2, markTop, Mark(1, ratio));

    QColor pen = painter.pen().color();
    if (!selected) {
        if (item->Checked)
            pen = m_list.palette().color(QPalette::Disabled, QPalette::Text);
        else if (IsToDoOverdue(*item, m_clock.now()))
            pen = OverdueColor;
    }
    painter.setPen(pen);
    const QFontMetrics fm = painter.fontMetrics();
    const int pad = 4;
    const auto column = [&](int section, const QString &text) {
        if (text.isEmpty())
            return;
        const QRect cell(sectionX(section) + pad, row.top(), h->sectionSize(section) - 2 * pad, height);
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(text, Qt::ElideRight, cell.width()));
    };
    column(tsLimit, ToDoLimitColumnText(*item));
    column(tsCompleted, ToDoCompletedColumnText(*item));

    const int textLeft = sectionX(tsText) + pad;
    const QRect textRect(textLeft, row.top(), std::max(0, row.right() - textLeft), height);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item->Text);

    if (ScratchOut && item->Checked) {
        const int middle = row.top() + height / 2;
        const int right = textLeft + fm.horizontalAdvance(item->Text) + 10;
        // From the item's own left edge: the box stays clear.
        const int left = sectionX(tsMarks);
        painter.drawLine(left, middle - 1, right, middle - 1);
        painter.drawLine(left, middle + 1, right, middle + 1);
    }
}
