// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "soak/soak_run.h"

#include <SDL.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "field/field.h"
#include "input/key_bindings.h"
#include "render/particles.h"
#include "replay/recorder.h"
#include "score/score.h"
#include "shell/frame.h"
#include "shell/game.h"
#include "soak/audio_watch.h"
#include "soak/banked_score.h"
#include "soak/chain_check.h"
#include "soak/play_digest.h"
#include "soak/play_tally.h"
#include "soak/player.h"
#include "soak/process_memory.h"
#include "soak/sample_bound.h"
#include "soak/soak_outside.h"
#include "soak/spark_budget.h"
#include "soak/virtual_keyboard.h"
#include "soak/well_checks.h"
#include "support/test_grid.h"
#include "support/working_dir.h"

namespace {

// Plays a set number of frames through the game's own runFrame with a seeded player, and stops at
// the first frame that breaks a check. A Session installs the outside world, or a recorder in its
// place, before the game starts. For each frame it then moves the clock, lets the player press
// keys, runs the frame and hands the outcome to the digest and the checks. A lost game leads into
// the next one within the same run. The result is 0 when all held, 1 after a fault, and 2 when the
// start or the end of the recording failed.
constexpr uint32_t frameMilliseconds = 41;

// The resting hand's keys go down together on odd frames and up on even ones.
void restHand(uint32_t idleKeys, uint64_t frame, VirtualKeyboard& keyboard) {
    for (uint32_t key = 0; key < idleKeys; ++key) {
        const auto idle = static_cast<SDLKey>(SDLK_WORLD_0 + key);
        // Frames count from 1, so the first call presses and no release comes before its press.
        if (frame % 2 == 1) {
            keyboard.press(idle);
        } else {
            keyboard.release(idle);
        }
    }
}

// The state of one run. The keyboard is declared before the world, which keeps a reference to it,
// and so outlives it.
class Session {
  public:
    explicit Session(const SoakSettings& settings)
        : settings(settings), player(settings.seed), world(settings.seed, keyboard) {}
    // Runs before the members are destroyed, so the game is not left pointing at a dead world or
    // recorder.
    ~Session() { setOutside(nullptr); }
    int run();

  private:
    bool startRecording();
    bool playFrame();
    std::vector<std::string> frameFaults(int result, const FrameEvents& events);
    bool startNextGame();
    void reportFault(const std::vector<std::string>& faults) const;
    void reportProgress() const;
    void reportSummary() const;

    const SoakSettings settings;
    ScratchWorkingDir keyDir;  // no keyconfig.txt here: the default keys
    PlayTally tally;
    AudioWatch audio;
    VirtualKeyboard keyboard;
    Player player;
    SparkBudget sparks;
    BankedScoreCheck banked;
    ChainCheck chain;
    PlayDigest digest;
    SoakOutside world;
    std::unique_ptr<Recorder> recorder;
    // Made anew for each game, after startGame.
    std::optional<FramePacer> pacer;
    SDL_Surface* screen = nullptr;
    uint64_t frame = 0;
    uint64_t games = 1;
    uint64_t gameStart = 1;  // the current game's first frame
    // Lower is faster: playFrame keeps the minimum.
    uint32_t fastestSpeed = 20;
    size_t peakSparks = 0;
    // The spark bound in the frame that set the peak, not the highest bound of the run.
    int64_t peakSparksAllowed = 0;
    long firstFrameRss = 0;
};

int Session::run() {
    // Comes before startGame, so that the first game already takes its seed from the soak's world.
    if (!startRecording()) {
        return 2;
    }
    screen = startGame();
    pacer.emplace();
    if (screen == nullptr) {
        std::fprintf(stderr, "soak: SDL or the window would not start: %s\n", SDL_GetError());
        return 2;
    }
    while (frame < settings.frames) {
        if (!playFrame()) {
            return 1;
        }
        // Read after a frame rather than before it, so that what start-up takes is part of the
        // figure the summary sets beside the final one.
        if (frame == 1) {
            firstFrameRss = residentKilobytes();
        }
        if (settings.progressEvery != 0 && frame % settings.progressEvery == 0) {
            reportProgress();
        }
    }
    reportSummary();
    // Without a recorder the result is 0; a recording that cannot be finished turns an otherwise
    // good run into 2.
    return recorder && !recorder->finish() ? 2 : 0;
}

// The game is played as the frame loop plays it, seed, clock and keys all
// passing through the outside world, so that a recording of it replays in
// the game itself.
bool Session::startRecording() {
    if (settings.recording.empty()) {
        setOutside(&world);
        return true;
    }
    std::array<SDLKey, actionCount> bindings{};
    for (int action = 0; action < actionCount; ++action) {
        bindings[action] = keyFor(action);
    }
    std::string problem;
    recorder = Recorder::create(settings.recording, world, bindings, problem);
    if (!recorder) {
        std::fprintf(stderr, "soak: %s: %s\n", settings.recording.c_str(), problem.c_str());
        return false;
    }
    // The recorder now stands where the world would, but playFrame still moves the clock on the
    // world itself.
    setOutside(recorder.get());
    return true;
}

// False ends the run with status 1: a check failed, or the next game could not start.
bool Session::playFrame() {
    world.advance(frameMilliseconds);
    ++frame;
    // Used only up to runFrame, which may change the field; the checks fetch it again afterwards.
    const Field& before = *getField(false);
    player.play(before, keyboard);
    restHand(settings.idleKeys, frame, keyboard);
    // A piece bursts only where a hard drop lands: asked for now or earlier.
    const bool hardDropPossible = before.hardDrop || keyboard.wasPressed(keyFor(actionUp));
    // The key state is asked of the installed outside world, not of the keyboard directly, so that
    // a recorder sees it too.
    const int result = runFrame(screen, outside().keyState());
    // A lost frame has no slot to wait out, as startNextGame begins with a fresh pacer.
    if (result != frameLost) {
        pacer->sleepOutSlot();
    }
    keyboard.endFrame();
    audio.frameDone();
    // Taking the events also empties the recorders, so this happens once a frame, and the spark
    // budget and the chain check share the result.
    const FrameEvents events = tally.takeFrame();
    sparks.frameDone(events.shatters, hardDropPossible, result != frameLost);
    const Field& after = *getField(false);
    digest.addFrame(after, getScore(false)->total());
    fastestSpeed = std::min(fastestSpeed, after.speed);
    // Strictly greater, so if 80 sparks are the peak twice, the bound from the first time stays.
    if (particles.size() > peakSparks) {
        peakSparks = particles.size();
        peakSparksAllowed = sparks.allowed();
    }
    const std::vector<std::string> faults = frameFaults(result, events);
    if (!faults.empty()) {
        reportFault(faults);
        return false;
    }
    // The next game starts only after the losing frame has passed its checks.
    return result != frameLost || startNextGame();
}

// Gathers all the faults of the frame instead of stopping at the first, so that one report shows
// them together.
std::vector<std::string> Session::frameFaults(int result, const FrameEvents& events) {
    const Field& field = *getField(false);
    const bool lost = result == frameLost;
    std::vector<std::string> faults = wellFaults(field);
    if (result == frameFailed) {
        faults.push_back("the screen could not be drawn");
    }
    if (result == frameQuit) {
        faults.push_back("the game quit, though neither Escape nor the close button was used");
    }
    // The list is built in full before the loop begins, so both afterFrame calls happen even when
    // one finds a fault. Each must run exactly once a frame, since it moves its remembered values
    // on.
    for (const std::string& fault :
         {chain.afterFrame(field, events.clears, lost),
          banked.afterFrame(getScore(false)->total(), lost), sparks.fault(), audio.fault()}) {
        if (!fault.empty()) {
            faults.push_back(fault);
        }
    }
    if (keyboard.lostEvents() != 0) {
        faults.push_back("SDL's event queue refused " + std::to_string(keyboard.lostEvents()) +
                         " key events");
    }
    return faults;
}

// The shell starts the next game with a new seed from the clock; the soak's
// world gives the next seed after the run's.
bool Session::startNextGame() {
    ++games;
    // The frame just played belongs to the lost game, so the new one begins with the next. The
    // score and chain checks need no reset: the losing frame had to leave both at 0.
    gameStart = frame + 1;
    player.newGame();
    screen = startGame();
    pacer.emplace();
    if (screen == nullptr) {
        reportFault(
            {std::string("the window could not be set for the next game: ") + SDL_GetError()});
        return false;
    }
    return true;
}

// The frame within the game counts from 1: with a game start of 501, frame 520 is its frame 20. If
// the window fails between games, the frame still precedes the new start and is shown as 0.
void Session::reportFault(const std::vector<std::string>& faults) const {
    for (const std::string& fault : faults) {
        std::fprintf(stderr,
                     "soak FAULT seed %" PRIu32 ", frame %" PRIu64 " (frame %" PRIu64
                     " of game %" PRIu64 "): %s\n",
                     settings.seed, frame, frame - gameStart + 1, games, fault.c_str());
    }
    std::fprintf(stderr, "soak the well after that frame, top row first:\n");
    for (const std::string& row : pictureOf(getField(false)->grid, gridRows)) {
        std::fprintf(stderr, "soak   %s\n", row.c_str());
    }
    // The failing frame is given as the frame count, so the replay ends on the very frame that
    // failed.
    std::fprintf(stderr,
                 "soak replay: test_soak %" PRIu32 " %" PRIu64
                 " (the game replays exactly; the audio thread's timing does not)\n",
                 settings.seed, frame);
}

void Session::reportProgress() const {
    const PlayCounts& counts = tally.counts();
    std::fprintf(stderr,
                 "soak seed %" PRIu32 " at frame %" PRIu64 ": %" PRIu64 " games, %" PRIu64
                 " row sweeps, %" PRIu64 " colour groups, %" PRIu64
                 " chains, %zu sparks, resident %ld kB\n",
                 settings.seed, frame, games, counts.rowSweeps, counts.colorGroups, counts.chains,
                 particles.size(), residentKilobytes());
}

void Session::reportSummary() const {
    const PlayCounts& counts = tally.counts();
    // Chain clears are sweeps plus scanned groups. With 50 clears and 30 sweeps, 20 groups came
    // from the scan; of 26 colour groups in all, the other 6 went along sweeps.
    const uint64_t scanned = counts.clears - counts.rowSweeps;
    std::fprintf(stderr, "soak seed %" PRIu32 ": %" PRIu64 " frames played, every check held\n",
                 settings.seed, frame);
    // Each game but the last ended in a loss. A loss in the final frame has already opened another
    // game, so one less than the number of games still holds.
    std::fprintf(stderr, "soak   games %" PRIu64 " (%" PRIu64 " lost), fastest speed %" PRIu32 "\n",
                 games, games - 1, fastestSpeed);
    std::fprintf(stderr,
                 "soak   row sweeps %" PRIu64 " (%" PRIu64 " rows), colour groups %" PRIu64
                 " (%" PRIu64 " by the scan, %" PRIu64 " along sweeps), chains %" PRIu64
                 " (longest %d clears)\n",
                 counts.rowSweeps, counts.rowsSwept, counts.colorGroups, scanned,
                 counts.colorGroups - scanned, counts.chains, counts.longestChain);
    std::fprintf(stderr,
                 "soak   blocks shattered %" PRIu64
                 ", sparks alive at most %zu (bound then %" PRId64 ")\n",
                 counts.shatters, peakSparks, peakSparksAllowed);
    std::fprintf(stderr,
                 "soak   audio buffers %" PRIu64
                 ", loudest sample %.3f (bound %.3f left, %.3f right)\n",
                 audio.buffersMixed(), audio.loudest(), loudestSample(0), loudestSample(1));
    std::fprintf(stderr,
                 "soak   resident memory %ld kB after the first frame, %ld kB at the end, peak %ld "
                 "kB\n",
                 firstFrameRss, residentKilobytes(), peakResidentKilobytes());
    std::fprintf(stderr, "soak   digest %016" PRIx64 "\n", digest.value());
}

}  // namespace

int playSoak(const SoakSettings& settings) {
    int result = 0;
    {
        // The inner scope ends the session before SDL_Quit, so its members are destroyed while SDL
        // is still up. SDL_Quit follows on failed runs too.
        Session session(settings);
        result = session.run();
    }
    SDL_Quit();
    return result;
}
