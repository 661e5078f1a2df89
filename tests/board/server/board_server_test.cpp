// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// chromawell-board as players and hosts meet it: a real process on a free
// port, asked over real HTTP, with its board in an SQLite file and in
// PostgreSQL. Games enter with the points the desktop game's own replay
// banks, once; every bad request is refused with a reason and a 4xx, enters
// nothing, and leaves the board serving.

#include <arpa/inet.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "board/board_databases.h"
#include "board/clocked_recording.h"
#include "board/postgres_cluster.h"
#include "board/server/board_process.h"
#include "board/soak_games.h"
#include "board/spoilt_recordings.h"
#include "support/scratch_dir.h"

namespace {

using nlohmann::json;

// Drives a board process from outside, mostly through an HTTP client, and through raw sockets and
// signals where such a client cannot make the fault. Each test starts its own process in a scratch
// folder and checks its port before asking anything. The parameterised tests share the recordings
// made once in SetUpTestSuite and run for each kind of database. The tests that spoil, stall or
// kill something then send an ordinary request, to show that the board still serves.
const char* const recordingType = "application/octet-stream";

// A query's value with every byte but letters and digits as %XX.
std::string percentEncoded(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char byte : text) {
        // Made unsigned first: std::isalnum is undefined for a negative char, which a byte above
        // 127 may be, and the shift below must give an index from 0 to 15.
        const auto value = static_cast<unsigned char>(byte);
        if (std::isalnum(value) != 0) {
            encoded += byte;
        } else {
            encoded += '%';
            // The high four bits pick the first digit and the low four the second: a space, 0x20,
            // becomes %20.
            encoded += hex[value >> 4];
            encoded += hex[value & 15];
        }
    }
    return encoded;
}

// The soak's recordings, made once for all tests: each of 2500 frames, whose
// first game is lost within them. Each test on a new board of each kind.
class BoardServerTest : public testing::TestWithParam<BoardDatabase> {
  protected:
    // The order of the seeds matters: soakFiles[0] is the recording of seed 21 and soakFiles[1]
    // that of seed 11, and the tests pair names with recordings by these indexes. The files lie in
    // the suite's folder, not a test's own, because they must outlast each test.
    static void SetUpTestSuite() {
        for (const char* seed : {"21", "11"}) {
            const std::string file = dir->file(std::string("soak") + seed + ".cwr");
            ASSERT_TRUE(recordSoak(seed, "2500", file));
            soakFiles->push_back(file);
        }
    }

    // Encoding the name lets spaces, control characters and broken UTF-8 reach the board exactly
    // as the test wrote them. The result is empty when no answer came, so callers test it before
    // they read its status.
    static httplib::Result send(httplib::Client& client, const std::string& name,
                                const std::string& recording) {
        return client.Post(("/api/games?name=" + percentEncoded(name)).c_str(), recording,
                           recordingType);
    }

    // Asks for 100 rows, as a top of 101 is among the requests the board must refuse. With no
    // answer, or a status other than 200, it gives a null json, whose size is 0.
    static json boardOf(httplib::Client& client) {
        const httplib::Result board = client.Get("/api/board?top=100");
        return board && board->status == 200 ? json::parse(board->body)["games"] : json();
    }

    static ScratchDir* dir;
    static std::vector<std::string>* soakFiles;
};
// Made before main and not deleted, so the folder and the list stay valid for every test, whatever
// is destroyed at exit.
ScratchDir* BoardServerTest::dir = new ScratchDir;
std::vector<std::string>* BoardServerTest::soakFiles = new std::vector<std::string>;

TEST_P(BoardServerTest, EntersEachGameOnceWithThePointsItsReplayBanksAndGivesItsRecordingBack) {
    ScratchDir here;
    BoardProcess board(here.path(), {}, newBoard(GetParam(), here));
    ASSERT_NE(board.port(), 0) << "the board did not start";
    httplib::Client client("127.0.0.1", board.port());
    // The spaces are there to be tidied: the board must list this player as "Ann Lee", with the
    // outer spaces gone and the inner three made one. Names go with recordings by index, so there
    // must be a name for each recording.
    const std::vector<std::string> names = {"  Ann   Lee ", "Bo"};
    std::vector<int32_t> banked;
    for (std::size_t sent = 0; sent < soakFiles->size(); ++sent) {
        SCOPED_TRACE((*soakFiles)[sent]);
        // The expected points come from the game's own printed replay, not from a number kept in
        // the test, so a change to the scoring rules needs no change here.
        const std::vector<int32_t> printed = pointsPrintedByTheGame((*soakFiles)[sent]);
        ASSERT_EQ(printed.size(), 2u) << "the soak's run is not one lost game and one unfinished";
        const httplib::Result entered = send(client, names[sent], fileBytes((*soakFiles)[sent]));
        ASSERT_TRUE(entered);
        ASSERT_EQ(entered->status, 201) << entered->body;
        const json games = json::parse(entered->body)["games"];
        // The recording holds two games but only the lost one is entered, so the answer lists one
        // game and its points are printed[0].
        ASSERT_EQ(games.size(), 1u);
        EXPECT_EQ(games[0]["points"], printed[0]);
        EXPECT_EQ(games[0]["lost"], true);
        banked.push_back(printed[0]);
    }

    const json listed = boardOf(client);
    ASSERT_EQ(listed.size(), 2u);
    // The index of the recording that must lead. With 500 and 700 banked, best is 1, so the first
    // row must show 700 and the second 500. On equal points best is 0: the game sent first leads.
    // Ann Lee sent recording 0, so she is in the first row just when best is 0.
    const std::size_t best = banked[0] >= banked[1] ? 0 : 1;
    EXPECT_EQ(listed[0]["points"], banked[best]);
    EXPECT_EQ(listed[0]["rank"], 1);
    EXPECT_EQ(listed[1]["points"], banked[1 - best]);
    EXPECT_EQ(listed[1]["rank"], 2);
    EXPECT_EQ(listed[best == 0 ? 0 : 1]["name"], "Ann Lee");

    for (const json& game : listed) {
        const std::string id = std::to_string(game["id"].get<int64_t>());
        const httplib::Result recording = client.Get(("/api/games/" + id).c_str());
        ASSERT_TRUE(recording);
        ASSERT_EQ(recording->status, 200);
        // Rows come in order of rank, not of sending, so the recording is found by the player's
        // name.
        const std::string& sentFile = (*soakFiles)[game["name"] == "Ann Lee" ? 0 : 1];
        EXPECT_EQ(recording->body, fileBytes(sentFile)) << "game " << id;
        const std::string back = here.file("back" + id + ".cwr");
        // The stream is a temporary, closed at the end of this statement, so the whole file is
        // written before the replay below opens it.
        std::ofstream(back, std::ios::binary) << recording->body;
        EXPECT_EQ(linesOfTheGamesReplay(back), linesOfTheGamesReplay(sentFile));
    }

    // The same bytes under another name are still the same game: the answer is 200 instead of 201,
    // it says so in "already", and the board keeps its two rows.
    const httplib::Result again = send(client, "Someone Else", fileBytes((*soakFiles)[0]));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200);
    EXPECT_EQ(json::parse(again->body)["already"], true);
    EXPECT_EQ(boardOf(client).size(), 2u);

    const httplib::Result page = client.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->body, board.page);
    EXPECT_EQ(board.stop(), 0);
}

// A request and the refusal it must get.
struct Refused {
    std::string what;
    std::string name;  // sent as ?name=, unless missing
    // Told apart from an empty name because the two get different reasons: "name is missing" and
    // "the name is empty".
    bool nameMissing;
    std::string body;
    std::string type;
    int status;
    std::string reason;  // found in the refusal
};

// Gathers the cases in one list and sends them to one board. The board is read after each case, so
// if something is entered, the trace names the request that did it.
TEST_P(BoardServerTest, RefusesEveryBadRequestWithItsReasonEntersNothingAndServesOn) {
    ScratchDir here;
    BoardProcess board(here.path(), {}, newBoard(GetParam(), here));
    ASSERT_NE(board.port(), 0) << "the board did not start";
    httplib::Client client("127.0.0.1", board.port());
    const std::string good = fileBytes((*soakFiles)[0]);

    std::vector<Refused> cases;
    for (const Spoilt& spoilt : spoiltRecordings((*soakFiles)[0], *dir)) {
        // An empty body is a bad request, 400. A body with bytes in it is read as a recording and
        // refused for what it holds, 422.
        cases.push_back({spoilt.what, "Ann", false, spoilt.bytes, recordingType,
                         spoilt.bytes.empty() ? 400 : 422, spoilt.reason});
    }
    // Without this an empty list of spoilt recordings would pass unnoticed, with none of them
    // tried.
    ASSERT_GT(cases.size(), 1u);
    // One byte over the limit: 4 << 20 is 4194304, so this body has 4194305 bytes, the smallest
    // size that must be refused.
    const std::string huge((4 << 20) + 1, 'x');
    cases.push_back({"a huge body", "Ann", false, huge, recordingType, 413,
                     "larger than the board takes: at most 4194304 bytes"});
    cases.push_back({"no name", "", true, good, recordingType, 400, "name is missing"});
    // The less plain names: spaces alone count as empty; C2 85 is the control character U+0085,
    // which a check for single bytes below 0x20 would miss; C0 BC is an overlong form of "<",
    // which must fail as UTF-8 and not slip past the check for "<"; 25 letters are one more than
    // the limit.
    const std::pair<std::string, std::string> badNames[] = {
        {"", "the name is empty"},
        {"   ", "the name is empty"},
        {"Ann\x01", "control character"},
        {"Ann\nLee", "control character"},
        {"Ann\xc2\x85", "control character"},
        {"<b>Ann</b>", "< or >"},
        {"<script>alert(1)</script>", "< or >"},
        {"\xff\xfe", "not UTF-8"},
        {"\xc0\xbc", "not UTF-8"},
        {std::string(25, 'A'), "longer than 24 characters"},
    };
    for (const auto& [name, reason] : badNames) {
        // Sent with a good recording, so the name is the one thing that can cause the refusal.
        cases.push_back({"the name " + name, name, false, good, recordingType, 400, reason});
    }

    for (const Refused& bad : cases) {
        SCOPED_TRACE(bad.what);
        const std::string path =
            bad.nameMissing ? "/api/games" : "/api/games?name=" + percentEncoded(bad.name);
        const httplib::Result answer = client.Post(path.c_str(), bad.body, bad.type.c_str());
        ASSERT_TRUE(answer) << "no answer";
        EXPECT_EQ(answer->status, bad.status) << answer->body;
        EXPECT_EQ(answer->get_header_value("Content-Type"), "application/json");
        // With exceptions turned off, a body that is not JSON gives a discarded value, which is no
        // object, so the next line reports the body instead of the parse throwing.
        const json refusal = json::parse(answer->body, nullptr, false);
        ASSERT_TRUE(refusal.is_object()) << answer->body;
        EXPECT_NE(refusal.value("error", "").find(bad.reason), std::string::npos) << answer->body;
        EXPECT_EQ(boardOf(client).size(), 0u) << "something was entered";
    }

    // 0 and 101 lie just outside the range of top. Game 1 is not found because the board is still
    // empty here.
    const std::pair<std::string, int> badAsks[] = {
        {"/api/board?top=0", 400}, {"/api/board?top=101", 400}, {"/api/board?top=ten", 400},
        {"/api/games/1", 404},     {"/api/games/x", 404},       {"/api/nothing", 404},
    };
    for (const auto& [path, status] : badAsks) {
        SCOPED_TRACE(path);
        const httplib::Result answer = client.Get(path.c_str());
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, status);
        EXPECT_TRUE(json::parse(answer->body, nullptr, false).contains("error")) << answer->body;
    }

    // This recording also went with each bad name. A 201 now, not the 200 of a game already there,
    // shows that none of those requests kept it.
    const httplib::Result entered = send(client, "Ann", good);
    ASSERT_TRUE(entered) << "the board stopped serving";
    EXPECT_EQ(entered->status, 201) << entered->body;
    EXPECT_EQ(board.stop(), 0);
}

// Connects to the board and sends `bytes` raw; the connection's socket.
int connectAndSend(int port, const std::string& bytes) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A short send counts as a failure too. The caller gets a socket on which all the bytes have
    // gone, and which it must have closed, or -1 with nothing left open.
    if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        send(socket, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        close(socket);
        return -1;
    }
    return socket;
}

// Everything the board says on the socket until it closes it.
std::string untilClosed(int socket) {
    std::string said;
    char buffer[4096];
    ssize_t got = 0;
    // recv gives 0 when the board closes and a negative number on an error such as a reset. Both
    // end the loop, and what came before is kept.
    while ((got = recv(socket, buffer, sizeof buffer, 0)) > 0) {
        said.append(buffer, static_cast<std::size_t>(got));
    }
    close(socket);
    return said;
}

// Sends a body a byte at a time, a tenth of a second apart, until the board
// answers or a hundred bytes are gone; what the board said.
std::string trickle(int socket) {
    for (int sent = 0; sent < 100; ++sent) {
        // Without MSG_NOSIGNAL, a write to a connection the board has dropped would raise SIGPIPE
        // and end the test program. With it send gives -1, and what the board said is still read
        // below.
        if (send(socket, "x", 1, MSG_NOSIGNAL) != 1) {
            break;
        }
        pollfd answered{socket, POLLIN, 0};
        // The poll is both the pace and the watch: 0 means a tenth of a second passed with nothing
        // to read, so the next byte goes, and any other result means an answer, a close or an
        // error.
        if (poll(&answered, 1, 100) != 0) {
            break;
        }
    }
    return untilClosed(socket);
}

// GoogleTest puts the suite together at run time, so the TEST_P further down is also run for each
// database.
INSTANTIATE_TEST_SUITE_P(Databases, BoardServerTest, everyBoardDatabase, boardDatabaseName);

// A host restarting the PostgreSQL the board keeps its games in: while it is
// down every request that needs it is answered 503, and once it is back the
// board goes on, never restarted.
TEST(BoardOnPostgres, AnswersBusyWhileItsDatabaseIsDownAndGoesOnOnceItIsBack) {
    ScratchDir here;
    ClockedGame game;
    game.frames = 300;
    const std::string recording = here.file("game.cwr");
    ASSERT_TRUE(recordClockedGame(game, recording));
    BoardProcess board(here.path(), {}, newBoard(BoardDatabase::Postgres, here));
    ASSERT_NE(board.port(), 0) << "the board did not start";
    httplib::Client client("127.0.0.1", board.port());

    PostgresCluster& cluster = testPostgres();
    cluster.stop();
    // One request for each use of the database: reading the board, reading a recording and
    // entering one. All three are made before any is checked, while the cluster is down.
    const httplib::Result asked[] = {
        client.Get("/api/board"),
        client.Get("/api/games/1"),
        client.Post("/api/games?name=Ann", fileBytes(recording), recordingType),
    };
    for (const httplib::Result& answer : asked) {
        ASSERT_TRUE(answer) << "the board stopped serving";
        EXPECT_EQ(answer->status, 503) << answer->body;
        EXPECT_EQ(answer->get_header_value("Retry-After"), "1");
        // The whole body is compared, so a detail of the database's own error added to it would
        // fail here.
        EXPECT_EQ(answer->body, R"({"error":"the board's database cannot be reached: try again"})");
    }
    ASSERT_TRUE(cluster.start()) << cluster.problem;

    // The recording refused above is sent again. A 201 and a single row show that the attempt made
    // while the database was down left nothing behind.
    const httplib::Result entered =
        client.Post("/api/games?name=Ann", fileBytes(recording), recordingType);
    ASSERT_TRUE(entered);
    EXPECT_EQ(entered->status, 201) << entered->body;
    const httplib::Result listed = client.Get("/api/board");
    ASSERT_TRUE(listed);
    EXPECT_EQ(json::parse(listed->body)["games"].size(), 1u) << listed->body;
    EXPECT_EQ(board.stop(), 0);
}

TEST(BoardOnPostgres, ShowsNoPasswordAndEndsAtOnceWhenItsDatabaseCannotBeReached) {
    ScratchDir here;
    const std::string database = newBoard(BoardDatabase::Postgres, here);
    // Joined with "&", so the address from newBoard must already have a query part.
    BoardProcess board(here.path(), {}, database + "&password=hunter2");
    ASSERT_NE(board.port(), 0) << "the board did not start";
    EXPECT_NE(board.serving.find("password=***"), std::string::npos) << board.serving;
    EXPECT_EQ(board.serving.find("hunter2"), std::string::npos) << board.serving;

    // libpq takes a host that is an absolute path as the folder of a Unix socket. Nothing is made
    // at this path, so connecting fails at once, without a network or a timeout.
    BoardProcess unreachable(here.path(), {}, "postgresql:///board?host=" + here.file("none"));
    EXPECT_EQ(unreachable.port(), 0);
    EXPECT_EQ(unreachable.stop(), 1);
}

TEST(BoardServer, AMalformedRequestIsRefusedAndSilentAndTricklingClientsCutOff) {
    ScratchDir here;
    // Limits of one second keep the wait for the silent and the trickling client short.
    BoardProcess board(here.path(), {"--client-seconds", "1", "--body-seconds", "1"});
    ASSERT_NE(board.port(), 0) << "the board did not start";
    const int garbled = connectAndSend(board.port(), "NONSENSE\r\n\r\n");
    ASSERT_GE(garbled, 0);
    // rfind from position 0 can match only at the start, so this asks whether the answer begins
    // with the status line.
    EXPECT_EQ(untilClosed(garbled).rfind("HTTP/1.1 400", 0), 0u);
    // Half a request, then silence: the board closes the connection.
    const int silent = connectAndSend(board.port(), "POST /api/games?name=Ann HTTP/1.1\r\n");
    ASSERT_GE(silent, 0);
    // Returning at all is the check: untilClosed would wait here for as long as the board kept the
    // connection open.
    untilClosed(silent);
    // The headers are complete and promise 1000 bytes. At ten bytes a second the client is not
    // silent for a whole second, so the cut must come from the limit on the body's time, after
    // about ten bytes and well before trickle gives up at a hundred.
    const int trickling = connectAndSend(board.port(),
                                         "POST /api/games?name=Ann HTTP/1.1\r\n"
                                         "Content-Type: application/octet-stream\r\n"
                                         "Content-Length: 1000\r\n\r\n");
    ASSERT_GE(trickling, 0);
    const std::string cut = trickle(trickling);
    EXPECT_EQ(cut.rfind("HTTP/1.1 408", 0), 0u) << cut;
    EXPECT_NE(cut.find("the recording came too slowly"), std::string::npos) << cut;
    httplib::Client client("127.0.0.1", board.port());
    const httplib::Result still = client.Get("/api/board");
    ASSERT_TRUE(still);
    EXPECT_EQ(still->status, 200);
}

// The processes a process started, from every one of its threads.
std::vector<pid_t> childrenOf(pid_t parent) {
    std::vector<pid_t> children;
    // Linux lists children by the thread that started them, and a server may start a replay from
    // any of its threads, so each thread's list is read.
    const std::string tasks = "/proc/" + std::to_string(parent) + "/task";
    DIR* folder = opendir(tasks.c_str());
    while (folder != nullptr) {
        const dirent* task = readdir(folder);
        if (task == nullptr) {
            break;
        }
        // The entries "." and ".." come through here too. They have no such file, so the stream
        // fails to open and adds nothing, as it does for a thread that has just ended.
        std::ifstream list(tasks + "/" + task->d_name + "/children");
        pid_t child = 0;
        while (list >> child) {
            children.push_back(child);
        }
    }
    if (folder != nullptr) {
        closedir(folder);
    }
    return children;
}

// A replay held still keeps the board busy; killed, it is a refusal.
TEST_P(BoardServerTest, ABusyBoardAsksToComeBackAtOnceAndAReplayThatDiesIsARefusal) {
    ScratchDir here;
    // With one replay allowed at a time, the single one held below fills the board.
    BoardProcess board(here.path(), {"--replays-at-once", "1"}, newBoard(GetParam(), here));
    ASSERT_NE(board.port(), 0) << "the board did not start";
    // Games of a hundred thousand frames: a replay long enough to be caught
    // and held still while another recording comes.
    ClockedGame longGames;
    longGames.frames = 100000;
    const std::string longFile = here.file("long.cwr");
    ASSERT_TRUE(recordClockedGame(longGames, longFile));
    std::promise<std::string> firstAnswer;
    // The first request is answered only when its replay ends, so it waits in a thread with a
    // client of its own. It sets the promise even when no answer came, to an empty string, so
    // get() below cannot wait for ever.
    std::thread first([&] {
        httplib::Client client("127.0.0.1", board.port());
        const httplib::Result answer = send(client, "Ann", fileBytes(longFile));
        firstAnswer.set_value(answer ? std::to_string(answer->status) + " " + answer->body : "");
    });
    std::future<std::string> firstDone = firstAnswer.get_future();
    std::vector<pid_t> replays;
    // Looks until the replay's process appears. The second condition ends the loop if the request
    // is answered first, for then no replay may ever be seen.
    while (replays.empty() &&
           firstDone.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        replays = childrenOf(board.processId());
    }
    ASSERT_EQ(replays.size(), 1u) << "the first replay ended before it could be held";
    // SIGSTOP cannot be caught or ignored: the replay neither ends nor fails, and keeps its place
    // until it is killed.
    kill(replays[0], SIGSTOP);

    httplib::Client client("127.0.0.1", board.port());
    const httplib::Result busy = send(client, "Bo", fileBytes((*soakFiles)[0]));
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->status, 503) << busy->body;
    EXPECT_EQ(busy->get_header_value("Retry-After"), "1");
    // Reading the board needs no replay, so it is answered while the one place is taken.
    const httplib::Result board503 = client.Get("/api/board");
    ASSERT_TRUE(board503);
    EXPECT_EQ(board503->status, 200);

    // SIGKILL ends a stopped process too, with no need to let it go on first. It must come before
    // the join, as the thread waits for the answer that the replay's end brings.
    kill(replays[0], SIGKILL);
    first.join();
    EXPECT_EQ(firstDone.get(), "422 {\"error\":\"the replay of the recording failed\"}");
    EXPECT_EQ(boardOf(client).size(), 0u);
    // The recording turned away with 503 now enters with 201: the killed replay gave its place
    // back, and the busy answer had kept nothing.
    const httplib::Result now = send(client, "Bo", fileBytes((*soakFiles)[0]));
    ASSERT_TRUE(now);
    EXPECT_EQ(now->status, 201) << now->body;
}

TEST(BoardServer, AnAddressAskingTooOftenWaits) {
    ScratchDir here;
    BoardProcess board(here.path(), {"--requests-per-minute", "3"});
    ASSERT_NE(board.port(), 0) << "the board did not start";
    httplib::Client client("127.0.0.1", board.port());
    // These three use up the minute's allowance, so the fourth request is the first to be refused.
    for (int request = 0; request < 3; ++request) {
        const httplib::Result answer = client.Get("/api/board");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
    }
    const httplib::Result refused = client.Get("/api/board");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    // The allowance is by the minute, so the wait asked for must be from 1 to 60 seconds.
    const int wait = std::stoi(refused->get_header_value("Retry-After"));
    EXPECT_GE(wait, 1);
    EXPECT_LE(wait, 60);
    const httplib::Result page = client.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200) << "the page's files are not counted";
}

}  // namespace
