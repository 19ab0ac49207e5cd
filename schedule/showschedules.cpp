#include "schedule/showschedules.h"

#include "core/settingskeys.h"
#include "widgets/fontconv.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <qdrawutil.h>

#include <cmath>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Headings look like buttons, contents like a sheet of paper; a cell that
// happens to be current is never highlighted, as nothing here can be chosen.
class TScheduleGridDelegate : public QStyledItemDelegate
{
public:
    TScheduleGridDelegate(QColor contentBackground, QColor contentText, QObject *parent)
        : QStyledItemDelegate(parent), m_background(contentBackground), m_text(contentText)
    {
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect r = option.rect;
        const QString text = index.data().toString().replace(kCrLf, QStringLiteral("\n"));
        const QPalette &pal = option.palette;
        p->save();
        if (index.row() == 0 || index.column() == 0) {
            p->fillRect(r, pal.color(QPalette::Button));
            qDrawShadePanel(p, r, pal, false, 1);
            QFont bold = option.font;
            bold.setBold(true);
            p->setFont(bold);
            p->setPen(pal.color(QPalette::ButtonText));
            p->drawText(r, Qt::AlignCenter, text);
        } else {
            p->fillRect(r, m_background);
            p->setPen(pal.color(QPalette::Mid));
            p->drawRect(r.adjusted(0, 0, -1, -1));
            p->setFont(option.font);
            p->setPen(m_text);
            p->drawText(r.adjusted(2, 2, -2, 0), Qt::AlignLeft | Qt::AlignTop, text);
        }
        p->restore();
    }

private:
    QColor m_background;
    QColor m_text;
};

} // namespace

int UpcomingRowHeight(const QString &content, int textHeight)
{
    if (content.isEmpty())
        return 0;
    return static_cast<int>(std::lround(1.2 * textHeight)) * (static_cast<int>(content.count(kCrLf)) + 1);
}

TfrmShowSchedules::TfrmShowSchedules(TShowMode mode, const TUpcomingSchedules &upcoming, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_mode(mode)
{
    setObjectName(QStringLiteral("TfrmShowSchedules"));
    setWindowTitle(QStringLiteral("今後の予定"));
    auto *layout = new QVBoxLayout(this);

    m_lblGreetings = new QLabel(upcoming.Greeting, this);
    m_lblGreetings->setObjectName(QStringLiteral("lblGreetings"));
    layout->addWidget(m_lblGreetings);
    layout->addWidget(new QLabel(QStringLiteral("今後7日間の予定と備忘録は以下のようになっています。"), this));

    m_grdSchedules = new QTableWidget(static_cast<int>(upcoming.Rows.size()), 2, this);
    m_grdSchedules->setObjectName(QStringLiteral("grdSchedules"));
    m_grdSchedules->horizontalHeader()->hide();
    m_grdSchedules->verticalHeader()->hide();
    m_grdSchedules->setShowGrid(false);
    m_grdSchedules->setSelectionMode(QAbstractItemView::NoSelection);
    m_grdSchedules->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdSchedules->setFocusPolicy(Qt::NoFocus);
    m_grdSchedules->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grdSchedules->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QFont font = m_grdSchedules->font();
    QColor textColor = palette().color(QPalette::Text);
    if (ApplyFontSetting(setting::ScheduleListFont(), font, textColor))
        m_grdSchedules->setFont(font);
    const QColor background = ColorToQColor(setting::BkColorScheduleList());
    QPalette pal = m_grdSchedules->palette();
    pal.setColor(QPalette::Base, background);
    m_grdSchedules->setPalette(pal);
    m_grdSchedules->setItemDelegate(new TScheduleGridDelegate(background, textColor, m_grdSchedules));
    for (int row = 0; row < upcoming.Rows.size(); ++row) {
        m_grdSchedules->setItem(row, 0, new QTableWidgetItem(upcoming.Rows[row].Heading));
        m_grdSchedules->setItem(row, 1, new QTableWidgetItem(upcoming.Rows[row].Content));
    }
    layout->addWidget(m_grdSchedules, 1);
    m_grdSchedules->viewport()->installEventFilter(this);

    auto *bottom = new QHBoxLayout;
    m_chkShowSchedules = new QCheckBox(mode == smStartUp ? QStringLiteral("次回から今後の予定を起動時に表示しない。")
                                                         : QStringLiteral("次回から今後の予定を終了時に表示しない。"),
                                       this);
    m_chkShowSchedules->setObjectName(QStringLiteral("chkShowSchedules"));
    m_chkShowSchedules->setToolTip(QStringLiteral(" 後でオプションから表示・非表示を\r\n切り替えることができます。")
                                       .replace(kCrLf, QStringLiteral("\n")));
    bottom->addWidget(m_chkShowSchedules, 1);
    m_btnOK = new QPushButton(QStringLiteral("OK"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setDefault(true);
    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);
    bottom->addWidget(m_btnOK);
    layout->addLayout(bottom);

    resize(600, 460);
    layoutGrid();
    m_btnOK->setFocus();
    // While this window is open it answers every loss of the activation by
    // coming back on top: it is there to be read before anything else.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive && isVisible())
            keepOnTop();
    });
}

TfrmShowSchedules::~TfrmShowSchedules() = default;

void TfrmShowSchedules::layoutGrid()
{
    const QFontMetrics fm(m_grdSchedules->font());
    const int lineHeight = fm.boundingRect(QStringLiteral("明後日")).height();
    m_grdSchedules->verticalHeader()->setMinimumSectionSize(0);
    m_grdSchedules->verticalHeader()->setDefaultSectionSize(lineHeight);
    for (int row = 1; row < m_grdSchedules->rowCount(); ++row)
        m_grdSchedules->setRowHeight(row, UpcomingRowHeight(m_grdSchedules->item(row, 1)->text(), fm.height()));
    // Wide enough for the longest date, bold, with a blank either side.
    QFont bold = m_grdSchedules->font();
    bold.setBold(true);
    const int headingWidth = QFontMetrics(bold).horizontalAdvance(QStringLiteral(" 12/31(日) "));
    m_grdSchedules->setColumnWidth(0, headingWidth);
    m_grdSchedules->setColumnWidth(1, std::max(0, m_grdSchedules->viewport()->width() - headingWidth - 6));
}

void TfrmShowSchedules::keepOnTop()
{
    raise();
}

bool TfrmShowSchedules::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Esc is OK here: the box says what happens next time either way.
        accept();
        return true;
    }
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        keepOnTop();
    return QDialog::event(event);
}

bool TfrmShowSchedules::eventFilter(QObject *watched, QEvent *event)
{
    // The content column takes whatever width the grid is given.
    if (watched == m_grdSchedules->viewport() && event->type() == QEvent::Resize)
        layoutGrid();
    return QDialog::eventFilter(watched, event);
}

void TfrmShowSchedules::done(int result)
{
    disconnect(qApp, &QGuiApplication::applicationStateChanged, this, nullptr);
    if (result == QDialog::Accepted && !m_written) {
        m_written = true;
        const bool showNextTime = !m_chkShowSchedules->isChecked();
        if (m_mode == smStartUp)
            setting::SetShowScheduleOnStartUp(showNextTime);
        else
            setting::SetOnClose(showNextTime);
    }
    QDialog::done(result);
}
