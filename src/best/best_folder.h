// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// The folder of the best games and the safe ways to write into it. Every
// function returns an empty string on success, or what went wrong.

// ${XDG_DATA_HOME:-$HOME/.local/share}/chromawell/best, an XDG_DATA_HOME that
// is empty or not absolute counting as not set; empty if neither is usable.
std::string bestFolderPath();

// Makes the folder and its parents as needed, and proves it writable by
// making its lock file.
std::string prepareFolder(const std::string& folder);

// Replaces `path` with `contents` whole or not at all: a draft beside it,
// written and synced, then renamed over it. Success means `path` holds the
// contents; the rename lasts a crash only once the folder is synced.
std::string replaceWhole(const std::string& path, const std::string& contents);

// Syncs the folder, so that the files made and renamed in it last a crash.
std::string syncFolder(const std::string& folder);

// Test seam: stands in for the folder's sync, which no real disk fails on
// demand. Null (the default) syncs the folder on the disk.
using FolderSync = std::string (*)(const std::string& folder);
void setFolderSync(FolderSync sync);

// What writeNew did.
enum class NewFile { written, taken, failed };

// Makes a new file at `path` holding `contents`, written and synced, and the
// folder synced: a recording. Never replaces a file: a name taken already
// (by any file or link) is `taken`, with nothing written. A file that cannot
// be written whole is removed again. `problem` says what went wrong.
NewFile writeNew(const std::string& path, const std::string& contents, std::string& problem);

// What readPlainFile did.
enum class FileRead { read, missing, unreadable };

// The whole of a plain file, in `contents`. The file is opened without
// waiting: a named pipe, a device or a folder is `unreadable` at once, never
// waited on. Where it is unreadable, `problem` says why ("Permission denied",
// "not a plain file").
FileRead readPlainFile(const std::string& path, std::string& contents, std::string& problem);

// Holds the folder's lock for as long as it lives: one process at a time
// reads, merges and writes the table.
class FolderLock {
  public:
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Empty once the lock is held.
    const std::string& problem() const { return failure; }

  private:
    int descriptor = -1;
    std::string failure;
};
