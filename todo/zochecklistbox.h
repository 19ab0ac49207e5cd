#pragma once

#include <QTreeView>

#include <functional>

// A check list with a column header, drawn by its owner. Each row's box is
// the model's check state of column 0; the user changes it with a click on
// the box or the space key, which the control reports (OnClickCheck) for
// the owner to apply, instead of writing into the model.
//
// The header's sections lie side by side over one line per row; the last
// section takes the rest of the width, or more when the widest text needs it,
// and the horizontal scroll bar shows whenever that extent exceeds the view.
class TZoCheckListBox : public QTreeView
{
    Q_OBJECT
public:
    explicit TZoCheckListBox(QWidget *parent = nullptr);

    // Draws everything of a row but its box and background: `rect` is the
    // whole row in viewport coordinates, `selected` whether it is drawn in
    // the selection's colours (already set as the painter's pen).
    using TDrawItem =
        std::function<void(QPainter &painter, const QRect &rect, const QModelIndex &index, bool selected)>;
    TDrawItem OnDrawItem;

    // With AutoResize, inserted rows' texts (column 0's display text with
    // one "x", plus the box) widen the extent; with SizeAfterDel as well,
    // removing the widest row measures the rest again.
    bool SizeAfterDel = true;
    bool AutoResize = true;

    int ItemHeight() const { return m_itemHeight; }
    void SetItemHeight(int height);
    // The width of the style's check box glyph.
    int CheckWidth() const;
    // The check box's place in a row.
    QRect CheckRect(const QRect &rowRect) const;

    // The width the rows need: the last section is widened to reach it.
    int HorizontalExtent() const { return m_extent; }
    void SetHorizontalExtent(int extent);
    // Lays the sections out again: fixed sections keep their width, the last
    // takes the rest (at least up to the extent).
    void FitLastSection();

    // How many rows were painted since the counter was last reset: a change
    // of one row must not repaint the others.
    int PaintedRows() const { return m_paintedRows; }
    void ResetPaintedRows() { m_paintedRows = 0; }

Q_SIGNALS:
    // The user asked to flip the box of `row`.
    void OnClickCheck(int row);
    void OnAddString();
    void OnInsertString();
    void OnDeleteString();
    void OnResetContent();

public:
    void setModel(QAbstractItemModel *model) override;

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int measure(int row) const;
    void measureRows(int first, int last);
    bool onCheckBox(const QPoint &pos, QModelIndex &index) const;

    int m_itemHeight = 20;
    int m_extent = 0;
    int m_widest = 0; // AutoResize's widest text so far
    mutable int m_paintedRows = 0;
    bool m_fitting = false;
};
