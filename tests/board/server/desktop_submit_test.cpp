// SPDX-FileCopyrightText: 2026 The chromawell developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop game's --submit as a player meets it: the real game sends
// recordings to the real chromawell-board, or to a port where nothing
// listens, or to a server that answers as no board does, and says what
// became of them, one line each, with its exit status.

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "board/program_exec.h"
#include "board/server/board_process.h"
#include "board/soak_games.h"
#include "board/spoilt_recordings.h"
#include "support/scratch_dir.h"

namespace {

// What the game printed on each stream and its exit status.
struct Said {
    // Stays -1 when the game did not exit by itself, for example when a signal ended it, so a
    // crash matches no status a test expects.
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the game with `arguments`, its output kept in `dir`.
Said runGame(const ScratchDir& dir, const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {CHROMAWELL_GAME_BINARY};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // Files, not pipes: the game can write any amount to either stream without waiting for a
    // reader. The names are the same for each run in a folder, and O_TRUNC clears what the last
    // run left.
    const std::string outFile = dir.file("out.txt");
    const std::string errFile = dir.file("err.txt");
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The streams are replaced before execProgram, so the game starts with them already
        // leading to the files.
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        execProgram(command);
    }
    Said said;
    int status = 0;
    // The wait comes before the files are read, so they hold all that the game wrote.
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        said.status = WEXITSTATUS(status);
    }
    said.out = fileBytes(outFile);
    said.err = fileBytes(errFile);
    return said;
}

// Ends without a slash; one test adds it, as the game must take both forms.
std::string address(int port) {
    return "http://127.0.0.1:" + std::to_string(port);
}

// A listening socket on a free port of the loopback; its port in `port`.
int listenOnAFreePort(int& port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port is left 0, which asks the system to choose a free one. getsockname then tells which
    // it chose.
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof where;
    // The socket is already listening when the port is given out, so a client may connect before
    // anyone calls accept and waits in the queue.
    if (bind(socket, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 ||
        listen(socket, 4) != 0 ||
        getsockname(socket, reinterpret_cast<sockaddr*>(&where), &length) != 0) {
        close(socket);
        port = 0;
        return -1;
    }
    port = ntohs(where.sin_port);
    return socket;
}

// A server that takes one request whole and gives the one answer it was
// made with, whatever was asked.
class OneAnswerServer {
  public:
    // The port member is declared before listening, so its 0 is set first and listenOnAFreePort
    // then writes the real port over it. Declared the other way round, the port would be set back
    // to 0.
    explicit OneAnswerServer(const std::string& answer) : listening(listenOnAFreePort(port)) {
        // Started in the body, when all members are made. The answer is captured by value, so the
        // thread does not depend on the caller's string.
        server = std::thread([this, answer] { serveOnce(answer); });
    }
    ~OneAnswerServer() {
        // Wakes the accept of a server no one came to.
        shutdown(listening, SHUT_RDWR);
        // The thread must be over before the socket it accepts on is closed and the members it
        // uses are gone.
        server.join();
        close(listening);
    }
    // The thread holds this object's address, so the object must not be copied.
    OneAnswerServer(const OneAnswerServer&) = delete;
    OneAnswerServer& operator=(const OneAnswerServer&) = delete;

    int port = 0;

  private:
    void serveOnce(const std::string& answer) {
        const int client = accept(listening, nullptr, nullptr);
        if (client < 0) {
            return;
        }
        std::string request;
        char buffer[4096];
        ssize_t got = 0;
        // Asks whether the request is whole before each recv. Once all of it has come, another
        // recv would wait while the game waits for its answer.
        while (!wholeRequest(request) && (got = recv(client, buffer, sizeof buffer, 0)) > 0) {
            request.append(buffer, static_cast<std::size_t>(got));
        }
        send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
        // Tells the game that the answer is over while its side stays open. Reading on until the
        // game closes keeps unread bytes from turning the close into a reset, which could cost the
        // game the answer.
        shutdown(client, SHUT_WR);
        while (recv(client, buffer, sizeof buffer, 0) > 0) {
        }
        close(client);
    }

    // Whether the headers and the body their length announces have come.
    static bool wholeRequest(const std::string& request) {
        const std::size_t headersEnd = request.find("\r\n\r\n");
        if (headersEnd == std::string::npos) {
            return false;
        }
        const std::size_t length = request.find("Content-Length: ");
        // "Content-Length: " is 16 characters long, and std::stoul stops at the line's end.
        // Without that header the body counts as 0 bytes. With the headers ending at 120 and a
        // length of 300, the request is whole at 120 + 4 + 300 = 424 bytes.
        const std::size_t body =
            length == std::string::npos ? 0 : std::stoul(request.substr(length + 16));
        return request.size() >= headersEnd + 4 + body;
    }

    int listening;
    std::thread server;
};

// The length is counted from the body, so these answers are sound HTTP and a case differs only in
// its status, type or content.
std::string httpAnswer(const std::string& statusLine, const std::string& type,
                       const std::string& body) {
    return "HTTP/1.1 " + statusLine + "\r\nContent-Type: " + type +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}

// A soak recording of 2500 frames, whose first game is lost within them,
// made once for all tests.
class DesktopSubmitTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        *soakFile = dir->file("soak21.cwr");
        ASSERT_TRUE(recordSoak("21", "2500", *soakFile));
    }

    static ScratchDir* dir;
    static std::string* soakFile;
};
ScratchDir* DesktopSubmitTest::dir = new ScratchDir;
std::string* DesktopSubmitTest::soakFile = new std::string;

TEST_F(DesktopSubmitTest, AGameIsEnteredWithItsRankOnceAndSentAgainIsAlreadyThere) {
    ScratchDir here;
    BoardProcess board(here.path());
    ASSERT_NE(board.port(), 0) << "the board did not start";
    const std::vector<int32_t> banked = pointsPrintedByTheGame(*soakFile);
    ASSERT_FALSE(banked.empty());
    // Built from what the game's own replay prints for its first game. The board is new, so that
    // game has rank 1 and number 1.
    const std::string points = std::to_string(banked[0]) + " points by Ann Lee (game 1)\n";

    const Said entered =
        runGame(here, {"--submit", address(board.port()), *soakFile, "--name", " Ann  Lee"});
    EXPECT_EQ(entered.status, 0) << entered.err;
    EXPECT_EQ(entered.out, "Entered at rank 1: " + points);
    EXPECT_EQ(entered.err, "");

    // Differs in three ways that must not matter: the options come in another order, the address
    // ends with a slash, and the player is Bo. The line still names Ann Lee, who entered the game
    // first.
    const Said again =
        runGame(here, {"--name", "Bo", "--submit", address(board.port()) + "/", *soakFile});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "Already on the board at rank 1: " + points);
    EXPECT_EQ(again.err, "");
}

// A recording the game cannot send or the board refuses: exit status 3 and
// one line on standard error naming the recording and saying why.
TEST_F(DesktopSubmitTest, ARecordingUnreadableOrRefusedIsOneLineOfItsReasonAndStatus3) {
    ScratchDir here;
    BoardProcess board(here.path());
    ASSERT_NE(board.port(), 0) << "the board did not start";
    struct Refused {
        std::string what;
        std::string file;
        std::string reason;
    };
    std::vector<Refused> cases;
    int made = 0;
    for (const Spoilt& spoilt : spoiltRecordings(*soakFile, *dir)) {
        // The number is raised here and used again on the next line, so the path given to the game
        // and the file written are the same.
        const std::string file = here.file("spoilt" + std::to_string(++made) + ".cwr");
        here.write("spoilt" + std::to_string(made) + ".cwr", spoilt.bytes);
        // An empty recording's reason is expected without the board's words in front; the others
        // must show that the board refused them.
        cases.push_back(
            {spoilt.what, file,
             spoilt.bytes.empty() ? spoilt.reason : "the board refused it: " + spoilt.reason});
    }
    ASSERT_GT(cases.size(), 1u);
    // One byte over the board's limit, yet still small enough for the game to send, so this
    // refusal comes from the board.
    here.write("huge.cwr", std::string((4 << 20) + 1, 'x'));
    cases.push_back({"larger than the board takes", here.file("huge.cwr"),
                     "the board refused it: the recording is larger than the board takes"});
    const std::string enormous = here.file("enormous.cwr");
    const int sparse = open(enormous.c_str(), O_WRONLY | O_CREAT, 0644);
    // One byte over 64 MiB, 67108865 bytes. ftruncate sets the size without writing the data, so
    // the file takes next to no room on a file system with sparse files.
    ASSERT_EQ(ftruncate(sparse, (64L << 20) + 1), 0);
    close(sparse);
    cases.push_back(
        {"larger than any recording", enormous, "larger than any recording sent to a board"});
    cases.push_back({"missing", here.file("missing.cwr"), "No such file or directory"});
    cases.push_back({"a folder", here.path(), "Is a directory"});

    for (const Refused& refused : cases) {
        SCOPED_TRACE(refused.what);
        const Said said = runGame(here, {"--submit", address(board.port()), refused.file});
        EXPECT_EQ(said.status, 3);
        EXPECT_EQ(said.out, "");
        EXPECT_EQ(said.err.rfind("chromawell: " + refused.file + ": ", 0), 0u) << said.err;
        EXPECT_NE(said.err.find(refused.reason), std::string::npos) << said.err;
        // The first line break is also the last character, so the message is exactly one line.
        EXPECT_EQ(said.err.find('\n'), said.err.size() - 1) << said.err;
    }
    const Said good = runGame(here, {"--submit", address(board.port()), *soakFile});
    EXPECT_EQ(good.status, 0) << "nothing refused was entered before it: " << good.out << good.err;
    EXPECT_EQ(good.out.rfind("Entered at rank 1: ", 0), 0u) << good.out;
}

// No board at the address, or one too busy, or an answer no board gives:
// exit status 1 and one line naming the address, never a crash.
TEST_F(DesktopSubmitTest, NoBoardOrAnAnswerNoBoardGivesIsOneLineAndStatus1) {
    ScratchDir here;
    int closedPort = 0;
    // Opened and closed at once: the port was free a moment ago and nothing listens on it now, so
    // the connection is refused.
    close(listenOnAFreePort(closedPort));
    const Said unreached = runGame(here, {"--submit", address(closedPort), *soakFile});
    EXPECT_EQ(unreached.status, 1) << unreached.err;
    EXPECT_EQ(unreached.out, "");
    EXPECT_EQ(unreached.err.rfind(
                  "chromawell: " + address(closedPort) + ": the board cannot be reached: ", 0),
              0u)
        << unreached.err;

    const std::string json = "application/json";
    struct Answered {
        std::string answer;
        int status;
        std::string line;  // the whole of standard error, after "chromawell: "
    };
    // Status 1 is for an address that gives no usable answer, 3 for a recording the board refused
    // and 0 for a game entered. In the last two cases the JSON escapes put control characters into
    // the text. The game must print each as "?", so that an answer can neither steer the player's
    // terminal nor break the single line.
    const Answered cases[] = {
        {httpAnswer("200 OK", "text/html", "<html>a page</html>"), 1,
         "the answer is not a board's: HTTP 200, not JSON"},
        {httpAnswer("201 Created", json, "[1, 2]"), 1,
         "the answer is not a board's: HTTP 201, not JSON"},
        {httpAnswer("201 Created", json, "{\"games\": []}"), 1,
         "the answer is not a board's: HTTP 201, without the games entered"},
        {httpAnswer("201 Created", json, "{\"games\": [{\"rank\": \"first\"}]}"), 1,
         "the answer is not a board's: HTTP 201, a game without its rank, points, name or "
         "number"},
        {httpAnswer("502 Bad Gateway", "text/html", "<h1>Bad Gateway</h1>"), 1,
         "the answer is not a board's: HTTP 502, not JSON"},
        {httpAnswer("422 Unprocessable Entity", json, "{\"reason\": \"no\"}"), 1,
         "the answer is not a board's: HTTP 422, without a reason"},
        {httpAnswer("503 Service Unavailable", json, "{\"error\": \"busy: try again\"}"), 1,
         "the board cannot take it now (HTTP 503): busy: try again"},
        {httpAnswer("429 Too Many Requests", json, "{\"error\": \"too many\"}"), 1,
         "the board cannot take it now (HTTP 429): too many"},
        {httpAnswer("404 Not Found", json, "{\"error\": \"nothing here\"}"), 1,
         "no board answers at this address (HTTP 404): nothing here"},
        {"garbage\r\n\r\n", 1, ""},
        {httpAnswer("422 Unprocessable Entity", json,
                    "{\"error\": \"spoilt\\u001b[2J\\nat frame 3\"}"),
         3, "the board refused it: spoilt?[2J?at frame 3"},
        {httpAnswer("201 Created", json,
                    "{\"games\": [{\"id\": 7, \"rank\": 2, \"name\": \"A\\u001bB\", "
                    "\"points\": 40}]}"),
         0, ""},
    };
    for (const Answered& answered : cases) {
        SCOPED_TRACE(answered.answer);
        // Each case has its own server, as one gives a single answer. It ends with the turn of the
        // loop, even if the game never came to it.
        OneAnswerServer server(answered.answer);
        ASSERT_NE(server.port, 0);
        const Said said = runGame(here, {"--submit", address(server.port), *soakFile});
        EXPECT_EQ(said.status, answered.status) << said.err;
        if (answered.status == 0) {
            EXPECT_EQ(said.out, "Entered at rank 2: 40 points by A?B (game 7)\n");
            continue;
        }
        EXPECT_EQ(said.out, "");
        // The line names what the player has to look at: the recording when that was refused,
        // otherwise the address.
        const std::string about = answered.status == 3 ? *soakFile : address(server.port);
        // Compared as a beginning, so the garbage case, whose expected line is empty, checks just
        // the address in front and leaves the wording open.
        EXPECT_EQ(said.err.rfind("chromawell: " + about + ": " + answered.line, 0), 0u) << said.err;
        EXPECT_EQ(said.err.find('\n'), said.err.size() - 1) << said.err;
    }
}

}  // namespace
