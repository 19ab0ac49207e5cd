#pragma once

#include <QObject>
#include <QString>

#include <memory>

// A HotKey setting ("Ctrl+F1", "Shift+Ctrl+PgDn") as the desktop services
// want it: the X keysym and core modifier mask for a passive grab, and the
// trigger text of the desktop portal's global shortcuts ("CTRL+F1").
struct THotKeySpec
{
    quint32 keysym = 0;
    quint16 modifiers = 0;
    QString portalTrigger;
    bool isValid() const { return keysym != 0; }
};

// Invalid for an empty text, an unknown key name or an unknown modifier.
THotKeySpec ParseHotKey(const QString &text);

class THotKeyBackend;

// The system-wide key that brings the program back. On X11 the key is
// grabbed on the root window; on Wayland the desktop portal binds it, where
// the portal offers global shortcuts. Either way `activated` is emitted when
// the user presses it, whatever window has the focus.
class TAppHotKey : public QObject
{
    Q_OBJECT
public:
    enum TResult {
        hrRegistered,
        // The portal answers later: `failed` may still follow.
        hrPending,
        hrFailed,
        // No desktop to register with (the off-screen platform of tests and
        // benchmarks): nobody could press the key, so nothing is said.
        hrNoDesktop,
    };

    explicit TAppHotKey(QObject *parent = nullptr);
    ~TAppHotKey() override;

    // Drops any key held before.
    TResult Register(const QString &text);
    void Release();
    bool isRegistered() const;

Q_SIGNALS:
    void activated();
    // The portal refused the key after Register answered hrPending.
    void failed();

private:
    std::unique_ptr<THotKeyBackend> m_backend;
};
