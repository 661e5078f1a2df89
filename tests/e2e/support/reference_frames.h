// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "e2e/support/window_image.h"

// The picture the window shows after each frame of a recording's replay, as
// chromawell_frame_pictures takes it from the game's own frame loop,
// headless, on the SDL library of the run. Frames count from 1.
class ReferenceFrames {
  public:
    // Runs the program on the recording, with its options (--patterns);
    // nothing, with what went wrong in `problem`, unless the recording
    // replayed as recorded.
    static std::optional<ReferenceFrames> of(const std::string& recording, std::string& problem,
                                             const std::vector<std::string>& options = {});

    std::size_t count() const { return pictures.size(); }
    // The first frame from `from` on that shows the picture.
    std::optional<std::size_t> find(uint64_t picture, std::size_t from = 1) const;

  private:
    std::vector<uint64_t> pictures;  // frame 1 first
};

// Pictures of one game looked at in turn, each found among the reference
// frames no earlier than the one before it; strictly later when each look
// is known to come after another frame.
class FramesInOrder {
  public:
    FramesInOrder(const ReferenceFrames& reference, bool eachLookLater);

    // The frame the picture shows; nothing, and the first such look kept for
    // the failure message, if no frame from there on shows it.
    std::optional<std::size_t> see(const WindowImage& picture);
    // The same for a picture known by its hash.
    std::optional<std::size_t> seeHash(uint64_t picture);

    // The frame of every look that found one, in order.
    const std::vector<std::size_t>& frames() const { return seen; }
    bool sawNear(std::size_t frame, std::size_t within) const;
    const std::string& mismatch() const { return firstMismatch; }

  private:
    const ReferenceFrames& reference;
    bool eachLookLater;
    std::size_t looks = 0;
    std::vector<std::size_t> seen;
    std::string firstMismatch;
};
