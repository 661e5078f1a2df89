// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <sys/types.h>

#include <string>

#include "support/scratch_dir.h"

// A PostgreSQL of the tests' own: a new cluster in a scratch folder, run by
// the user nobody when the tests run as root (as PostgreSQL will not run as
// root), listening on a socket in that folder and on no port. Its server is
// a child of the test process, told by the kernel to quit should the thread
// that started it end first, so that no run leaves one behind. Never the
// machine's own cluster.
class PostgresCluster {
  public:
    // Makes the cluster and starts it; `problem` says why if it did not.
    PostgresCluster();
    // Stops the server and removes the folder.
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    bool running() const { return server > 0; }
    // A new empty database, one for each test so that none sees another's
    // games: its postgresql:// address, empty if it could not be made.
    std::string newDatabase();
    // Stops the server, as a host restarting it does; start brings it back
    // on the same folder and databases. Both wait until it is done; start
    // is false, with the `problem`, if it did not come up.
    void stop();
    bool start();

    std::string problem;

  private:
    std::string connectionTo(const std::string& database) const;

    ScratchDir dir;
    std::string programs;  // PostgreSQL's bin folder
    pid_t server = -1;
    int databases = 0;
};

// The cluster one test program shares, made when first asked for. Ask from
// the main thread: the server quits when the thread that started it ends.
PostgresCluster& testPostgres();
