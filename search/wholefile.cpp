#include "search/wholefile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

bool ReadWholeFile(const QString &path, QByteArray &buffer)
{
    buffer.resize(0);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    qsizetype size = 0;
    for (;;) {
        if (buffer.capacity() - size < 4096)
            buffer.reserve(std::max<qsizetype>(buffer.capacity() * 2, 16384));
        buffer.resize(buffer.capacity());
        const ssize_t n = ::read(fd, buffer.data() + size, size_t(buffer.size() - size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            buffer.resize(size);
            ::close(fd);
            return n == 0;
        }
        size += n;
    }
}
