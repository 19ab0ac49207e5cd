#include "ui/hotkey.h"

#include "ui/hotkey_p.h"

#include <QGuiApplication>
#include <QStringList>

namespace {

struct TKeyName
{
    const char *names; // the names a stored HotKey may use, '|' between them
    quint32 keysym;
    const char *portalName; // the XKB key name the portal expects
};

// The key names of stored shortcuts ("BkSp", "PgDn", "Ins") and Qt's own.
constexpr TKeyName kKeys[] = {
    {"Esc|Escape", 0xff1b, "Escape"},
    {"Enter|Return", 0xff0d, "Return"},
    {"Space", 0x0020, "space"},
    {"Tab", 0xff09, "Tab"},
    {"BkSp|Backspace", 0xff08, "BackSpace"},
    {"Ins|Insert", 0xff63, "Insert"},
    {"Del|Delete", 0xffff, "Delete"},
    {"Home", 0xff50, "Home"},
    {"End", 0xff57, "End"},
    {"PgUp|PageUp", 0xff55, "Page_Up"},
    {"PgDn|PgDown|PageDown", 0xff56, "Page_Down"},
    {"Left", 0xff51, "Left"},
    {"Up", 0xff52, "Up"},
    {"Right", 0xff53, "Right"},
    {"Down", 0xff54, "Down"},
};

// X core modifier bits.
constexpr quint16 kShift = 1u << 0;
constexpr quint16 kControl = 1u << 2;
constexpr quint16 kAlt = 1u << 3; // Mod1

bool parseKey(const QString &name, THotKeySpec &key)
{
    if (name.size() == 1) {
        const QChar c = name.at(0).toLower();
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            key.keysym = c.unicode(); // Latin keysyms are their characters
            key.portalTrigger += c;
            return true;
        }
        return false;
    }
    if (name.size() >= 2 && name.at(0).toUpper() == QLatin1Char('F')) {
        bool ok = false;
        const int n = name.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= 24) {
            key.keysym = 0xffbe + static_cast<quint32>(n - 1);
            key.portalTrigger += QStringLiteral("F%1").arg(n);
            return true;
        }
        return false;
    }
    for (const TKeyName &k : kKeys) {
        const QStringList names = QString::fromLatin1(k.names).split(QLatin1Char('|'));
        if (names.contains(name, Qt::CaseInsensitive)) {
            key.keysym = k.keysym;
            key.portalTrigger += QString::fromLatin1(k.portalName);
            return true;
        }
    }
    return false;
}

} // namespace

THotKeySpec ParseHotKey(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('+'));
    THotKeySpec key;
    if (parts.isEmpty() || parts.last().trimmed().isEmpty())
        return {};
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const QString m = parts[i].trimmed();
        if (m.compare(QLatin1String("Shift"), Qt::CaseInsensitive) == 0) {
            key.modifiers |= kShift;
            key.portalTrigger += QStringLiteral("SHIFT+");
        } else if (m.compare(QLatin1String("Ctrl"), Qt::CaseInsensitive) == 0) {
            key.modifiers |= kControl;
            key.portalTrigger += QStringLiteral("CTRL+");
        } else if (m.compare(QLatin1String("Alt"), Qt::CaseInsensitive) == 0) {
            key.modifiers |= kAlt;
            key.portalTrigger += QStringLiteral("ALT+");
        } else {
            return {};
        }
    }
    if (!parseKey(parts.last().trimmed(), key))
        return {};
    return key;
}

TAppHotKey::TAppHotKey(QObject *parent) : QObject(parent)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        m_backend = MakeX11HotKey(*this);
    else if (platform.startsWith(QLatin1String("wayland")))
        m_backend = MakePortalHotKey(*this);
}

TAppHotKey::~TAppHotKey()
{
    Release();
}

TAppHotKey::TResult TAppHotKey::Register(const QString &text)
{
    Release();
    const THotKeySpec key = ParseHotKey(text);
    if (!key.isValid())
        return hrFailed;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return hrNoDesktop;
    if (!m_backend)
        return hrFailed;
    return m_backend->Grab(key);
}

void TAppHotKey::Release()
{
    if (m_backend)
        m_backend->Ungrab();
}

bool TAppHotKey::isRegistered() const
{
    return m_backend && m_backend->IsGrabbed();
}
