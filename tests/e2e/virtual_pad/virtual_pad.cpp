// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A game pad for the end-to-end tests, loaded into the game (LD_PRELOAD)
// where it plays on the SDL 1.2 compatibility layer over SDL 2: SDL 2's
// virtual joystick, plugged in, pressed and unplugged on the test's word.
// No pad device can be made on the test machines, and the classic SDL 1.2
// has no virtual joystick: there this library does nothing.
//
// The folder that CHROMAWELL_VIRTUAL_PAD names holds two files. The test
// appends to `commands`, a line each:
//   plug            the pad is plugged in: SDL 1.2 finds pads only when its
//                   joystick part starts, so the pad is there from the
//                   game's next start of it on, as a plugged device is
//   unplug          the pad goes away at once
//   button N 0|1    let go of, or press, button N (Linux's numbering)
//   hat V           the D-pad at SDL's hat position bits V
//   axis N V        axis N at V, from -32768 to 32767
// and the library appends to `log`, a line each, with the steady clock's
// milliseconds T:
//   look T          the game starts its joystick part (it looks for pads)
//   plugged T       the pad was there for that look
//   in use T        the game has opened the pad
//   done N          command N (from 1) has been carried out
//   refused N WHY   command N could not be
// Commands are carried out on the game's thread, as it asks SDL for its
// events, so that a change reaches the game in the events it takes then.

#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// SDL 2's, as its header declares them (the game is built on SDL 1.2's).
using JoystickId = int32_t;
struct Joystick;
constexpr uint32_t joystickPart = 0x200;  // SDL_INIT_JOYSTICK, in both SDLs
constexpr int gamePadType = 1;            // SDL_JOYSTICK_TYPE_GAMECONTROLLER

// An Xbox-style pad as Linux reports one: the stick and the triggers, the
// buttons up to the stick clicks, one D-pad.
constexpr int padAxes = 6;
constexpr int padButtons = 11;
constexpr int padHats = 1;

struct Sdl2 {
    int (*initSubSystem)(uint32_t);
    void (*quitSubSystem)(uint32_t);
    int (*attachVirtual)(int, int, int, int);
    int (*detachVirtual)(int);
    int (*numJoysticks)();
    int (*isVirtual)(int);
    JoystickId (*deviceInstanceId)(int);
    Joystick* (*fromInstanceId)(JoystickId);
    int (*setVirtualAxis)(Joystick*, int, int16_t);
    int (*setVirtualButton)(Joystick*, int, uint8_t);
    int (*setVirtualHat)(Joystick*, int, uint8_t);
    const char* (*getError)();
};

template <typename Function>
bool find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// SDL 2 as the compatibility layer loaded it; null on the classic SDL.
const Sdl2* sdl2() {
    static Sdl2 functions;
    static const bool found = [] {
        void* library = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
        return library != nullptr && find(library, "SDL_InitSubSystem", functions.initSubSystem) &&
               find(library, "SDL_QuitSubSystem", functions.quitSubSystem) &&
               find(library, "SDL_JoystickAttachVirtual", functions.attachVirtual) &&
               find(library, "SDL_JoystickDetachVirtual", functions.detachVirtual) &&
               find(library, "SDL_NumJoysticks", functions.numJoysticks) &&
               find(library, "SDL_JoystickIsVirtual", functions.isVirtual) &&
               find(library, "SDL_JoystickGetDeviceInstanceID", functions.deviceInstanceId) &&
               find(library, "SDL_JoystickFromInstanceID", functions.fromInstanceId) &&
               find(library, "SDL_JoystickSetVirtualAxis", functions.setVirtualAxis) &&
               find(library, "SDL_JoystickSetVirtualButton", functions.setVirtualButton) &&
               find(library, "SDL_JoystickSetVirtualHat", functions.setVirtualHat) &&
               find(library, "SDL_GetError", functions.getError);
    }();
    return found ? &functions : nullptr;
}

class VirtualPad {
  public:
    VirtualPad() {
        const char* folder = std::getenv("CHROMAWELL_VIRTUAL_PAD");
        if (folder != nullptr) {
            commandFile = std::string(folder) + "/commands";
            logFile = std::string(folder) + "/log";
        }
    }

    // Around the game's start of its joystick part: the pad, if plugged in,
    // is attached first, under a start of SDL 2's joystick part of its own,
    // and that start let go once the game's has started.
    void beforeLook() {
        if (logFile.empty()) {
            return;
        }
        log("look " + now());
        const Sdl2* sdl = sdl2();
        if (!plugged || sdl == nullptr || sdl->initSubSystem(joystickPart) < 0) {
            return;
        }
        heldPart = true;
        const int device = sdl->attachVirtual(gamePadType, padAxes, padButtons, padHats);
        if (device < 0) {
            log(std::string("refused plug ") + sdl->getError());
            return;
        }
        instance = sdl->deviceInstanceId(device);
        inUse = false;
        log("plugged " + now());
    }

    void afterLook() {
        if (heldPart) {
            sdl2()->quitSubSystem(joystickPart);
            heldPart = false;
        }
    }

    // Whatever the test has asked for since the last time.
    void takeCommands() {
        if (commandFile.empty()) {
            return;
        }
        noticeUse();
        std::ifstream commands(commandFile);
        commands.seekg(readUpTo);
        std::string line;
        while (commands.tellg() >= 0 && std::getline(commands, line)) {
            if (commands.eof()) {
                break;  // a line the test is still writing
            }
            readUpTo = commands.tellg();
            ++taken;
            const std::string refusal = carryOut(line);
            log(refusal.empty() ? "done " + std::to_string(taken)
                                : "refused " + std::to_string(taken) + " " + refusal);
        }
    }

  private:
    static std::string now() {
        using namespace std::chrono;
        return std::to_string(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }

    void log(const std::string& line) const {
        std::ofstream(logFile, std::ios::app) << line << '\n';
    }

    void noticeUse() {
        const Sdl2* sdl = sdl2();
        if (plugged && !inUse && sdl != nullptr && sdl->fromInstanceId(instance) != nullptr) {
            inUse = true;
            log("in use " + now());
        }
    }

    std::string carryOut(const std::string& line) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        const Sdl2* sdl = sdl2();
        if (sdl == nullptr) {
            return "no SDL 2";
        }
        if (command == "plug") {
            plugged = true;
            return "";
        }
        if (command == "unplug") {
            return unplug(*sdl);
        }
        Joystick* pad = plugged ? sdl->fromInstanceId(instance) : nullptr;
        if (pad == nullptr) {
            return "the game has no pad open";
        }
        int index = 0;
        int value = 0;
        if (command == "button" && words >> index >> value) {
            return outcome(sdl->setVirtualButton(pad, index, static_cast<uint8_t>(value)));
        }
        if (command == "hat" && words >> value) {
            return outcome(sdl->setVirtualHat(pad, 0, static_cast<uint8_t>(value)));
        }
        if (command == "axis" && words >> index >> value) {
            return outcome(sdl->setVirtualAxis(pad, index, static_cast<int16_t>(value)));
        }
        return "unknown command";
    }

    // Nothing when SDL 2 did what it was asked, else its reason.
    static std::string outcome(int result) { return result == 0 ? "" : sdl2()->getError(); }

    std::string unplug(const Sdl2& sdl) {
        plugged = false;
        for (int device = 0; device < sdl.numJoysticks(); ++device) {
            if (sdl.deviceInstanceId(device) == instance) {
                return outcome(sdl.detachVirtual(device));
            }
        }
        return "";  // the game let go of SDL's joystick part, and the pad with it
    }

    std::string commandFile;
    std::string logFile;
    std::streamoff readUpTo = 0;
    int taken = 0;
    bool plugged = false;
    bool heldPart = false;
    bool inUse = false;
    JoystickId instance = -1;
};

VirtualPad& virtualPad() {
    static VirtualPad pad;
    return pad;
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// The game's SDL 1.2 calls, taken on their way to the SDL it runs on.
extern "C" int SDL_InitSubSystem(uint32_t flags) {
    static const auto start = next<int (*)(uint32_t)>("SDL_InitSubSystem");
    if ((flags & joystickPart) == 0) {
        return start(flags);
    }
    virtualPad().beforeLook();
    const int started = start(flags);
    virtualPad().afterLook();
    return started;
}

extern "C" int SDL_PollEvent(void* event) {
    static const auto poll = next<int (*)(void*)>("SDL_PollEvent");
    virtualPad().takeCommands();
    return poll(event);
}
