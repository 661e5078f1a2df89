// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/scratch_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Creates a uniquely named directory, works on files by name beneath it, and deletes the whole
// tree on destruction.
ScratchDir::ScratchDir() {
    char pattern[] = "/tmp/chromawell-test-XXXXXX";
    // mkdtemp fills in the X's in place, so pattern must be a writable array.
    if (mkdtemp(pattern) == nullptr) {
        throw std::runtime_error("cannot make a scratch directory");
    }
    dirPath = pattern;
}

ScratchDir::~ScratchDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dirPath, ignored);
}

void ScratchDir::write(const std::string& name, const std::string& contents) const {
    std::ofstream(file(name), std::ios::binary) << contents;
}

std::string ScratchDir::read(const std::string& name) const {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

bool ScratchDir::exists(const std::string& name) const {
    return std::filesystem::exists(file(name));
}
