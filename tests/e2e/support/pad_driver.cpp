// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2e/support/pad_driver.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Long: the game carries a word out in its next frame, but the test
// command's groups running side by side may hold it back for seconds.
constexpr auto carryOutTimeout = 20s;

// A file that does not exist yet reads as empty text, so the log can be polled before anything has
// written it.
std::string fileText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

PadDriver::PadDriver(const ScratchDir& dir) : folder(dir.file("pad")) {
    mkdir(folder.c_str(), 0700);
    // Leaves an empty command file in place, to which command() appends.
    std::ofstream(folder + "/commands");
}

GameProcess::Environment PadDriver::environment() const {
    return {{"LD_PRELOAD", CHROMAWELL_VIRTUAL_PAD_LIBRARY}, {"CHROMAWELL_VIRTUAL_PAD", folder}};
}

bool PadDriver::plug() {
    return command("plug");
}

bool PadDriver::unplug() {
    return command("unplug");
}

bool PadDriver::button(int index, bool down) {
    return command("button " + std::to_string(index) + (down ? " 1" : " 0"));
}

bool PadDriver::hat(uint8_t position) {
    // to_string takes the position as a number, not as a character: 4 is sent as "hat 4".
    return command("hat " + std::to_string(position));
}

bool PadDriver::axis(int index, int16_t value) {
    return command("axis " + std::to_string(index) + " " + std::to_string(value));
}

// Words are known by their place in the command file: the third line is answered in the log by
// "done 3" or "refused 3 " and more. sent therefore counts refused and timed-out words too, or
// later answers would be matched to the wrong word.
bool PadDriver::command(const std::string& line) {
    std::ofstream(folder + "/commands", std::ios::app) << line << '\n' << std::flush;
    ++sent;
    // The line end here, and the space after a refused number, keep the answer to word 12 from
    // passing for that to word 1.
    const std::string done = "done " + std::to_string(sent) + "\n";
    const std::string refused = "refused " + std::to_string(sent) + " ";
    const auto deadline = std::chrono::steady_clock::now() + carryOutTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string text = log();
        if (text.find(done) != std::string::npos) {
            return true;
        }
        if (text.find(refused) != std::string::npos) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

std::vector<std::chrono::steady_clock::time_point> PadDriver::times(
    const std::string& event) const {
    std::vector<std::chrono::steady_clock::time_point> found;
    std::istringstream lines(log());
    const std::string prefix = event + " ";
    for (std::string line; std::getline(lines, line);) {
        // The event must start the line and be followed by a space, so "open" does not match
        // "opened 1500". The number after it is taken as milliseconds on the steady clock: "open
        // 1500" gives the time point 1500 ms after its epoch.
        if (line.rfind(prefix, 0) == 0) {
            const auto milliseconds = std::stoll(line.substr(prefix.size()));
            found.emplace_back(std::chrono::milliseconds(milliseconds));
        }
    }
    return found;
}

// Reads the whole log each time, so an event logged before the call counts at once.
bool PadDriver::waitFor(const std::string& event, std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (times(event).empty()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

std::string PadDriver::log() const {
    return fileText(folder + "/log");
}
