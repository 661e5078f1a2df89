#include "support/working_dir.h"

#include <filesystem>

ScratchWorkingDir::ScratchWorkingDir() : previous(std::filesystem::current_path()) {
    std::filesystem::current_path(path());
}

ScratchWorkingDir::~ScratchWorkingDir() {
    std::filesystem::current_path(previous);
}
