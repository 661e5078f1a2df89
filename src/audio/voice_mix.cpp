#include "audio/voice_mix.h"

#include <algorithm>

#include "audio/float_bits.h"
#include "audio/oscillator_chunk.h"

namespace {

// How often a chunk is mixed again while the game keeps changing the note; a
// note is written in well under a microsecond, so a second try nearly always
// finds it whole.
constexpr int mixAttempts = 4;

struct VoiceNotes {
    Note left;
    Note right;
};

VoiceNotes readNotes(const Voice& voice) {
    return {readNote(voice.left), readNote(voice.right)};
}

bool sameNotes(const VoiceNotes& a, const VoiceNotes& b) {
    return sameNote(a.left, b.left) && sameNote(a.right, b.right);
}

// A voice whose two amplitudes add up to exactly 0 is idle and stays frozen.
bool isIdle(float leftAmplitude, float rightAmplitude) {
    return static_cast<double>(leftAmplitude) + rightAmplitude == 0;
}

// One chunk of a voice, worked out from its notes and clocks without touching
// the table.
struct VoiceChunk {
    ChunkFrames left;
    ChunkFrames right;
    unsigned long leftEnded;
    unsigned long rightEnded;
    unsigned long sounding;  // frames before the voice falls idle

    void run(const VoiceNotes& notes, const Clock& leftClock, const Clock& rightClock,
             unsigned long count) {
        runClocks(notes, leftClock, rightClock, count);
        leftEnded = shapeLevels(notes.left, leftClock.level, left, count);
        rightEnded = shapeLevels(notes.right, rightClock.level, right, count);
        sounding = soundingFrames(notes, count);
    }

    // Both oscillators' phases and clocks side by side, frame by frame, as if
    // no note ended: each of the four depends on its own last value only, so
    // the processor works on all four at once.
    void runClocks(const VoiceNotes& notes, const Clock& leftClock, const Clock& rightClock,
                   unsigned long count) {
        const double leftStep = phaseStepOf(notes.left.frequency);
        const double rightStep = phaseStepOf(notes.right.frequency);
        float leftPhase = leftClock.phase;
        float rightPhase = rightClock.phase;
        float leftElapsed = leftClock.elapsed;
        float rightElapsed = rightClock.elapsed;
        for (unsigned long frame = 0; frame < count; ++frame) {
            left.phases[frame] = leftPhase;
            right.phases[frame] = rightPhase;
            left.elapsed[frame] = leftElapsed;
            right.elapsed[frame] = rightElapsed;
            leftPhase = nextPhase(leftPhase, leftStep);
            rightPhase = nextPhase(rightPhase, rightStep);
            leftElapsed = nextElapsed(leftElapsed);
            rightElapsed = nextElapsed(rightElapsed);
        }
        left.phases[count] = leftPhase;
        right.phases[count] = rightPhase;
        left.elapsed[count] = leftElapsed;
        right.elapsed[count] = rightElapsed;
    }

    // An ended note's amplitude counts as 0 from the next frame on, so the
    // voice can only fall idle in the frame after one of its notes ends.
    unsigned long soundingFrames(const VoiceNotes& notes, unsigned long count) const {
        const unsigned long firstChange = std::min(leftEnded, rightEnded) + 1;
        const unsigned long lastChange = std::max(leftEnded, rightEnded) + 1;
        for (unsigned long frame : {firstChange, lastChange}) {
            if (frame < count && isIdle(frame > leftEnded ? 0.0f : notes.left.amplitude,
                                        frame > rightEnded ? 0.0f : notes.right.amplitude)) {
                return frame;
            }
        }
        return count;
    }
};

// Zeroes the amplitude of a note that ended, unless the game has written a
// new one since the note was read.
void endNote(Oscillator& oscillator, const Note& note) {
    if (bitsOf(oscillator.amplitude.get()) == bitsOf(note.amplitude)) {
        oscillator.amplitude.set(0);
    }
}

void addSamples(const VoiceNotes& notes, const VoiceChunk& chunk, float* samples) {
    float left[chunkFrames];
    float right[chunkFrames];
    renderSamples(notes.left, chunk.left, left, chunk.sounding);
    renderSamples(notes.right, chunk.right, right, chunk.sounding);
    for (unsigned long frame = 0; frame < chunk.sounding; ++frame) {
        samples[2 * frame] += left[frame];
        samples[2 * frame + 1] += right[frame];
    }
}

// Mixes up to count frames from the clocks, moves the clocks on and returns
// how many frames the voice sounded.
unsigned long mixChunk(Voice& voice, Clock& leftClock, Clock& rightClock, float* samples,
                       unsigned long count) {
    VoiceNotes notes = readNotes(voice);
    VoiceChunk chunk;
    for (int attempt = 1;; ++attempt) {
        if (isIdle(notes.left.amplitude, notes.right.amplitude)) {
            return 0;
        }
        chunk.run(notes, leftClock, rightClock, count);
        const VoiceNotes now = readNotes(voice);
        if (sameNotes(now, notes) || attempt == mixAttempts) {
            break;
        }
        notes = now;
    }
    if (chunk.leftEnded < chunk.sounding) {
        endNote(voice.left, notes.left);
    }
    if (chunk.rightEnded < chunk.sounding) {
        endNote(voice.right, notes.right);
    }
    addSamples(notes, chunk, samples);
    leftClock = chunk.left.clockAt(chunk.sounding);
    rightClock = chunk.right.clockAt(chunk.sounding);
    return chunk.sounding;
}

}  // namespace

void mixVoice(Voice& voice, float* samples, unsigned long frameCount) {
    Clock leftClock = readClock(voice.left);
    Clock rightClock = readClock(voice.right);
    unsigned long mixed = 0;
    while (mixed < frameCount) {
        const unsigned long count = std::min(chunkFrames, frameCount - mixed);
        const unsigned long sounding =
            mixChunk(voice, leftClock, rightClock, samples + 2 * mixed, count);
        mixed += sounding;
        if (sounding < count) {
            break;
        }
    }
    if (mixed > 0) {
        writeClock(voice.left, leftClock);
        writeClock(voice.right, rightClock);
    }
}
