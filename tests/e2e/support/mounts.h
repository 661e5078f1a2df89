// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <map>
#include <string>

// Directories that refuse writes the way real file systems do, for a game
// run in them. Root ignores permission bits, so these are mounts: the test
// program first moves into a mount namespace of its own, so that nothing
// mounted here outlives it, even if it dies. Each mount is undone when its
// object goes away.

// The directory, with what it holds, mounted again over itself read-only:
// every write fails with EROFS.
class ReadOnlyMount {
  public:
    explicit ReadOnlyMount(const std::string& dir);
    ~ReadOnlyMount();
    ReadOnlyMount(const ReadOnlyMount&) = delete;
    ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;

  private:
    std::string dir;
};

// A tiny memory file system mounted over the directory, holding the given
// files (name to contents) and filled to the last block: new files can still
// be made, but writing into them fails with ENOSPC.
class FullDisk {
  public:
    FullDisk(const std::string& dir, const std::map<std::string, std::string>& files);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    std::string dir;
};
