// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desktop/board_post.h"

#include <curl/curl.h>

#include <memory>

namespace {

using Easy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using Headers = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// Keeps the answer's body up to boardReplyBytes; a longer one stops the
// exchange, since no board sends it.
std::size_t keepBody(char* data, std::size_t size, std::size_t count, void* kept) {
    std::string& body = *static_cast<std::string*>(kept);
    const std::size_t length = size * count;
    // A chunk that would pass the limit is dropped whole, so the body never exceeds
    // boardReplyBytes. Returning 0 for a chunk that has bytes makes curl end the transfer with
    // CURLE_WRITE_ERROR, which postRecording tells apart from other failures.
    if (body.size() + length > boardReplyBytes) {
        return 0;
    }
    body.append(data, length);
    return length;
}

// The address of the board's entry of games, with the name as a query's
// value.
std::string gamesAddress(CURL* curl, const std::string& board, const std::string& name) {
    std::string address = board;
    // The path added below begins with a slash, so those at the end of the board's address go
    // first.
    while (!address.empty() && address.back() == '/') {
        address.pop_back();
    }
    // Escaping keeps a space or an ampersand inside the value: "Ann B" becomes "Ann%20B". The
    // length is passed explicitly, but curl takes 0 to mean "measure the string". The result is
    // curl's memory and goes back through curl_free, which accepts null.
    char* escaped = curl_easy_escape(curl, name.data(), static_cast<int>(name.size()));
    address += "/api/games?name=";
    address += escaped != nullptr ? escaped : "";
    curl_free(escaped);
    return address;
}

}  // namespace

BoardReply postRecording(const std::string& board, const std::string& name,
                         const std::string& recording) {
    BoardReply reply;
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const Easy curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        reply.problem = "the board's client cannot start";
        return reply;
    }
    const std::string address = gamesAddress(curl.get(), board, name);
    // Without Expect, the body goes at once: a board answers it as a whole.
    const Headers headers(
        curl_slist_append(curl_slist_append(nullptr, "Content-Type: application/octet-stream"),
                          "Expect:"),
        curl_slist_free_all);
    // Starts empty because curl may fail without writing a message; the first byte then tells
    // whether to use curl_easy_strerror instead.
    char error[CURL_ERROR_SIZE] = {};
    CURL* exchange = curl.get();
    curl_easy_setopt(exchange, CURLOPT_URL, address.c_str());
    curl_easy_setopt(exchange, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(exchange, CURLOPT_NOSIGNAL, 1L);
    // Setting the fields makes the request a POST. Curl keeps only the pointer, so the recording
    // must outlive curl_easy_perform, and the size is given separately because binary data may
    // hold zero bytes.
    curl_easy_setopt(exchange, CURLOPT_POSTFIELDS, recording.data());
    curl_easy_setopt(exchange, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(recording.size()));
    curl_easy_setopt(exchange, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(exchange, CURLOPT_USERAGENT, "chromawell/" CHROMAWELL_VERSION);
    curl_easy_setopt(exchange, CURLOPT_CONNECTTIMEOUT, connectSeconds);
    curl_easy_setopt(exchange, CURLOPT_TIMEOUT, exchangeSeconds);
    curl_easy_setopt(exchange, CURLOPT_WRITEFUNCTION, keepBody);
    curl_easy_setopt(exchange, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(exchange, CURLOPT_ERRORBUFFER, error);
    const CURLcode done = curl_easy_perform(exchange);
    // Tested before the general failure, or an overlong answer would be reported as a board that
    // cannot be reached.
    if (done == CURLE_WRITE_ERROR) {
        reply.problem = "the answer is longer than a board's";
        return reply;
    }
    if (done != CURLE_OK) {
        reply.problem = std::string("the board cannot be reached: ") +
                        (error[0] != '\0' ? error : curl_easy_strerror(done));
        return reply;
    }
    // An HTTP error status still counts as reached, since curl returns CURLE_OK for a 404 or 500
    // unless told otherwise; readBoardAnswer judges the status.
    reply.reached = true;
    curl_easy_getinfo(exchange, CURLINFO_RESPONSE_CODE, &reply.status);
    return reply;
}
