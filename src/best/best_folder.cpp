// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "best/best_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/write_all.h"

namespace {

// Wraps POSIX file calls so that a failure comes back as text built from errno. Files are written
// through one path, writeAndClose, which syncs before closing; replaceWhole then renames the
// result into place, while writeNew syncs the folder itself. After replaceWhole the caller still
// has to call syncFolder. prepareFolder and FolderLock open the same lock file, but only
// FolderLock locks it.
const char* const lockName = "lock";

// Reads errno as it stands, so call it straight after the failing call, before a close or unlink
// can change it.
std::string failed(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Unset, empty and relative values all come back empty: "data" is refused, "/data" returned.
std::string absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? value : "";
}

// Expects a slash in the path: "/a/best/x" gives "/a/best", but a bare name would come back
// unchanged.
std::string folderOf(const std::string& path) {
    return path.substr(0, path.rfind('/'));
}

FolderSync folderSync = nullptr;

std::string syncOnDisk(const std::string& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0 || fsync(descriptor) != 0) {
        // The text is built before close, which may overwrite errno.
        const std::string problem = failed("cannot sync the folder");
        if (descriptor >= 0) {
            close(descriptor);
        }
        return problem;
    }
    close(descriptor);
    return {};
}

// Writes all of `contents` into the open file, syncs and closes it. `what`
// names the file in the problem.
std::string writeAndClose(int descriptor, const std::string& contents, const std::string& what) {
    std::string problem;
    if (!writeAll(descriptor, contents)) {
        problem = failed("cannot write " + what);
    } else if (fsync(descriptor) != 0) {
        problem = failed("cannot sync " + what);
    }
    // The descriptor is closed even after a failure, but the first problem is the one reported. An
    // error from close counts too, as some file systems report a failed write only there.
    if (close(descriptor) != 0 && problem.empty()) {
        problem = failed("cannot write " + what);
    }
    return problem;
}

// Reads an open file to its end; what went wrong, if anything.
std::string readAll(int descriptor, std::string& contents) {
    contents.clear();
    char block[4096];
    for (;;) {
        const ssize_t got = read(descriptor, block, sizeof block);
        if (got == 0) {
            return {};
        }
        // A read interrupted by a signal matches neither this test nor the next, so the loop tries
        // again.
        if (got < 0 && errno != EINTR) {
            return std::strerror(errno);
        }
        if (got > 0) {
            contents.append(block, static_cast<std::size_t>(got));
        }
    }
}

}  // namespace

void setFolderSync(FolderSync sync) {
    folderSync = sync;
}

std::string syncFolder(const std::string& folder) {
    return folderSync != nullptr ? folderSync(folder) : syncOnDisk(folder);
}

std::string bestFolderPath() {
    std::string data = absoluteVariable("XDG_DATA_HOME");
    if (data.empty()) {
        const std::string home = absoluteVariable("HOME");
        if (home.empty()) {
            return {};
        }
        data = home + "/.local/share";
    }
    return data + "/chromawell/best";
}

std::string prepareFolder(const std::string& folder) {
    // The search starts at 1 to skip the root slash. "/a/b" makes "/a" first, then, with no slash
    // left, the whole path.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return failed("cannot make the folder");
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    // Without O_EXCL or O_TRUNC, a lock file that already exists opens just as well. It is left in
    // place for FolderLock.
    const int descriptor =
        open((folder + '/' + lockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        return failed("cannot write into the folder");
    }
    close(descriptor);
    return {};
}

std::string replaceWhole(const std::string& path, const std::string& contents) {
    // The draft sits in the same folder because rename cannot cross file systems. The process
    // number keeps two processes off one draft, and O_TRUNC empties one left behind under the same
    // number.
    const std::string draft = folderOf(path) + "/.draft-" + std::to_string(getpid());
    const int descriptor = open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        return failed("cannot make a draft");
    }
    std::string problem = writeAndClose(descriptor, contents, "a draft");
    if (problem.empty() && std::rename(draft.c_str(), path.c_str()) != 0) {
        problem = failed("cannot put a draft in place");
    }
    if (!problem.empty()) {
        unlink(draft.c_str());
    }
    return problem;
}

NewFile writeNew(const std::string& path, const std::string& contents, std::string& problem) {
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        // Noted before failed runs, since later library calls may change errno.
        const bool taken = errno == EEXIST;
        problem = failed("cannot make the recording");
        return taken ? NewFile::taken : NewFile::failed;
    }
    problem = writeAndClose(descriptor, contents, "the recording");
    if (problem.empty()) {
        problem = syncFolder(folderOf(path));
    }
    // O_EXCL means this call made the file, so removing it cannot delete an earlier recording.
    if (!problem.empty()) {
        unlink(path.c_str());
        return NewFile::failed;
    }
    return NewFile::written;
}

FileRead readPlainFile(const std::string& path, std::string& contents, std::string& problem) {
    // O_NONBLOCK lets the open of a named pipe return with no writer present; O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        const bool missing = errno == ENOENT;
        problem = std::strerror(errno);
        return missing ? FileRead::missing : FileRead::unreadable;
    }
    struct stat status {};
    // Checks the open descriptor, not the path, so the file checked is the file read even if the
    // name is replaced meanwhile.
    if (fstat(descriptor, &status) != 0) {
        problem = std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        problem = "not a plain file";
    } else {
        problem = readAll(descriptor, contents);
    }
    close(descriptor);
    return problem.empty() ? FileRead::read : FileRead::unreadable;
}

// Waits until the lock is free. The lock belongs to this one open of the file, so a second
// FolderLock on the same folder in the same thread would wait forever for the first.
FolderLock::FolderLock(const std::string& folder) {
    descriptor = open((folder + '/' + lockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        failure = failed("cannot open the lock");
        return;
    }
    while (flock(descriptor, LOCK_EX) != 0) {
        if (errno != EINTR) {
            failure = failed("cannot take the lock");
            return;
        }
    }
}

// Closing the descriptor releases the lock. The file itself stays: if it were removed, two
// processes could each lock a different file of that name.
FolderLock::~FolderLock() {
    if (descriptor >= 0) {
        close(descriptor);
    }
}
