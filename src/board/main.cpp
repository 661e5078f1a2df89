// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <thread>

#include "board/board_options.h"
#include "board/board_server.h"
#include "board/board_store.h"
#include "board/database_address.h"

// chromawell-board: serves the page and the board until SIGINT or SIGTERM.
int main(int argc, char** argv) {
    int status = 0;
    const std::optional<BoardOptions> options =
        readBoardOptions(argc, argv, stdout, stderr, status);
    if (!options) {
        return status;
    }
    // Signals are taken by one thread that waits for them, never in the
    // middle of a request; a client gone does not end the server.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);
    signal(SIGPIPE, SIG_IGN);

    const std::string database = databaseShown(options->database);
    std::string problem;
    const std::unique_ptr<BoardStore> store = openBoardStore(options->database, problem);
    if (!store) {
        std::fprintf(stderr, "chromawell-board: %s: %s\n", database.c_str(), problem.c_str());
        return 1;
    }
    BoardServer server(*options, *store);
    if (!server.servesPage()) {
        std::fprintf(stderr,
                     "chromawell-board: %s: no page to serve there (scripts/build-web.sh builds "
                     "it); the board's API is served all the same\n",
                     options->web.c_str());
    }
    const int port = server.bind();
    if (port < 0) {
        std::fprintf(stderr, "chromawell-board: cannot listen on %s port %d\n",
                     options->address.c_str(), options->port);
        return 1;
    }
    std::printf("chromawell-board: serving http://%s:%d/ with the board in %s\n",
                options->address.c_str(), port, database.c_str());
    std::fflush(stdout);
    std::thread watch([&] {
        int signal = 0;
        sigwait(&ending, &signal);
        server.stop();
    });
    server.serve();
    pthread_kill(watch.native_handle(), SIGTERM);
    watch.join();
    return 0;
}
