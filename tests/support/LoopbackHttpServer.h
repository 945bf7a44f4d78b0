#pragma once

// A small HTTP and HTTPS server for tests, bound to 127.0.0.1 on a port the
// system picks. It answers one connection at a time, records what it receives
// and replies as its handler says. Every wait is bounded, and the server stops
// by itself at destruction or after a minute, whichever comes first.
//
// The HTTPS side makes a certificate authority and a server certificate for
// 127.0.0.1 at start; only the authority's certificate is written to disk
// (caFile()), for the client to trust.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct HttpExchange {
  std::string requestLine;           // "POST /path HTTP/1.1"
  std::vector<std::string> headers;  // lines in the order received, without CRLF
  std::string body;
  bool hasHeader(const std::string& name) const;
  std::string header(const std::string& name) const;  // the first one's value, "" when absent
};

struct HttpReply {
  int status = 200;
  std::string body;
  std::vector<std::string> headers;  // extra lines, "Name: value"
  bool withLength = true;            // false: the body ends when the connection closes
  bool silent = false;               // never answers; holds the connection until the client leaves
};

class LoopbackHttpServer {
 public:
  using Handler = std::function<HttpReply(const HttpExchange&)>;
  enum class Scheme { Http, Https };

  // A default handler answers 200 "ok".
  explicit LoopbackHttpServer(Scheme scheme = Scheme::Http, Handler handler = Handler());
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // False when the socket or the TLS set-up failed (the reason went to stderr).
  bool ok() const { return m_port != 0; }
  int port() const { return m_port; }
  // "http://127.0.0.1:<port>" + path (https for the HTTPS side); host replaces the address.
  std::string url(const std::string& path, const std::string& host = "127.0.0.1") const;
  const std::string& caFile() const { return m_caFile; }

  void setHandler(Handler handler);
  std::vector<HttpExchange> received() const;
  // Whether `count` requests arrived within `seconds`.
  bool waitForRequests(size_t count, double seconds) const;
  // Whether `count` clients left silent connections within `seconds`.
  bool waitForClientsGone(size_t count, double seconds) const;

  void stop();

 private:
  struct Tls;
  void serve();
  void handle(int fd);

  Scheme m_scheme;
  int m_listenFd = -1;
  int m_port = 0;
  std::string m_caFile;
  std::unique_ptr<Tls> m_tls;

  mutable std::mutex m_mutex;
  mutable std::condition_variable m_changed;
  Handler m_handler;
  std::vector<HttpExchange> m_received;
  size_t m_clientsGone = 0;
  bool m_stopping = false;
  std::thread m_thread;
};

// A loopback port that is bound but never listens: connections are refused.
class RefusedPort {
 public:
  RefusedPort();
  ~RefusedPort();
  RefusedPort(const RefusedPort&) = delete;
  RefusedPort& operator=(const RefusedPort&) = delete;
  int port() const { return m_port; }

 private:
  int m_fd = -1;
  int m_port = 0;
};

}  // namespace testsupport
