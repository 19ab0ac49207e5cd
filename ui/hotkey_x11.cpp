#include "ui/hotkey_p.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr xcb_keysym_t kNumLockSym = 0xff7f;
// The modifiers a grab must match exactly; the lock keys are left out.
constexpr quint16 kMatched = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

class TX11HotKey final : public THotKeyBackend, public QAbstractNativeEventFilter
{
public:
    TX11HotKey(TAppHotKey &owner, xcb_connection_t *connection)
        : m_owner(owner), m_connection(connection), m_symbols(xcb_key_symbols_alloc(connection))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        qApp->installNativeEventFilter(this);
    }
    ~TX11HotKey() override
    {
        qApp->removeNativeEventFilter(this);
        TX11HotKey::Ungrab();
        xcb_key_symbols_free(m_symbols);
    }

    TAppHotKey::TResult Grab(const THotKeySpec &key) override
    {
        Ungrab();
        xcb_keycode_t *codes = xcb_key_symbols_get_keycode(m_symbols, key.keysym);
        const xcb_keycode_t code = codes ? codes[0] : XCB_NO_SYMBOL;
        std::free(codes);
        if (code == XCB_NO_SYMBOL)
            return TAppHotKey::hrFailed;
        // The key must work whether Num Lock and Caps Lock are on or not:
        // each state is a grab of its own.
        const quint16 num = numLockMask();
        std::vector<xcb_void_cookie_t> cookies;
        for (const quint16 locks : {quint16(0), num, quint16(XCB_MOD_MASK_LOCK), quint16(num | XCB_MOD_MASK_LOCK)})
            cookies.push_back(xcb_grab_key_checked(m_connection, 1, m_root, key.modifiers | locks, code,
                                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        m_code = code;
        m_modifiers = key.modifiers;
        m_numLock = num;
        bool taken = false;
        // Another client holding the combination answers BadAccess.
        for (const xcb_void_cookie_t &cookie : cookies) {
            if (xcb_generic_error_t *error = xcb_request_check(m_connection, cookie)) {
                taken = true;
                std::free(error);
            }
        }
        if (taken) {
            Ungrab();
            return TAppHotKey::hrFailed;
        }
        m_grabbed = true;
        return TAppHotKey::hrRegistered;
    }

    void Ungrab() override
    {
        if (m_code == XCB_NO_SYMBOL)
            return;
        for (const quint16 locks :
             {quint16(0), m_numLock, quint16(XCB_MOD_MASK_LOCK), quint16(m_numLock | XCB_MOD_MASK_LOCK)})
            xcb_ungrab_key(m_connection, m_code, m_root, m_modifiers | locks);
        xcb_flush(m_connection);
        m_code = XCB_NO_SYMBOL;
        m_grabbed = false;
    }

    bool IsGrabbed() const override { return m_grabbed; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (!m_grabbed || eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
            return false;
        const auto *press = static_cast<const xcb_key_press_event_t *>(message);
        if (press->detail != m_code || (press->state & kMatched) != m_modifiers)
            return false;
        Q_EMIT m_owner.activated();
        return true;
    }

private:
    // The modifier bit the server gave Num Lock; Mod2 on nearly every setup.
    quint16 numLockMask() const
    {
        quint16 mask = XCB_MOD_MASK_2;
        xcb_keycode_t *numCodes = xcb_key_symbols_get_keycode(m_symbols, kNumLockSym);
        xcb_get_modifier_mapping_reply_t *map =
            xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection), nullptr);
        if (numCodes && map) {
            const xcb_keycode_t *codes = xcb_get_modifier_mapping_keycodes(map);
            const int perModifier = map->keycodes_per_modifier;
            for (int modifier = 0; modifier < 8; ++modifier)
                for (int i = 0; i < perModifier; ++i)
                    for (const xcb_keycode_t *n = numCodes; *n != XCB_NO_SYMBOL; ++n)
                        if (codes[modifier * perModifier + i] == *n)
                            mask = quint16(1u << modifier);
        }
        std::free(map);
        std::free(numCodes);
        return mask;
    }

    TAppHotKey &m_owner;
    xcb_connection_t *m_connection;
    xcb_key_symbols_t *m_symbols;
    xcb_window_t m_root = 0;
    xcb_keycode_t m_code = XCB_NO_SYMBOL;
    quint16 m_modifiers = 0;
    quint16 m_numLock = 0;
    bool m_grabbed = false;
};

} // namespace

std::unique_ptr<THotKeyBackend> MakeX11HotKey(TAppHotKey &owner)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return nullptr;
    return std::make_unique<TX11HotKey>(owner, x11->connection());
}
