#pragma once
#include <string>

namespace engine {

// One running game per data folder: holds an exclusive lock on "<folder>/instance.lock" for as long
// as it lives, so a second copy on the same folder cannot overwrite the first one's progress.
class DataFolderLock {
public:
    explicit DataFolderLock(const std::string& _folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // False when another process holds the folder (or the lock file cannot be made; see error()).
    bool held() const { return mFd >= 0; }
    bool heldElsewhere() const { return mElsewhere; }
    const std::string& error() const { return mError; }

private:
    int mFd = -1;
    bool mElsewhere = false;
    std::string mError;
};

} // namespace engine
