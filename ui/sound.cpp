#include "ui/sound.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QThreadPool>

#include <canberra.h>

namespace {

// One context for the program's life: opening one finds the sound server
// and loads the theme, which is too slow to repeat for every notice.
// libcanberra contexts are safe to use from any thread.
ca_context *soundContext()
{
    static ca_context *context = [] {
        ca_context *c = nullptr;
        if (ca_context_create(&c) != CA_SUCCESS)
            return static_cast<ca_context *>(nullptr);
        ca_context_change_props(c, CA_PROP_APPLICATION_NAME, "Quillmere", CA_PROP_APPLICATION_ID,
                                "org.quillmere.Quillmere", nullptr);
        return c;
    }();
    return context;
}

void play(const QByteArray &file)
{
    ca_context *c = soundContext();
    if (!c)
        return;
    // A missing server or device only makes the call fail; the user is not
    // told, as a notice without sound is still a notice.
    if (file.isEmpty())
        ca_context_play(c, 0, CA_PROP_EVENT_ID, "dialog-information", CA_PROP_EVENT_DESCRIPTION, "Quillmere",
                        nullptr);
    else
        ca_context_play(c, 0, CA_PROP_MEDIA_FILENAME, file.constData(), CA_PROP_CANBERRA_CACHE_CONTROL, "never",
                        nullptr);
}

} // namespace

void PlayNotifySound(const QString &fileName)
{
    QByteArray file;
    if (!fileName.isEmpty() && QFileInfo(fileName).isFile())
        file = QFileInfo(fileName).absoluteFilePath().toLocal8Bit();
    // Connecting to the sound server can take a moment (or time out when
    // there is none); the window never waits for it.
    QThreadPool::globalInstance()->start([file] { play(file); });
}
