// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/postgres_cluster.h"

#include <fcntl.h>
#include <glob.h>
#include <grp.h>
#include <libpq-fe.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "board/program_exec.h"

namespace {

// Debian's nobody and nogroup.
constexpr uid_t nobody = 65534;
constexpr gid_t nogroup = 65534;
const char* const superuser = "board";
// Enough for two boards of many threads each, and the tests' own.
const char* const mostConnections = "max_connections=200";
constexpr auto startTime = std::chrono::seconds(120);

// The bin folder of the newest PostgreSQL installed, empty if there is none.
std::string postgresPrograms() {
    glob_t found{};
    std::string newest;
    int newestVersion = -1;
    if (glob("/usr/lib/postgresql/*/bin/postgres", 0, nullptr, &found) == 0) {
        for (std::size_t index = 0; index < found.gl_pathc; ++index) {
            const std::string program = found.gl_pathv[index];
            const int version = std::atoi(program.c_str() + sizeof "/usr/lib/postgresql/" - 1);
            if (version > newestVersion) {
                newestVersion = version;
                newest = program.substr(0, program.rfind('/'));
            }
        }
    }
    globfree(&found);
    return newest;
}

// Starts a program as the cluster's user, its output to the log; a server
// is told to quit at once if the thread that started it ends.
pid_t spawn(std::vector<std::string> arguments, const std::string& log, bool server) {
    const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(nogroup) != 0 || setuid(nobody) != 0)) {
            _exit(126);
        }
        // After setuid, which clears it.
        if (server && (prctl(PR_SET_PDEATHSIG, SIGQUIT) != 0 || getppid() != parent)) {
            _exit(126);
        }
        execProgram(arguments);
    }
    close(output);
    return child;
}

bool exitedWell(pid_t child) {
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

}  // namespace

PostgresCluster::PostgresCluster() : programs(postgresPrograms()) {
    if (programs.empty()) {
        problem = "no PostgreSQL in /usr/lib/postgresql (scripts/install-deps.sh installs it)";
        return;
    }
    if (geteuid() == 0 && chown(dir.path().c_str(), nobody, nogroup) != 0) {
        problem = "cannot give " + dir.path() + " to nobody";
        return;
    }
    const pid_t made = spawn({programs + "/initdb", "-D", dir.file("data"), "-U", superuser, "-A",
                              "trust", "--no-locale", "-E", "UTF8", "--no-sync"},
                             dir.file("log"), false);
    if (!exitedWell(made)) {
        problem = "initdb failed: " + dir.read("log");
        return;
    }
    start();
}

PostgresCluster::~PostgresCluster() {
    stop();
}

std::string PostgresCluster::connectionTo(const std::string& database) const {
    return "host=" + dir.path() + " user=" + superuser + " dbname=" + database;
}

bool PostgresCluster::start() {
    server = spawn({programs + "/postgres", "-D", dir.file("data"), "-k", dir.path(), "-c",
                    "listen_addresses=", "-c", mostConnections},
                   dir.file("log"), true);
    const std::string postgres = connectionTo("postgres");
    const auto deadline = std::chrono::steady_clock::now() + startTime;
    while (PQping(postgres.c_str()) != PQPING_OK) {
        int status = 0;
        if (waitpid(server, &status, WNOHANG) == server ||
            std::chrono::steady_clock::now() > deadline) {
            stop();
            problem = "PostgreSQL did not start: " + dir.read("log");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void PostgresCluster::stop() {
    if (server > 0) {
        kill(server, SIGINT);  // its fast shutdown: clients cut off, nothing lost
        waitpid(server, nullptr, 0);
        server = -1;
    }
}

std::string PostgresCluster::newDatabase() {
    PGconn* connection = PQconnectdb(connectionTo("postgres").c_str());
    if (PQstatus(connection) != CONNECTION_OK) {
        problem = PQerrorMessage(connection);
        PQfinish(connection);
        return "";
    }
    const std::string name = "board_" + std::to_string(++databases);
    char* quoted = PQescapeIdentifier(connection, name.c_str(), name.size());
    PGresult* made = PQexec(connection, ("CREATE DATABASE " + std::string(quoted)).c_str());
    const bool good = PQresultStatus(made) == PGRES_COMMAND_OK;
    PQclear(made);
    PQfreemem(quoted);
    PQfinish(connection);
    return good ? "postgresql:///" + name + "?host=" + dir.path() + "&user=" + superuser : "";
}

PostgresCluster& testPostgres() {
    static PostgresCluster cluster;
    return cluster;
}
