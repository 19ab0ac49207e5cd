#include "schedule/colorswatchmenu.h"

#include "schedule/schedulecolors.h"
#include "widgets/fontconv.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidgetAction>

namespace {

constexpr int kFrame = 2;
constexpr int kPadding = 6;

} // namespace

// The swatches themselves, one widget in the menu so that they can stand in
// two columns the way a menu of plain items cannot.
class TScheduleColorMenu::TSwatches : public QWidget
{
public:
    explicit TSwatches(TScheduleColorMenu *menu) : QWidget(menu), m_menu(menu)
    {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        const QFontMetrics fm(font());
        m_cell = QSize(fm.horizontalAdvance(defaultText()) + 2 * kPadding, fm.height() + kPadding);
        setFixedSize(m_cell.width() * 2 + 3, m_cell.height() * kScheduleColorSecondColumn + 2);
    }

    QColor background = Qt::white;
    QColor text = Qt::black;
    int current = -1;

    static QString defaultText() { return QStringLiteral("デフォルト"); }

    QRect cellRect(int index) const
    {
        const int column = index < kScheduleColorSecondColumn ? 0 : 1;
        const int row = column == 0 ? index : index - kScheduleColorSecondColumn;
        return QRect(1 + column * (m_cell.width() + 1), 1 + row * m_cell.height(), m_cell.width(), m_cell.height());
    }

    int indexAt(const QPoint &pos) const
    {
        for (int i = 0; i < int(ScheduleColors().size()); ++i)
            if (cellRect(i).contains(pos))
                return i;
        return -1;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const auto colors = ScheduleColors();
        for (int i = 0; i < int(colors.size()); ++i) {
            const QRect r = cellRect(i).adjusted(1, 1, -1, -1);
            if (!colors[size_t(i)].UseColor) {
                p.fillRect(r, background);
                p.setPen(text);
                p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, defaultText());
            } else {
                p.fillRect(r, ColorToQColor(colors[size_t(i)].Color));
            }
            // A hairline keeps the light swatches apart from the menu's face.
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            if (i == current) {
                // A sunken frame marks the entry under the pointer.
                const QRect f = cellRect(i);
                const QColor shadow = palette().color(QPalette::Shadow);
                const QColor light = palette().color(QPalette::Light);
                for (int k = 0; k < kFrame; ++k) {
                    const QRect e = f.adjusted(k, k, -k - 1, -k - 1);
                    p.setPen(shadow);
                    p.drawLine(e.topLeft(), e.topRight());
                    p.drawLine(e.topLeft(), e.bottomLeft());
                    p.setPen(light);
                    p.drawLine(e.bottomLeft(), e.bottomRight());
                    p.drawLine(e.topRight(), e.bottomRight());
                }
            }
        }
    }
    void mouseMoveEvent(QMouseEvent *event) override { setCurrent(indexAt(event->position().toPoint())); }
    void leaveEvent(QEvent *) override { setCurrent(-1); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const int index = indexAt(event->position().toPoint());
        if (index >= 0)
            choose(index);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        const int count = int(ScheduleColors().size());
        int next = current < 0 ? 0 : current;
        switch (event->key()) {
        case Qt::Key_Down: next = std::min(count - 1, next + 1); break;
        case Qt::Key_Up: next = std::max(0, next - 1); break;
        case Qt::Key_Right: next = std::min(count - 1, next + kScheduleColorSecondColumn); break;
        case Qt::Key_Left: next = std::max(0, next - kScheduleColorSecondColumn); break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (current >= 0)
                choose(current);
            return;
        default: QWidget::keyPressEvent(event); return;
        }
        setCurrent(next);
    }

private:
    void setCurrent(int index)
    {
        if (index == current)
            return;
        current = index;
        update();
    }
    void choose(int index)
    {
        // A choice ends the whole menu, as choosing any other item would.
        for (QWidget *w = m_menu; qobject_cast<QMenu *>(w); w = w->parentWidget())
            w->close();
        Q_EMIT m_menu->Chosen(index);
    }

    TScheduleColorMenu *m_menu;
    QSize m_cell;
};

TScheduleColorMenu::TScheduleColorMenu(QWidget *parent) : QMenu(QStringLiteral("色指定(&I)"), parent)
{
    setObjectName(QStringLiteral("pmnuColor"));
    m_swatches = new TSwatches(this);
    auto *action = new QWidgetAction(this);
    action->setDefaultWidget(m_swatches);
    addAction(action);
    connect(this, &QMenu::aboutToShow, this, [this] {
        m_swatches->current = -1;
        m_swatches->setFocus();
    });
}

void TScheduleColorMenu::SetListColors(const QColor &background, const QColor &text)
{
    m_swatches->background = background;
    m_swatches->text = text;
}

int TScheduleColorMenu::highlighted() const
{
    return m_swatches->current;
}
