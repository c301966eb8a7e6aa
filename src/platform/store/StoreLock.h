// StoreLock: one running copy of the game per store file.
//
// Two copies on one file would each read every value at start and write their own back, so
// the later one silently undoes what the earlier one earned. The lock is an exclusive
// flock(2) on the store file itself, taken without waiting and held while the store is open.
// A flock belongs to the file, not to the name it was opened by: a copy that reaches the
// store through a symbolic link, a hard link or another spelling of the path meets the same
// lock and is told the store is in use. The kernel drops it when the process ends in any way
// (a kill included), so a crashed copy never leaves the file locked. A flock is per open
// file, so a second lock in the same process is refused too (which is what the tests rely on).
// The file is made (empty, as SQLite would) when it is not there yet. SQLite's own locks are
// POSIX record locks, which a flock does not touch; closing our descriptor would drop them,
// so it stays open until after the store's connection is closed.
//
// In a browser each tab is its own copy of the game on the same saves in IndexedDB. There
// the page takes a lock for the save folder before the game starts (navigator.locks, or a
// question to the other tabs where the page has no Web Locks; see trio-page.js) and a tab
// that did not get it is refused here; the browser drops a tab's lock when the tab closes,
// reloads or crashes. Inside one page a second holder of the same path is refused too.
#pragma once

#include <string>

class StoreLock {
public:
    enum class Result { Held, InUse, CannotCreate };

    StoreLock() = default;
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    /// Tries to take the lock of the store at storePath; InUse when another holder has it,
    /// CannotCreate (with `error` set) when the lock file cannot be opened or made (a missing
    /// or read-only folder).
    Result Take(const std::string& storePath, std::string& error);
    /// Gives the lock up (also done by the destructor).
    void Release();

    /// The store's path with every link resolved (the file a lock or a move is about); the
    /// path as given when it cannot be resolved.
    static std::string RealPath(const std::string& storePath);

private:
    int _fd = -1;       // the desktop's open lock file
    std::string _path;  // the browser's path held in this page
};
