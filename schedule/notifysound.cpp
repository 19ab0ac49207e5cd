#include "schedule/notifysound.h"

#include <QFileInfo>

std::optional<TNotifySound> NotifySoundFor(bool doSound, const QString &fileName)
{
    if (!doSound)
        return std::nullopt;
    if (!fileName.isEmpty() && QFileInfo(fileName).isFile())
        return TNotifySound{fileName};
    return TNotifySound{};
}
