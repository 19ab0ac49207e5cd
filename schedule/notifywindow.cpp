#include "schedule/notifywindow.h"

#include "core/appglobal.h"
#include "core/global.h"
#include "core/prompter.h"
#include "core/settingskeys.h"
#include "widgets/fontconv.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The window's two pictures: an alarm clock for a schedule that is due, a
// calendar leaf for an advance notice. Drawn at twice the size so they stay
// sharp on a high-density screen.
QPixmap noticePicture(bool alarm)
{
    constexpr int kScale = 2;
    QPixmap pixmap(32 * kScale, 32 * kScale);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kScale, kScale);
    if (alarm) {
        const QColor body(0xd0, 0x30, 0x30);
        p.setPen(QPen(body.darker(130), 1.5));
        p.setBrush(body);
        p.drawEllipse(QRectF(2.5, 2.5, 9, 9));   // left bell
        p.drawEllipse(QRectF(20.5, 2.5, 9, 9));  // right bell
        p.drawLine(QPointF(8, 27), QPointF(5, 30.5));
        p.drawLine(QPointF(24, 27), QPointF(27, 30.5));
        p.drawEllipse(QRectF(4.5, 5.5, 23, 23)); // case
        p.setBrush(Qt::white);
        p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
        p.drawEllipse(QRectF(7.5, 8.5, 17, 17)); // face
        p.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 17), QPointF(16, 11));
        p.drawLine(QPointF(16, 17), QPointF(20, 19));
    } else {
        const QColor band(0x2e, 0x8b, 0x57);
        p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(3.5, 5.5, 25, 24), 2, 2);
        p.setBrush(band);
        p.drawRect(QRectF(3.5, 5.5, 25, 7));
        p.setPen(QPen(QColor(0x50, 0x50, 0x50), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 3), QPointF(10, 8));
        p.drawLine(QPointF(22, 3), QPointF(22, 8));
        p.setPen(QPen(band.darker(120), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 16), QPointF(16, 22));
        p.drawPoint(QPointF(16, 26));
    }
    p.end();
    pixmap.setDevicePixelRatio(kScale);
    return pixmap;
}

} // namespace

TfrmNotify::TfrmNotify(TPrompter &prompter, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_prompter(prompter)
{
    setObjectName(QStringLiteral("TfrmNotify"));
    setModal(false);
    // It comes up over every window without taking the keyboard from what
    // the user is typing in another program.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("imgNotify"));
    m_icon->setFixedSize(32, 32);
    m_lblTitle = new QLabel(QStringLiteral("予定の時間です"), this);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setWordWrap(true);
    top->addWidget(m_icon);
    top->addWidget(m_lblTitle, 1);
    layout->addLayout(top);
    m_memMemo = new QPlainTextEdit(this);
    m_memMemo->setObjectName(QStringLiteral("memMemo"));
    m_memMemo->setReadOnly(true);
    layout->addWidget(m_memMemo, 1);
    auto *buttons = new QHBoxLayout;
    m_btnEdit = new QPushButton(QStringLiteral("編集(&E)"), this);
    m_btnEdit->setObjectName(QStringLiteral("btnEditSchedule"));
    m_btnEdit->setAutoDefault(false);
    m_btnDelete = new QPushButton(QStringLiteral("削除(&D)"), this);
    m_btnDelete->setObjectName(QStringLiteral("btnDelete"));
    m_btnDelete->setAutoDefault(false);
    m_btnClose = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setDefault(true);
    connect(m_btnEdit, &QPushButton::clicked, this, &TfrmNotify::edit);
    connect(m_btnDelete, &QPushButton::clicked, this, &TfrmNotify::deleteSchedule);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(m_btnEdit);
    buttons->addWidget(m_btnDelete);
    buttons->addStretch(1);
    buttons->addWidget(m_btnClose);
    layout->addLayout(buttons);
    setFixedSize(380, 230);
}

void TfrmNotify::Enqueue(const TNotice &notice)
{
    m_queue.enqueue(notice);
    if (!isVisible() && !m_held)
        showNext();
}

void TfrmNotify::ForgetMissing(const std::function<bool(const TAlarm2 *)> &exists)
{
    for (TNotice &waiting : m_queue)
        if (waiting.schedule && !exists(waiting.schedule))
            waiting.schedule = nullptr;
    if (m_current.schedule && !exists(m_current.schedule)) {
        m_current.schedule = nullptr;
        showButtons();
    }
}

void TfrmNotify::showButtons()
{
    // A ToDo item's notice has nothing these could act on.
    m_btnEdit->setVisible(m_current.schedule != nullptr);
    m_btnDelete->setVisible(m_current.schedule != nullptr);
}

void TfrmNotify::showNext()
{
    if (m_queue.isEmpty())
        return;
    m_current = m_queue.dequeue();
    const bool alarm = m_current.kind == TNotice::nkAlarm;
    m_icon->setPixmap(noticePicture(alarm));
    setWindowTitle(m_current.caption.isEmpty() ? GetProductNameText() : m_current.caption);
    m_lblTitle->setText(m_current.title);
    m_memMemo->setPlainText(m_current.text);
    QPalette pal = m_memMemo->palette();
    pal.setColor(QPalette::Base, ColorToQColor(alarm ? setting::BkColorAlarm() : setting::BkColorAlert()));
    QFont font = m_memMemo->font();
    QColor color = pal.color(QPalette::Text);
    if (ApplyFontSetting(alarm ? setting::AlarmFont() : setting::AlertFont(), font, color)) {
        m_memMemo->setFont(font);
        pal.setColor(QPalette::Text, color);
    }
    m_memMemo->setPalette(pal);
    showButtons();
    if (QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    // Within the program the window takes the keyboard as a message box would;
    // over another program it only comes to the top.
    if (QApplication::activeWindow())
        activateWindow();
    m_btnClose->setFocus();
    Q_EMIT Shown(m_current);
}

void TfrmNotify::edit()
{
    TAlarm2 *schedule = m_current.schedule;
    if (!schedule)
        return;
    m_held = true;
    hide();
    Q_EMIT EditRequested(schedule);
    m_held = false;
    done(QDialog::Accepted);
}

void TfrmNotify::deleteSchedule()
{
    TAlarm2 *schedule = m_current.schedule;
    if (!schedule)
        return;
    if (GetDeleteMessage()) {
        // The question must not sit under the window that asked it.
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
        show();
        const bool yes = m_prompter.Confirm(QStringLiteral("この予定を削除しますか?"));
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        show();
        if (!yes)
            return;
        // The question's own loop may have let the schedule go meanwhile.
        schedule = m_current.schedule;
    }
    done(QDialog::Accepted);
    Q_EMIT DeleteRequested(schedule);
}

void TfrmNotify::done(int result)
{
    QDialog::done(result);
    // The next notice waits until this one is out of the way.
    if (!m_queue.isEmpty() && !m_held)
        QTimer::singleShot(0, this, &TfrmNotify::showNext);
}
