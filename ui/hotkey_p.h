#pragma once

#include "ui/hotkey.h"

// One way of holding a global key; the platform decides which.
class THotKeyBackend
{
public:
    virtual ~THotKeyBackend() = default;
    virtual TAppHotKey::TResult Grab(const THotKeySpec &key) = 0;
    virtual void Ungrab() = 0;
    virtual bool IsGrabbed() const = 0;
};

// Null when the program does not run on X11.
std::unique_ptr<THotKeyBackend> MakeX11HotKey(TAppHotKey &owner);
// Null when the session has no desktop portal with global shortcuts.
std::unique_ptr<THotKeyBackend> MakePortalHotKey(TAppHotKey &owner);
