#pragma once

#include <QString>

#include <optional>

// What a notification sounds like: the chosen sound file when it exists, the
// desktop's information sound otherwise (an empty `File`); nothing while
// sounds are off.
struct TNotifySound
{
    QString File;
};

std::optional<TNotifySound> NotifySoundFor(bool doSound, const QString &fileName);
