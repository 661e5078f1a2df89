// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Saving the bindings to keyconfig.txt. The new file is drafted beside the
// file it replaces and renamed over it, so a full disk or a crash never
// leaves the player with half a key file. A key file kept as a symbolic link
// (into a folder of settings under version control, say) stays a link: the
// file it points to is the one replaced. Only a plain file is ever replaced:
// a key file that is, or leads to, a device, a pipe or a socket is written
// into where it is. And only the player's own links are followed, so that a
// game run with root's powers in someone else's folder never writes where
// that someone points it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <string>

#include "input/key_bindings.h"
#include "platform/saved_files.h"
#include "platform/write_all.h"

namespace {

const char* const draftSuffix = ".new";

std::string bindingsText() {
    std::string text;
    for (int action = 0; action < actionCount; ++action) {
        text += std::to_string(static_cast<int>(keyMap[actionNames[action]])) + "\n";
    }
    return text;
}

// As many links as the kernel follows in one path.
constexpr int linkLimit = 40;

// The text of a link; empty if it cannot be read whole.
std::string linkText(const std::string& link) {
    char text[PATH_MAX];
    const ssize_t length = readlink(link.c_str(), text, sizeof text);
    if (length <= 0 || static_cast<std::size_t>(length) == sizeof text) {
        return {};
    }
    return std::string(text, static_cast<std::size_t>(length));
}

// Where a link's text leads: a relative text starts from the link's folder.
std::string linkDestination(const std::string& link, const std::string& text) {
    const std::size_t slash = link.rfind('/');
    if (text[0] == '/' || slash == std::string::npos) {
        return text;
    }
    return link.substr(0, slash + 1) + text;
}

// The file a save writes: the key file itself, or the file its links lead
// to, link by link. Empty for a dangling link, a loop of links, or a link
// that another user owns: the kernel follows such a link in a shared sticky
// folder only for its owner, and the game holds every folder to that. These
// key files are left as they are.
std::string saveTarget() {
    std::string path = keyConfigFile;
    for (int links = 0; links <= linkLimit; ++links) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0) {
            return links == 0 ? path : std::string();
        }
        if (!S_ISLNK(status.st_mode)) {
            return path;
        }
        if (status.st_uid != geteuid()) {
            return {};
        }
        const std::string text = linkText(path);
        if (text.empty()) {
            return {};
        }
        path = linkDestination(path, text);
    }
    return {};
}

// A fresh draft with the old file's permission bits, whatever the umask.
// A draft left by an earlier crash is removed first rather than reused.
int createDraft(const std::string& draft, const struct stat* old) {
    if (unlink(draft.c_str()) != 0 && errno != ENOENT) {
        return -1;
    }
    const mode_t mode = old != nullptr ? (old->st_mode & 07777) : 0666;
    const int fd = open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 && old != nullptr && fchmod(fd, mode) != 0) {
        close(fd);
        unlink(draft.c_str());
        return -1;
    }
    return fd;
}

// The folder refuses new files but the key file may still be writable.
bool folderRefusesDrafts(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

// Overwrites the key file's own bytes and cuts a plain file to length, so the
// file is never emptied before the new text is there. A pipe that nobody
// reads is not waited for (the game would hang at the open), and a terminal
// is never taken as the game's own.
void writeInPlace(const std::string& target, const std::string& text) {
    const int fd = open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags != -1 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 && writeAll(fd, text)) {
        if (ftruncate(fd, static_cast<off_t>(text.size())) == 0) {
            fsync(fd);
        }
    }
    close(fd);
}

// A draft renamed over the old file, or over nothing where there is none yet.
void replaceByDraft(const std::string& target, const std::string& text, const struct stat* old) {
    const std::string draft = target + draftSuffix;
    const int fd = createDraft(draft, old);
    if (fd < 0) {
        if (old != nullptr && folderRefusesDrafts(errno)) {
            writeInPlace(target, text);
        }
        return;
    }
    const bool written = writeAll(fd, text) && fsync(fd) == 0;
    if (close(fd) != 0 || !written || rename(draft.c_str(), target.c_str()) != 0) {
        unlink(draft.c_str());
    }
}

}  // namespace

void saveKeyConfig() {
    if (!keyFileInUse()) {
        return;
    }
    const std::string target = saveTarget();
    if (target.empty()) {
        return;
    }
    const std::string text = bindingsText();
    struct stat old {};
    if (stat(target.c_str(), &old) != 0) {
        replaceByDraft(target, text, nullptr);
    } else if (S_ISREG(old.st_mode)) {
        replaceByDraft(target, text, &old);
    } else {
        writeInPlace(target, text);
    }
    keepSavedFiles();
}
