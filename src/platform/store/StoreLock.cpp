// StoreLock: the flock on the store file itself, reached through every link.
#include "platform/store/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

StoreLock::~StoreLock() {
    Release();
}

std::string StoreLock::RealPath(const std::string& storePath) {
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::weakly_canonical(storePath, ec);
    return ec || real.empty() ? storePath : real.string();
}

StoreLock::Result StoreLock::Take(const std::string& storePath, std::string& error) {
    Release();
    const std::string path = RealPath(storePath);
    // An empty file is what SQLite makes of a new store anyway.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A store we may read but not write still locks: the run that shows its progress keeps
    // a second copy from writing meanwhile.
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
