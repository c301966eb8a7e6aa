// StoreLock: the flock on "<store>.lock".
#include "platform/store/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

StoreLock::~StoreLock() {
    Release();
}

StoreLock::Result StoreLock::Take(const std::string& storePath, std::string& error) {
    Release();
    const std::string path = LockPath(storePath);
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file we may read but not write (a read-only folder that has one) still locks.
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return Result::CannotCreate;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        close(fd);
        if (why == EWOULDBLOCK) return Result::InUse;
        error = "cannot lock " + path + ": " + std::strerror(why);
        return Result::CannotCreate;
    }
    _fd = fd;
    return Result::Held;
}

void StoreLock::Release() {
    if (_fd < 0) return;
    close(_fd);  // closing the only descriptor drops the flock
    _fd = -1;
}
