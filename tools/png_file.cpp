// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "png_file.h"

#include <zlib.h>

#include <fstream>

namespace {

// Assembles a whole PNG in memory and writes it in one go. writePng starts with the signature and
// appends three chunks through putChunk: the header, the deflated rows and an empty end chunk.
// Numbers go in with the most significant byte first, as PNG requires.
void putBigEndian(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// A chunk: length, type, data, and the CRC of type and data.
void putChunk(std::vector<uint8_t>& file, const char* type, const std::vector<uint8_t>& data) {
    // The length counts the data alone, without type or CRC.
    putBigEndian(file, static_cast<uint32_t>(data.size()));
    // Marks where the type begins, since the CRC must leave out the length before it.
    const std::size_t typeAt = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data.begin(), data.end());
    const uLong crc = crc32(0, file.data() + typeAt, static_cast<uInt>(file.size() - typeAt));
    putBigEndian(file, static_cast<uint32_t>(crc));
}

std::vector<uint8_t> header(const RgbaPicture& picture) {
    constexpr uint8_t bitDepth = 8, rgbaColorType = 6;
    std::vector<uint8_t> data;
    putBigEndian(data, static_cast<uint32_t>(picture.width));
    putBigEndian(data, static_cast<uint32_t>(picture.height));
    // The zeros are the compression method, filter method and no interlacing; they bring the
    // header to its 13 bytes.
    data.insert(data.end(), {bitDepth, rgbaColorType, 0, 0, 0});
    return data;
}

// Every row behind a filter byte of 0 (none), then deflated.
std::vector<uint8_t> compressedRows(const RgbaPicture& picture) {
    // Four bytes a pixel: a width of 16 gives 64, or 65 with the filter byte.
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4;
    std::vector<uint8_t> raw;
    for (int y = 0; y < picture.height; ++y) {
        raw.push_back(0);
        const auto row = picture.pixels.begin() + static_cast<std::ptrdiff_t>(y * rowBytes);
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }
    // compressBound gives the worst case, so the buffer is large enough; compress2 then sets size
    // to the bytes used, and the resize drops the rest.
    uLongf size = compressBound(raw.size());
    std::vector<uint8_t> compressed(size);
    compress2(compressed.data(), &size, raw.data(), raw.size(), Z_BEST_COMPRESSION);
    compressed.resize(size);
    return compressed;
}

}  // namespace

bool writePng(const std::string& path, const RgbaPicture& picture) {
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(file, "IHDR", header(picture));
    putChunk(file, "IDAT", compressedRows(picture));
    putChunk(file, "IEND", {});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}
