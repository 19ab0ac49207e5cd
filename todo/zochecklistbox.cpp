#include "todo/zochecklistbox.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

// Every row is one line of the control's item height; the view asks this
// once (uniform rows), not for each of thousands of rows.
class TRowHeight final : public QStyledItemDelegate
{
public:
    TRowHeight(const TZoCheckListBox &list) : QStyledItemDelegate(const_cast<TZoCheckListBox *>(&list)), m_list(list) {}
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {1, m_list.ItemHeight()};
    }

private:
    const TZoCheckListBox &m_list;
};

} // namespace

TZoCheckListBox::TZoCheckListBox(QWidget *parent) : QTreeView(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setItemDelegate(new TRowHeight(*this));
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    connect(header(), &QHeaderView::sectionResized, this, [this](int section) {
        if (!m_fitting && section < header()->count() - 1)
            FitLastSection();
    });
}

void TZoCheckListBox::setModel(QAbstractItemModel *model)
{
    if (QAbstractItemModel *old = this->model())
        disconnect(old, nullptr, this, nullptr);
    QTreeView::setModel(model);
    if (!model)
        return;
    connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        if (AutoResize)
            measureRows(first, last);
        if (last == this->model()->rowCount() - 1)
            Q_EMIT OnAddString();
        else
            Q_EMIT OnInsertString();
    });
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex &, int first, int last) {
        bool widest = false;
        for (int row = first; AutoResize && SizeAfterDel && row <= last && !widest; ++row)
            widest = measure(row) == m_widest;
        if (widest) {
            m_widest = 0;
            for (int row = 0; row < this->model()->rowCount(); ++row)
                if (row < first || row > last)
                    m_widest = std::max(m_widest, measure(row));
            SetHorizontalExtent(m_widest);
        }
    });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { Q_EMIT OnDeleteString(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        if (AutoResize) {
            m_widest = 0;
            SetHorizontalExtent(0);
        }
        Q_EMIT OnResetContent();
    });
    FitLastSection();
}

void TZoCheckListBox::SetItemHeight(int height)
{
    if (height == m_itemHeight || height <= 0)
        return;
    m_itemHeight = height;
    // Uniform rows: the view measures again only when told its layout changed.
    doItemsLayout();
}

int TZoCheckListBox::CheckWidth() const
{
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
}

QRect TZoCheckListBox::CheckRect(const QRect &rowRect) const
{
    const int w = CheckWidth();
    const int h = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    return QRect(rowRect.left() + 2, rowRect.top() + (rowRect.height() - h) / 2, w, h);
}

int TZoCheckListBox::measure(int row) const
{
    const QString text = model()->index(row, 0).data(Qt::DisplayRole).toString();
    return fontMetrics().horizontalAdvance(text + QLatin1Char('x')) + CheckWidth();
}

void TZoCheckListBox::measureRows(int first, int last)
{
    for (int row = first; row <= last; ++row)
        m_widest = std::max(m_widest, measure(row));
    SetHorizontalExtent(m_widest);
}

void TZoCheckListBox::SetHorizontalExtent(int extent)
{
    if (extent == m_extent)
        return;
    m_extent = extent;
    FitLastSection();
}

void TZoCheckListBox::FitLastSection()
{
    QHeaderView *h = header();
    const int last = h->count() - 1;
    if (last < 0 || m_fitting)
        return;
    m_fitting = true;
    h->setSectionResizeMode(last, QHeaderView::Fixed);
    int before = 0;
    for (int i = 0; i < last; ++i)
        before += h->sectionSize(i);
    const int rest = viewport()->width() - before;
    const int wanted = std::max(rest, m_extent - before);
    h->resizeSection(last, std::max(wanted, 20));
    m_fitting = false;
}

void TZoCheckListBox::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    FitLastSection();
}

void TZoCheckListBox::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    ++m_paintedRows;
    const bool selected = selectionModel() && selectionModel()->isSelected(index);
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    const QRect full(0, option.rect.top(), viewport()->width(), option.rect.height());
    painter->save();
    painter->fillRect(full,
                      selected ? palette().brush(group, QPalette::Highlight) : palette().brush(group, QPalette::Base));
    const QRect row(header()->sectionViewportPosition(0), option.rect.top(), header()->length(), option.rect.height());

    QStyleOptionButton box;
    box.initFrom(this);
    box.rect = CheckRect(row);
    const Qt::CheckState state = index.siblingAtColumn(0).data(Qt::CheckStateRole).value<Qt::CheckState>();
    box.state = (state == Qt::Checked ? QStyle::State_On : QStyle::State_Off) | QStyle::State_Enabled;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, this);

    painter->setFont(font());
    painter->setPen(palette().color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    if (OnDrawItem) {
        OnDrawItem(*painter, row, index, selected);
    } else {
        const QRect text = row.adjusted(CheckWidth() + 6, 0, 0, 0);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, index.siblingAtColumn(0).data().toString());
    }
    if (hasFocus() && currentIndex().row() == index.row()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = full.adjusted(0, 0, -1, -1);
        focus.backgroundColor = palette().color(group, selected ? QPalette::Highlight : QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, this);
    }
    painter->restore();
}

bool TZoCheckListBox::onCheckBox(const QPoint &pos, QModelIndex &index) const
{
    index = indexAt(pos);
    if (!index.isValid())
        return false;
    const QRect rect = visualRect(index);
    const QRect row(header()->sectionViewportPosition(0), rect.top(), header()->length(), rect.height());
    return CheckRect(row).adjusted(-2, -2, 2, 2).contains(pos);
}

void TZoCheckListBox::mousePressEvent(QMouseEvent *event)
{
    QModelIndex index;
    const bool onBox = event->button() == Qt::LeftButton && onCheckBox(event->position().toPoint(), index);
    QTreeView::mousePressEvent(event);
    if (onBox)
        Q_EMIT OnClickCheck(index.row());
}

void TZoCheckListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A quick second click on a box flips it back; it opens nothing.
    QModelIndex index;
    if (event->button() == Qt::LeftButton && onCheckBox(event->position().toPoint(), index)) {
        Q_EMIT OnClickCheck(index.row());
        return;
    }
    QTreeView::mouseDoubleClickEvent(event);
}

void TZoCheckListBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && currentIndex().isValid()) {
        Q_EMIT OnClickCheck(currentIndex().row());
        return;
    }
    QTreeView::keyPressEvent(event);
}
