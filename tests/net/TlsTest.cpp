// HTTPS against a local TLS server (Python's ssl module) with a self-signed
// test certificate: verification stays on, and a secure address is never
// redirected to plain http.
#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "tests/net/TestHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Serves as the server's own certificate and, through caFile, as the authority a trusting client
// accepts.
const std::string kCert = std::string(PARKING_TEST_DIR) + "/tls/test-cert.pem";

// Runs tls_server.py; its first output line is the port.
class TlsServer {
public:
  // Blocks until the child has printed its port. If the pipe, the spawn or the script fails before
  // that, the port stays 0, which the tests check before they fetch.
  TlsServer(const std::string& mode, const std::string& arg) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    std::vector<std::string> args = {PARKING_PYTHON, std::string(PARKING_TEST_DIR) + "/tls_server.py",
                                     kCert,          std::string(PARKING_TEST_DIR) + "/tls/test-key.pem",
                                     mode,           arg};
    // These pointers reach into the strings of args, so args must not change until the spawn is
    // done; the list ends with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The pipe's write end becomes the child's standard output.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // The parent's write end is closed by now, so a child that dies silently gives end of file
    // here instead of a read that waits forever.
    std::string line;
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(fds[0]);
    m_port = line.empty() ? 0 : std::stoi(line);
  }
  ~TlsServer() {
    // kill() with pid 0 would signal the test's whole process group, hence the guard. waitpid()
    // then reaps the child so no zombie is left.
    if (m_pid > 0) {
      ::kill(m_pid, SIGTERM);
      ::waitpid(m_pid, nullptr, 0);
    }
  }
  TlsServer(const TlsServer&) = delete;
  TlsServer& operator=(const TlsServer&) = delete;
  std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(m_port) + path; }
  int port() const { return m_port; }

private:
  pid_t m_pid = 0;
  int m_port = 0;
};

// Each call gets a new engine and client, so nothing carries over between fetches. Replies arrive
// through deliverWaiting(), which is pumped until the request is done or 20 seconds have passed.
engine::HttpResponse fetch(const engine::HttpSettings& settings, const std::string& url) {
  engine::Engine engine;
  auto& http = engine.addSystem(std::make_unique<engine::HttpClient>(settings));
  auto t = http.getText(url);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!t.done() && std::chrono::steady_clock::now() < giveUp) http.deliverWaiting(0.05);
  return t.response();
}

TEST(Tls, AnUntrustedCertificateIsRefused) {
  TlsServer server("answer", "hello");
  ASSERT_GT(server.port(), 0);
  const auto r = fetch({}, server.url("/"));
  EXPECT_NE(r.error.find("certificate"), std::string::npos) << r.error;
  EXPECT_TRUE(r.body.empty());

  // The same server answers once its certificate is trusted, which shows the first failure was
  // about trust and not about the connection.
  engine::HttpSettings trusting;
  trusting.caFile = kCert;
  const auto ok = fetch(trusting, server.url("/"));
  EXPECT_TRUE(ok.ok()) << ok.error;
  EXPECT_EQ(ok.body, "hello");
}

TEST(Tls, ASecureAddressIsNotRedirectedToPlainHttp) {
  // The redirect's target really exists and would answer, so an empty request log at the end means
  // the client never went there.
  testing_http::TestHttpServer plain;
  plain.route("/feed", testing_http::Route::answer(200, "a,b,c"));
  TlsServer server("redirect", plain.url("/feed"));
  ASSERT_GT(server.port(), 0);
  engine::HttpSettings trusting;
  trusting.caFile = kCert;
  const auto r = fetch(trusting, server.url("/"));
  EXPECT_NE(r.error.find("Unsupported protocol"), std::string::npos) << r.error;
  EXPECT_TRUE(plain.requests().empty());
}

} // namespace
