/*
 * Accepts loopback connections on one background thread and hands each to a serving thread of its
 * own, which reads one request, logs it, looks up the Route for its path, writes that reply and
 * closes. Tests describe replies with Route's static factories, register them with route() and
 * afterwards look at requests(); the route table and the log share one mutex, so both calls work
 * while the server runs. The waits for a connection, for input and in a hanging reply watch an
 * atomic stop flag, through which the destructor ends them before it joins the threads.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests: fixed answers per path,
// plus the misbehaviours the client must survive (never answering, no
// length, redirect loops). Port 0 is bound, so tests never collide.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_http {

struct Route {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain";
  std::string location;  // sent as Location (redirects)
  bool hang = false;     // read the request, then never answer
  bool noLength = false; // no Content-Length: the body ends when the connection closes

  static Route answer(int status, std::string body, std::string type = "text/plain") {
    Route r;
    r.status = status;
    r.body = std::move(body);
    r.contentType = std::move(type);
    return r;
  }
  static Route unsized(std::string body) {
    Route r = answer(200, std::move(body));
    r.noLength = true;
    return r;
  }
  // The empty body still goes out with Content-Length: 0, so the client need not wait for the
  // close to know the reply is complete.
  static Route redirect(std::string to) {
    Route r = answer(302, "");
    r.location = std::move(to);
    return r;
  }
  static Route hanging() {
    Route r;
    r.hang = true;
    return r;
  }
};

struct Request {
  std::string method;
  std::string path;
  std::string body;
};

class TestHttpServer {
public:
  TestHttpServer() {
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(m_listen, 16);
    // bind() leaves port 0 in addr, so the port the kernel picked has to be read back, in network
    // byte order.
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    // Started last: the loop uses m_listen at once, and url() needs m_port as soon as the
    // constructor returns.
    m_thread = std::thread([this] { acceptLoop(); });
  }
  ~TestHttpServer() {
    // The accept thread is joined before the vector is walked, because it appends to m_connections
    // until it ends. The listening socket is closed last, as that thread polls it.
    m_stop = true;
    m_thread.join();
    for (auto& t : m_connections) t.join();
    ::close(m_listen);
  }
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  // Replaces an earlier route for the same path. A request copies its route when it is looked up,
  // so a change only affects later requests.
  void route(const std::string& path, Route r) {
    std::lock_guard lock(m_mutex);
    m_routes[path] = std::move(r);
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
  int port() const { return m_port; }
  // Returns a copy taken under the lock. A request is logged before its reply is sent, so a client
  // that holds an answer finds its request here.
  std::vector<Request> requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
  }

private:
  void acceptLoop() {
    while (!m_stop) {
      pollfd p{m_listen, POLLIN, 0};
      // The 20 ms timeout brings the loop back to the stop flag even when nobody connects.
      if (::poll(&p, 1, 20) <= 0) continue;
      const int fd = ::accept(m_listen, nullptr, nullptr);
      if (fd < 0) continue;
      m_connections.emplace_back([this, fd] { serve(fd); });
    }
  }

  // Appends one chunk of at most 4096 bytes and returns true; false means the peer closed, an
  // error occurred or the server is stopping.
  bool readSome(int fd, std::string& into) {
    while (!m_stop) {
      pollfd p{fd, POLLIN, 0};
      const int ready = ::poll(&p, 1, 20);
      if (ready == 0) continue;
      if (ready < 0) return false;
      char buf[4096];
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return false;
      into.append(buf, static_cast<size_t>(n));
      return true;
    }
    return false;
  }

  void serve(int fd) {
    std::string in;
    size_t headerEnd = std::string::npos;
    while ((headerEnd = in.find("\r\n\r\n")) == std::string::npos)
      if (!readSome(fd, in)) return closeFd(fd);
    Request req;
    const size_t sp1 = in.find(' ');
    // For "GET /feed HTTP/1.1" the spaces are at 3 and 9, so the path is the 5 characters from
    // index 4.
    const size_t sp2 = in.find(' ', sp1 + 1);
    req.method = in.substr(0, sp1);
    req.path = in.substr(sp1 + 1, sp2 - sp1 - 1);
    size_t length = 0;
    const size_t cl = in.find("Content-Length: ");
    // 16 is the length of "Content-Length: ". The headerEnd check keeps the same words inside a
    // body from counting, and without the header the body is taken as empty.
    if (cl != std::string::npos && cl < headerEnd) length = std::stoul(in.substr(cl + 16));
    while (in.size() < headerEnd + 4 + length)
      if (!readSome(fd, in)) return closeFd(fd);
    req.body = in.substr(headerEnd + 4, length);
    Route r;
    {
      // The route is copied out under the lock, so a hanging or slow reply does not block route(),
      // requests() or other connections.
      std::lock_guard lock(m_mutex);
      m_requests.push_back(req);
      auto it = m_routes.find(req.path);
      if (it == m_routes.end())
        r = Route::answer(404, "not found");
      else
        r = it->second;
    }
    if (r.hang) {
      while (!m_stop) ::usleep(10000);
      return closeFd(fd);
    }
    std::string out =
        "HTTP/1.1 " + std::to_string(r.status) + " X\r\nContent-Type: " + r.contentType + "\r\nConnection: close\r\n";
    if (!r.location.empty()) out += "Location: " + r.location + "\r\n";
    if (!r.noLength) out += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
    out += "\r\n" + r.body;
    size_t sent = 0;
    // send() may take only part of the data. MSG_NOSIGNAL makes a client that hung up end the loop
    // with an error instead of killing the test process with SIGPIPE.
    while (sent < out.size()) {
      const ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    closeFd(fd);
  }
  static void closeFd(int fd) { ::close(fd); }

  int m_listen = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
  std::vector<std::thread> m_connections; // accept thread only, joined after it
  mutable std::mutex m_mutex;
  std::map<std::string, Route> m_routes;
  std::vector<Request> m_requests;
};

} // namespace testing_http
