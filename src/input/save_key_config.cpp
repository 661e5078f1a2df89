// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Saving the bindings to keyconfig.txt. The new file is drafted beside the
// file it replaces and renamed over it, so a full disk or a crash never
// leaves the player with half a key file. A key file kept as a symbolic link
// (into a folder of settings under version control, say) stays a link: the
// file it points to is the one replaced.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "input/key_bindings.h"

namespace {

const char* const draftSuffix = ".new";

std::string bindingsText() {
    std::string text;
    for (int action = 0; action < actionCount; ++action) {
        text += std::to_string(static_cast<int>(keyMap[actionNames[action]])) + "\n";
    }
    return text;
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The file a save replaces: the key file itself, or the file its link
// leads to. Empty for a dangling link or a loop of links, which are left
// as they are rather than written through.
std::string saveTarget() {
    struct stat link {};
    if (lstat(keyConfigFile, &link) != 0 || !S_ISLNK(link.st_mode)) {
        return keyConfigFile;
    }
    char resolved[PATH_MAX];
    if (realpath(keyConfigFile, resolved) == nullptr) {
        return {};
    }
    return resolved;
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

// Overwrites the key file's own bytes and cuts it to length, so the file is
// never emptied before the new text is there.
void writeInPlace(const std::string& target, const std::string& text) {
    const int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    if (writeAll(fd, text)) {
        if (ftruncate(fd, static_cast<off_t>(text.size())) == 0) {
            fsync(fd);
        }
    }
    close(fd);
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
    struct stat old {};
    const bool hasOld = stat(target.c_str(), &old) == 0;
    const std::string draft = target + draftSuffix;
    const std::string text = bindingsText();
    const int fd = createDraft(draft, hasOld ? &old : nullptr);
    if (fd < 0) {
        if (hasOld && folderRefusesDrafts(errno)) {
            writeInPlace(target, text);
        }
        return;
    }
    const bool written = writeAll(fd, text) && fsync(fd) == 0;
    if (close(fd) != 0 || !written || rename(draft.c_str(), target.c_str()) != 0) {
        unlink(draft.c_str());
    }
}
