// The callback against the plain mixing of the rules, on two voice tables set
// alike: random notes of every waveform and envelope, notes that end within a
// buffer, amplitudes that cancel, new notes written between buffers, buffers
// of odd lengths. Samples and every field of every voice must agree bit for
// bit.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "audio/stream.h"
#include "audio/voice_table.h"
#include "support/reference_mixer.h"

namespace {

constexpr double frameSeconds = 1.0 / 44100;

class NoteDealer {
  public:
    explicit NoteDealer(unsigned seed) : dice(seed) {}

    // Leftovers of an earlier note, or a note sounding, about to start or
    // about to end within the next buffer or two.
    OscillatorFields deal() {
        OscillatorFields note{};
        note.waveform = pick(2);
        note.envelope = pick(4) == 3 ? 7 : pick(3);
        note.frequency = pick(8) == 0 ? 0.0f : uniform(20, 5000);
        note.duration = static_cast<float>(frameSeconds * uniform(1, 600));
        note.elapsed = pick(3) == 0 ? 0.0f : uniform(0, note.duration);
        note.phase = pick(10) == 0 ? 3.1415927f : uniform(0, 6.2831853f);
        note.level = uniform(-0.2f, 0.8f);
        note.amplitude = pick(3) == 0 ? 0.0f : uniform(-0.1f, 1);
        return note;
    }

    // Amplitudes that the idle test must weigh exactly.
    void cancel(OscillatorFields& left, OscillatorFields& right) {
        const float cases[][2] = {
            {0.5f, -0.5f},
            {-0.0f, 0.0f},
            {-0.0f, -0.0f},
            {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()},
            {1e-30f, -1e-30f}};
        const auto& pair = cases[pick(5)];
        left.amplitude = pair[0];
        right.amplitude = pair[1];
    }

    int pick(int sides) { return static_cast<int>(dice() % sides); }

  private:
    float uniform(float from, float to) {
        return std::uniform_real_distribution<float>(from, to)(dice);
    }

    std::minstd_rand dice;
};

std::vector<OscillatorFields> fieldsOfTable(const Voice* table) {
    std::vector<OscillatorFields> fields;
    for (int index = 0; index < voiceCount; ++index) {
        fields.push_back(fieldsOf(table[index].left));
        fields.push_back(fieldsOf(table[index].right));
    }
    return fields;
}

void setVoice(Voice* game, Voice* reference, int index, const OscillatorFields& left,
              const OscillatorFields& right) {
    setFields(game[index].left, left);
    setFields(game[index].right, right);
    setFields(reference[index].left, left);
    setFields(reference[index].right, right);
}

TEST(MixerReference, CallbackMixesBitForBitAsThePlainRules) {
    audioError.set(0);
    NoteDealer dealer(3);
    const unsigned long lengths[] = {256, 256, 1, 7, 100, 256};
    for (int trial = 0; trial < 200; ++trial) {
        Voice game[voiceCount];
        Voice reference[voiceCount];
        for (int buffer = 0; buffer < 6; ++buffer) {
            for (int index = 0; index < voiceCount; ++index) {
                if (buffer > 0 && dealer.pick(4) != 0) {
                    continue;  // the voice plays on as the last buffer left it
                }
                OscillatorFields left = dealer.deal();
                OscillatorFields right = dealer.deal();
                if (dealer.pick(6) == 0) {
                    dealer.cancel(left, right);
                }
                setVoice(game, reference, index, left, right);
            }
            const unsigned long frames = lengths[buffer];
            std::vector<float> found(2 * frames, 99.0f);
            std::vector<float> wanted(2 * frames, 99.0f);
            audioCallback(nullptr, found.data(), frames, nullptr, 0, game);
            referenceMix(reference, wanted.data(), frames);
            SCOPED_TRACE(testing::Message() << "trial " << trial << ", buffer " << buffer);
            ASSERT_EQ(std::memcmp(found.data(), wanted.data(), found.size() * sizeof(float)), 0);
            ASSERT_EQ(fieldsOfTable(game), fieldsOfTable(reference));
        }
    }
}

}  // namespace
