// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/recording_digest.h"

#include <openssl/evp.h>

// Hashes the whole recording in one call, zero bytes included, and writes each digest byte as two
// lowercase hex digits, high half first: 32 bytes give 64 characters.
std::string recordingDigest(const std::string& recording) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(recording.data(), recording.size(), digest, &length, EVP_sha256(), nullptr);
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int index = 0; index < length; ++index) {
        text += hex[digest[index] >> 4];
        text += hex[digest[index] & 15];
    }
    return text;
}
