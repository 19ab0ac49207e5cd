#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QSystemTrayIcon;

// The icon in the notification area and its menu. Its items stand for the
// main window's commands: each follows its command's enabled state, so an
// item is never offered while the command cannot run.
class TTrayIcon : public QObject
{
    Q_OBJECT
public:
    explicit TTrayIcon(QObject *parent = nullptr);
    ~TTrayIcon() override;

    // `follow`, when given, lends the item its enabled state from now on.
    QAction *AddItem(const QString &caption, const std::function<void()> &run, QAction *follow = nullptr);
    void AddSeparator();
    void SetHint(const QString &hint);
    void Show();
    void Hide();

    QMenu *menu() const { return m_menu; }
    QSystemTrayIcon *icon() const { return m_icon; }

Q_SIGNALS:
    // A left click; a right click opens the menu and does nothing else.
    void clicked();

private:
    QMenu *m_menu;
    QSystemTrayIcon *m_icon;
};
