// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2e/support/screen_reader.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/shm.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
// A picture that has not changed for this long holds still.
constexpr std::chrono::milliseconds stillInterval{2};
// Caps the wait in stillPicture, so a drawable that never stops changing still yields a picture
// instead of hanging the test.
constexpr std::chrono::seconds stillTimeout{2};

// Pixels come as 8, 16 or 32 bits, least significant byte first.
uint32_t valueAt(const XImage& image, int x, int y) {
    // Rows may end in padding, so the server's own row length is the step, not the width times the
    // pixel size.
    const char* row = image.data + static_cast<std::ptrdiff_t>(y) * image.bytes_per_line;
    if (image.bits_per_pixel == 8) {
        // Without the cast a signed char would carry its sign upwards: byte 0xF0 would read as
        // 0xFFFFFFF0.
        return static_cast<uint8_t>(row[x]);
    }
    if (image.bits_per_pixel == 16) {
        uint16_t value = 0;
        // memcpy reads the two bytes without any demand on the pointer's alignment.
        std::memcpy(&value, row + 2 * x, sizeof value);
        return value;
    }
    uint32_t value = 0;
    std::memcpy(&value, row + 4 * x, sizeof value);
    return value;
}

// XImage keeps its masks as unsigned long; a pixel here has at most 32 bits, so narrowing them
// loses nothing.
ChannelMasks masksOf(const XImage& image) {
    return ChannelMasks{static_cast<uint32_t>(image.red_mask),
                        static_cast<uint32_t>(image.green_mask),
                        static_cast<uint32_t>(image.blue_mask)};
}

// A 24-bit pixel kept in 32 bits has a byte that shows nothing, which a
// compositor may fill. An 8-bit pixel, a palette entry, has no channels and
// is kept whole.
ScreenPicture pictureOf(const XImage& image) {
    const ChannelMasks masks = masksOf(image);
    const uint32_t channels = masks.red | masks.green | masks.blue;
    // With masks 0xFF0000, 0xFF00 and 0xFF this is 0xFFFFFF, which clears the unused top byte, so
    // that equal colours compare as equal values.
    const uint32_t shown = channels != 0 ? channels : 0xFFu;
    ScreenPicture picture(image.width, image.height, masks);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            picture.setRaw(x, y, valueAt(image, x, y) & shown);
        }
    }
    return picture;
}

// Row padding is counted too, as it takes up room in the segment.
std::size_t bytesOf(const XImage& image) {
    return static_cast<std::size_t>(image.bytes_per_line) * image.height;
}

}  // namespace

// Owns an XImage together with the shared memory segment its pixels lie in, attached on both the
// client's and the server's side.
struct ScreenReader::SharedImage {
    SharedImage(Display* display, int width, int height) : display(display) {
        const int screen = DefaultScreen(display);
        image =
            XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                            ZPixmap, nullptr, &segment, width, height);
        // Depth 24 is kept as 32-bit pixels, depth 16 as 16-bit ones, depth
        // 8 as bytes.
        const auto bits = image == nullptr ? 0 : image->bits_per_pixel;
        // A null image has bits 0, so the first half already holds and byte_order is not read
        // through the null pointer.
        if ((bits != 32 && bits != 16 && bits != 8) || image->byte_order != LSBFirst) {
            throw std::runtime_error("the X server's pixels are neither 8, 16 nor 32 bits");
        }
        // The size comes from the image's row length, which is why the XImage is made before the
        // segment.
        segment.shmid = shmget(IPC_PRIVATE, bytesOf(*image), IPC_CREAT | 0600);
        // The image and the segment must name the same mapping: the server writes into the
        // segment, and the readers go through image->data.
        segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
        // The server has to write the pixels, so it may not attach the segment read-only.
        segment.readOnly = False;
        XShmAttach(display, &segment);
        // Waits until the server has handled the attach; the segment is marked for removal only
        // after that.
        XSync(display, False);
        // Gone as soon as both sides have let go of it.
        shmctl(segment.shmid, IPC_RMID, nullptr);
    }

    ~SharedImage() {
        XShmDetach(display, &segment);
        XDestroyImage(image);
        shmdt(segment.shmaddr);
    }

    Display* display;
    // XShmCreateImage keeps a pointer to this, so it has to stay in place as long as the image
    // lives.
    XShmSegmentInfo segment{};
    XImage* image = nullptr;
};

ScreenReader::ScreenReader(Display* display) : display(display) {}

// Defined here, where SharedImage is complete, as unique_ptr needs that to delete it.
ScreenReader::~ScreenReader() = default;

XImage& ScreenReader::sharedImage(std::unique_ptr<SharedImage>& image, int width, int height) {
    if (!image || image->image->width != width || image->image->height != height) {
        // Lets go of the old segment before the new one is made, and leaves the slot empty if
        // making it throws.
        image.reset();
        image = std::make_unique<SharedImage>(display, width, height);
    }
    return *image->image;
}

WindowImage ScreenReader::windowImage(Drawable drawable, int x, int y) {
    // The window has a slot of its own, so reading areas of other sizes between looks does not
    // force a new segment.
    XImage& image = sharedImage(window, WindowImage::size, WindowImage::size);
    XShmGetImage(display, drawable, &image, x, y, AllPlanes);
    // Most looks come between two frames: nothing to convert again.
    const std::size_t bytes = bytesOf(image);
    // lastPixels starts empty, so the first look fails the size test and is converted. The same
    // test keeps memcmp within both buffers.
    if (lastPixels.size() == bytes && std::memcmp(lastPixels.data(), image.data, bytes) == 0) {
        return lastImage;
    }
    // lastPixels and lastImage change together; the early return above relies on one being the
    // conversion of the other.
    lastPixels.assign(image.data, image.data + bytes);
    const PixelLayout layout(masksOf(image));
    for (int row = 0; row < WindowImage::size; ++row) {
        for (int column = 0; column < WindowImage::size; ++column) {
            lastImage.set(column, row, layout.windowColorOf(valueAt(image, column, row)));
        }
    }
    return lastImage;
}

ScreenPicture ScreenReader::picture(Drawable drawable, int x, int y, int width, int height) {
    XImage& image = sharedImage(area, width, height);
    XShmGetImage(display, drawable, &image, x, y, AllPlanes);
    return pictureOf(image);
}

// Takes at least two grabs and compares each with the one before it. If the deadline passes first,
// the latest grab is returned with no sign that it was still changing.
ScreenPicture ScreenReader::stillPicture(Drawable drawable, int x, int y, int width, int height) {
    XImage& image = sharedImage(area, width, height);
    const std::size_t bytes = bytesOf(image);
    std::vector<char> before;
    XShmGetImage(display, drawable, &image, x, y, AllPlanes);
    const auto deadline = Clock::now() + stillTimeout;
    do {
        before.assign(image.data, image.data + bytes);
        std::this_thread::sleep_for(stillInterval);
        XShmGetImage(display, drawable, &image, x, y, AllPlanes);
    } while (std::memcmp(before.data(), image.data, bytes) != 0 && Clock::now() < deadline);
    return pictureOf(image);
}

Rgb ScreenReader::pixel(Drawable drawable, int x, int y) {
    // A single pixel goes through the socket and needs no shared segment. The caller owns the
    // image XGetImage returns, so the colour is taken out before it is destroyed.
    XImage* image = XGetImage(display, drawable, x, y, 1, 1, AllPlanes, ZPixmap);
    const Rgb color = PixelLayout(masksOf(*image)).windowColorOf(valueAt(*image, 0, 0));
    XDestroyImage(image);
    return color;
}
