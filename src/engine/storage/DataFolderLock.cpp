#include "engine/storage/DataFolderLock.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

DataFolderLock::DataFolderLock(const std::string& _folder) {
    const std::string file = _folder + "/instance.lock";
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        mError = "cannot create \"" + file + "\": " + std::strerror(errno);
        return;
    }
    // flock belongs to the open file, so the lock ends with the process however it ends.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        mElsewhere = errno == EWOULDBLOCK;
        mError = mElsewhere ? "another copy of the game is using \"" + _folder + "\""
                            : "cannot lock \"" + file + "\": " + std::strerror(errno);
        ::close(fd);
        return;
    }
    mFd = fd;
}

DataFolderLock::~DataFolderLock() {
    if (mFd >= 0) ::close(mFd);
}

} // namespace engine
