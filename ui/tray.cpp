#include "ui/tray.h"

#include "ui/programicon.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>

TTrayIcon::TTrayIcon(QObject *parent)
    : QObject(parent), m_menu(new QMenu), m_icon(new QSystemTrayIcon(ProgramIcon(), this))
{
    m_menu->setObjectName(QStringLiteral("pmnuTray"));
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            Q_EMIT clicked();
    });
}

TTrayIcon::~TTrayIcon()
{
    delete m_menu;
}

QAction *TTrayIcon::AddItem(const QString &caption, const std::function<void()> &run, QAction *follow)
{
    QAction *item = m_menu->addAction(caption);
    connect(item, &QAction::triggered, this, run);
    if (follow) {
        item->setEnabled(follow->isEnabled());
        connect(follow, &QAction::enabledChanged, item, &QAction::setEnabled);
    }
    return item;
}

void TTrayIcon::AddSeparator()
{
    m_menu->addSeparator();
}

void TTrayIcon::SetHint(const QString &hint)
{
    m_icon->setToolTip(hint);
}

void TTrayIcon::Show()
{
    m_icon->show();
}

void TTrayIcon::Hide()
{
    m_icon->hide();
}
