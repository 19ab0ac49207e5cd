#include "ui/hotkey_p.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QVariantMap>

#include <functional>
#include <utility>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kShortcuts = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kShortcutId = QStringLiteral("restore-main-window");

struct TPortalShortcut
{
    QString id;
    QVariantMap options;
};

QDBusArgument &operator<<(QDBusArgument &arg, const TPortalShortcut &s)
{
    arg.beginStructure();
    arg << s.id << s.options;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, TPortalShortcut &s)
{
    arg.beginStructure();
    arg >> s.id >> s.options;
    arg.endStructure();
    return arg;
}

} // namespace

Q_DECLARE_METATYPE(TPortalShortcut)

namespace {

// The portal works by requests: each call names a token, and the answer
// comes as a Response signal on a request object derived from it.
class TPortalHotKey final : public QObject, public THotKeyBackend
{
    Q_OBJECT
public:
    explicit TPortalHotKey(TAppHotKey &owner) : m_owner(owner), m_bus(QDBusConnection::sessionBus())
    {
        qDBusRegisterMetaType<TPortalShortcut>();
        qDBusRegisterMetaType<QList<TPortalShortcut>>();
        m_bus.connect(kService, kPath, kShortcuts, QStringLiteral("Activated"), this,
                      SLOT(onActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    }
    ~TPortalHotKey() override { TPortalHotKey::Ungrab(); }

    TAppHotKey::TResult Grab(const THotKeySpec &key) override
    {
        Ungrab();
        m_trigger = key.portalTrigger;
        const QString token = nextToken();
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kShortcuts, QStringLiteral("CreateSession"));
        call << QVariantMap{{QStringLiteral("handle_token"), token},
                            {QStringLiteral("session_handle_token"), nextToken()}};
        if (!request(call, token, [this](uint response, const QVariantMap &results) {
                if (response != 0) {
                    refuse();
                    return;
                }
                m_session = results.value(QStringLiteral("session_handle")).toString();
                bind();
            }))
            return TAppHotKey::hrFailed;
        return TAppHotKey::hrPending;
    }

    void Ungrab() override
    {
        if (!m_session.isEmpty())
            m_bus.call(QDBusMessage::createMethodCall(kService, m_session, QStringLiteral("org.freedesktop.portal.Session"),
                                                      QStringLiteral("Close")),
                       QDBus::NoBlock);
        m_session.clear();
        m_bound = false;
        ++m_generation; // answers to an abandoned request are ignored
    }

    bool IsGrabbed() const override { return m_bound; }

public Q_SLOTS:
    void onActivated(const QDBusObjectPath &session, const QString &id, qulonglong, const QVariantMap &)
    {
        if (m_bound && session.path() == m_session && id == kShortcutId)
            Q_EMIT m_owner.activated();
    }

private:
    void bind()
    {
        const QString token = nextToken();
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kShortcuts, QStringLiteral("BindShortcuts"));
        const QList<TPortalShortcut> shortcuts{
            {kShortcutId,
             {{QStringLiteral("description"), QStringLiteral("Quillmereを前面に表示")},
              {QStringLiteral("preferred_trigger"), m_trigger}}}};
        call << QVariant::fromValue(QDBusObjectPath(m_session)) << QVariant::fromValue(shortcuts) << QString()
             << QVariantMap{{QStringLiteral("handle_token"), token}};
        if (!request(call, token, [this](uint response, const QVariantMap &) {
                if (response != 0)
                    refuse();
                else
                    m_bound = true;
            }))
            refuse();
    }

    void refuse()
    {
        Ungrab();
        Q_EMIT m_owner.failed();
    }

    QString nextToken() { return QStringLiteral("quillmere%1").arg(++m_tokens); }

    // Listens for the answer first, so that a quick portal is not missed.
    bool request(const QDBusMessage &call, const QString &token, std::function<void(uint, const QVariantMap &)> answer)
    {
        QString sender = m_bus.baseService().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
        m_pending = std::move(answer);
        m_pendingPath = path;
        m_pendingGeneration = m_generation;
        m_bus.connect(kService, path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"), this,
                      SLOT(onResponse(uint, QVariantMap)));
        const QDBusMessage reply = m_bus.call(call, QDBus::Block, 5000);
        return reply.type() == QDBusMessage::ReplyMessage;
    }

public Q_SLOTS:
    void onResponse(uint response, const QVariantMap &results)
    {
        m_bus.disconnect(kService, m_pendingPath, QStringLiteral("org.freedesktop.portal.Request"),
                         QStringLiteral("Response"), this, SLOT(onResponse(uint, QVariantMap)));
        if (!m_pending || m_pendingGeneration != m_generation)
            return;
        const auto answer = std::exchange(m_pending, nullptr);
        answer(response, results);
    }

private:
    TAppHotKey &m_owner;
    QDBusConnection m_bus;
    QString m_trigger;
    QString m_session;
    bool m_bound = false;
    int m_tokens = 0;
    quint64 m_generation = 0;
    quint64 m_pendingGeneration = 0;
    std::function<void(uint, const QVariantMap &)> m_pending;
    QString m_pendingPath;
};

bool portalOffersShortcuts()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << kShortcuts << QStringLiteral("version");
    return bus.call(get, QDBus::Block, 2000).type() == QDBusMessage::ReplyMessage;
}

} // namespace

std::unique_ptr<THotKeyBackend> MakePortalHotKey(TAppHotKey &owner)
{
    if (!portalOffersShortcuts())
        return nullptr;
    return std::make_unique<TPortalHotKey>(owner);
}

#include "hotkey_portal.moc"
