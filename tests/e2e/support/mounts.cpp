// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2e/support/mounts.h"

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace {

void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Once per test program: later mounts are seen by this process and the games
// it starts, and by nothing else.
void ownMountNamespace() {
    // Set only once both calls have succeeded, so after a failure the next mount object tries
    // again.
    static bool done = false;
    if (done) {
        return;
    }
    if (unshare(CLONE_NEWNS) != 0) {
        fail("unshare(CLONE_NEWNS)");
    }
    // A new namespace keeps the propagation of the old one: where / is shared, mounts made here
    // would still spread to the rest of the system.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        fail("making / private");
    }
    done = true;
}

void unmount(const std::string& dir) {
    // Detaching works even while a process still has files open or its working directory in the
    // mount, where a plain unmount would fail as busy.
    umount2(dir.c_str(), MNT_DETACH);
}

// Writes until the file system has no block left.
void fillUp(const std::string& path) {
    std::FILE* filler = std::fopen(path.c_str(), "w");
    if (filler == nullptr) {
        fail("opening " + path);
    }
    const std::vector<char> chunk(4096, 'x');
    // Flushing each chunk brings the full disk to light at that chunk, not in some later write
    // from the buffer.
    while (std::fwrite(chunk.data(), 1, chunk.size(), filler) == chunk.size() &&
           std::fflush(filler) == 0) {
    }
    std::fclose(filler);
}

}  // namespace

ReadOnlyMount::ReadOnlyMount(const std::string& dir) : dir(dir) {
    ownMountNamespace();
    if (mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        fail("bind-mounting " + dir);
    }
    // A bind mount ignores the read-only flag when it is made, so a second call sets it. The
    // destructor does not run if the constructor throws, hence the unmount on failure.
    if (mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        unmount(dir);
        fail("making " + dir + " read-only");
    }
}

ReadOnlyMount::~ReadOnlyMount() {
    unmount(dir);
}

FullDisk::FullDisk(const std::string& dir, const std::map<std::string, std::string>& files)
    : dir(dir) {
    ownMountNamespace();
    if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0) {
        fail("mounting a tmpfs on " + dir);
    }
    // The files go in before the filler, while there are still blocks for them.
    for (const auto& [name, contents] : files) {
        std::ofstream(dir + "/" + name, std::ios::binary) << contents;
    }
    fillUp(dir + "/filler");
}

FullDisk::~FullDisk() {
    unmount(dir);
}
