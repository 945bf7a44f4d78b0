/*
 * Runs an HTTP or HTTPS server on one background thread. The constructor binds the socket, makes
 * the TLS material if asked, and starts the thread last; serve() accepts connections and handle()
 * takes each from request to reply before the next is accepted. The handler, the recorded
 * requests, the count of departed clients and the stop flag are shared with the test's threads
 * under m_mutex, and m_changed wakes the waiting methods. Blocking steps are cut into short slices
 * or given socket timeouts, so that stop() can join the thread.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <signal.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "tests/support/ScratchDirectory.h"

namespace testsupport {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kLifetime = std::chrono::seconds(60);
constexpr auto kRequestWait = std::chrono::seconds(5);
constexpr int kSliceMilliseconds = 50;
constexpr size_t kMaxHead = 64 * 1024;

// The colon must follow the name directly, so "Content-Length" does not match "Content-Length-X:
// 1". The size test comes first to keep the index inside the line; letter case is ignored.
bool hasName(const std::string& line, const std::string& name) {
  return line.size() > name.size() && line[name.size()] == ':' &&
         strncasecmp(line.c_str(), name.c_str(), name.size()) == 0;
}

const char* reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    default: return "Status";
  }
}

// One accepted connection, plain or TLS. Reads come in slices so that every
// loop above them can watch its deadline and the stop flag.
class Connection {
 public:
  Connection(int fd, SSL* ssl) : m_fd(fd), m_ssl(ssl) {}
  ~Connection() {
    if (m_ssl) {
      // The TLS close message has to go out while the socket is still open. SSL_free leaves a
      // descriptor given through SSL_set_fd open, hence the separate close.
      SSL_shutdown(m_ssl);
      SSL_free(m_ssl);
    }
    close(m_fd);
  }
  // > 0 bytes read; 0 the peer closed; -1 failure; -2 nothing within the slice.
  int readSome(char* buffer, int size) {
    // Bytes that OpenSSL has already decrypted no longer make the socket readable. Polling for
    // them could report an empty slice although data is waiting, so the poll is skipped.
    if (!(m_ssl && SSL_pending(m_ssl) > 0)) {
      pollfd p{m_fd, POLLIN, 0};
      int ready = poll(&p, 1, kSliceMilliseconds);
      if (ready == 0) return -2;
      if (ready < 0) return -1;
    }
    if (!m_ssl) {
      ssize_t n = recv(m_fd, buffer, size, 0);
      return n > 0 ? static_cast<int>(n) : (n == 0 ? 0 : -1);
    }
    int n = SSL_read(m_ssl, buffer, size);
    if (n > 0) return n;
    int error = SSL_get_error(m_ssl, n);
    // Only part of a TLS record came before the socket's receive timeout. That is no failure, so
    // the caller is told to try again.
    if (error == SSL_ERROR_WANT_READ) return -2;
    return error == SSL_ERROR_ZERO_RETURN ? 0 : -1;
  }
  bool writeAll(const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
      // A send may take fewer bytes than offered, so the loop goes on from what was accepted. The
      // cap also keeps the chunk within the int that SSL_write takes.
      size_t chunk = std::min<size_t>(data.size() - done, 64 * 1024);
      int n = m_ssl ? SSL_write(m_ssl, data.data() + done, static_cast<int>(chunk))
                    : static_cast<int>(send(m_fd, data.data() + done, chunk, MSG_NOSIGNAL));
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }

 private:
  int m_fd;
  SSL* m_ssl;
};

// Bounds each blocking read and write on the socket. The TLS handshake and the replies do not go
// through the poll in readSome, so this is what keeps a stalled client from holding them.
void setTimeouts(int fd, int seconds) {
  timeval tv{seconds, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

int bindLoopback(int& port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port; getsockname then reads back which one it was. The
  // socket is bound but not yet listening, which RefusedPort relies on.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(fd);
    return -1;
  }
  port = ntohs(address.sin_port);
  return fd;
}

bool addExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  if (extension == nullptr) return false;
  // X509_add_ext stores a copy, so the extension made here is freed whether or not adding it
  // worked.
  bool added = X509_add_ext(cert, extension, -1) == 1;
  X509_EXTENSION_free(extension);
  return added;
}

// A certificate for `key`, named `commonName`, signed by the issuer's key
// (itself when issuer is null).
X509* makeCertificate(EVP_PKEY* key, const char* commonName, long serial, X509* issuer, EVP_PKEY* issuerKey,
                      bool authority) {
  X509* cert = X509_new();
  if (cert == nullptr) return nullptr;
  // The field counts from zero, so 2 means X.509 version 3, the version that allows extensions.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
  // Valid from an hour ago until a day ahead, so a clock that lags a little does not see a
  // certificate from the future.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1,
                             -1, 0);
  X509* signer = issuer ? issuer : cert;
  X509_set_issuer_name(cert, X509_get_subject_name(signer));
  // Added to both kinds of certificate, because the server certificate's "keyid:always" below
  // copies this identifier from its issuer and fails if the issuer has none.
  bool ok = addExtension(cert, signer, NID_subject_key_identifier, "hash");
  if (authority) {
    ok = ok && addExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE") &&
         addExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    ok = ok && addExtension(cert, signer, NID_basic_constraints, "critical,CA:FALSE") &&
         addExtension(cert, signer, NID_authority_key_identifier, "keyid:always") &&
         addExtension(cert, signer, NID_subject_alt_name, "IP:127.0.0.1") &&
         addExtension(cert, signer, NID_ext_key_usage, "serverAuth");
  }
  // Signing comes last because the signature covers the names, dates and extensions set above.
  if (!ok || X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256()) == 0) {
    X509_free(cert);
    return nullptr;
  }
  return cert;
}

// The request line and the header lines of a head without its blank line.
void parseHead(const std::string& head, HttpExchange& exchange) {
  // In "GET /a HTTP/1.1\r\nHost: x" the first line ends at 15 and the next starts at 17. No
  // further CRLF is found, so that line runs to the size, 24; start becomes 26 and the loop ends.
  size_t start = 0;
  for (bool first = true; start <= head.size(); first = false) {
    size_t stop = head.find("\r\n", start);
    if (stop == std::string::npos) stop = head.size();
    std::string line = head.substr(start, stop - start);
    if (first) {
      exchange.requestLine = line;
    } else {
      exchange.headers.push_back(line);
    }
    start = stop + 2;
  }
}

}  // namespace

bool HttpExchange::hasHeader(const std::string& name) const {
  for (const auto& line : headers) {
    if (hasName(line, name)) return true;
  }
  return false;
}

std::string HttpExchange::header(const std::string& name) const {
  for (const auto& line : headers) {
    if (!hasName(line, name)) continue;
    // Starts just after the colon and skips the spaces. A header with nothing but spaces there
    // gives an empty string, the same as an absent one.
    size_t start = line.find_first_not_of(' ', name.size() + 1);
    return start == std::string::npos ? std::string() : line.substr(start);
  }
  return std::string();
}

// Owns the keys, certificates and context of the HTTPS side. The members start as null and
// OpenSSL's free functions accept null, so the destructor also copes with a start() that gave up
// halfway.
struct LoopbackHttpServer::Tls {
  EVP_PKEY* caKey = nullptr;
  X509* ca = nullptr;
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  SSL_CTX* context = nullptr;
  ~Tls() {
    SSL_CTX_free(context);
    X509_free(cert);
    EVP_PKEY_free(key);
    X509_free(ca);
    EVP_PKEY_free(caKey);
  }
  // Makes the keys and certificates and writes the authority's to `caPath`.
  bool start(const std::string& caPath) {
    caKey = EVP_EC_gen("P-256");
    key = EVP_EC_gen("P-256");
    if (!caKey || !key) return false;
    // The authority is made first: it signs itself, and its key then signs the server certificate.
    ca = makeCertificate(caKey, "Loopback Test Authority", 1, nullptr, nullptr, true);
    cert = ca ? makeCertificate(key, "127.0.0.1", 2, ca, caKey, false) : nullptr;
    if (!cert) return false;
    FILE* file = std::fopen(caPath.c_str(), "w");
    if (!file) return false;
    bool written = PEM_write_X509(file, ca) == 1;
    // fclose stands first so that the file is closed even after a failed write. Its result counts
    // too, since buffered bytes may reach the disk only here.
    written = std::fclose(file) == 0 && written;
    context = SSL_CTX_new(TLS_server_method());
    return written && context && SSL_CTX_use_certificate(context, cert) == 1 &&
           SSL_CTX_use_PrivateKey(context, key) == 1;
  }
};

LoopbackHttpServer::LoopbackHttpServer(Scheme scheme, Handler handler)
    : m_scheme(scheme), m_handler(std::move(handler)) {
  // A client that aborts mid-reply must not kill the test through SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  int port = 0;
  m_listenFd = bindLoopback(port);
  if (m_listenFd < 0 || listen(m_listenFd, 8) != 0) {
    std::fprintf(stderr, "LoopbackHttpServer: cannot listen on 127.0.0.1\n");
    return;
  }
  if (scheme == Scheme::Https) {
    // The process id and the port together keep servers that run at the same time from sharing a
    // file, as this socket holds its port.
    m_caFile = testOutputDirectory() + "/loopback-ca-" + std::to_string(getpid()) + "-" +
               std::to_string(port) + ".pem";
    m_tls.reset(new Tls);
    if (!m_tls->start(m_caFile)) {
      std::fprintf(stderr, "LoopbackHttpServer: TLS set-up failed\n");
      ERR_print_errors_fp(stderr);
      return;
    }
  }
  // Set only once everything above has worked, because ok() takes a nonzero port as success. After
  // an early return no thread runs.
  m_port = port;
  m_thread = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // The thread polls the listening socket, so it is joined before the descriptor is closed.
  stop();
  if (m_listenFd >= 0) close(m_listenFd);
  if (!m_caFile.empty()) std::remove(m_caFile.c_str());
}

std::string LoopbackHttpServer::url(const std::string& path, const std::string& host) const {
  return std::string(m_scheme == Scheme::Https ? "https://" : "http://") + host + ":" +
         std::to_string(m_port) + path;
}

void LoopbackHttpServer::setHandler(Handler handler) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_handler = std::move(handler);
}

std::vector<HttpExchange> LoopbackHttpServer::received() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_received;
}

bool LoopbackHttpServer::waitForRequests(size_t count, double seconds) const {
  std::unique_lock<std::mutex> lock(m_mutex);
  // The condition is tested before any waiting, so requests that came earlier count and the call
  // returns at once. On a timeout the result is the condition's value at that moment.
  return m_changed.wait_for(lock, std::chrono::duration<double>(seconds),
                            [&] { return m_received.size() >= count; });
}

bool LoopbackHttpServer::waitForClientsGone(size_t count, double seconds) const {
  std::unique_lock<std::mutex> lock(m_mutex);
  return m_changed.wait_for(lock, std::chrono::duration<double>(seconds),
                            [&] { return m_clientsGone >= count; });
}

// The lock is released before the join, because the thread takes the same mutex to read the flag
// and would otherwise never finish. A second call finds nothing to join, so the destructor may
// follow an explicit stop().
void LoopbackHttpServer::stop() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = true;
  }
  if (m_thread.joinable()) m_thread.join();
}

void LoopbackHttpServer::serve() {
  const auto end = Clock::now() + kLifetime;
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_stopping || Clock::now() > end) return;
    }
    pollfd p{m_listenFd, POLLIN, 0};
    // A timeout or an error leads back to the stop and lifetime checks, so an idle server notices
    // stop() after about one slice.
    if (poll(&p, 1, kSliceMilliseconds) <= 0) continue;
    int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) handle(fd);
  }
}

void LoopbackHttpServer::handle(int fd) {
  setTimeouts(fd, 2);
  SSL* ssl = nullptr;
  if (m_tls) {
    ssl = SSL_new(m_tls->context);
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) != 1) {  // a client that refuses the certificate ends here
      // No Connection owns the two yet, so they are released by hand.
      SSL_free(ssl);
      close(fd);
      return;
    }
  }
  // From here on the connection owns the descriptor and the TLS state, and every return below
  // closes both.
  Connection connection(fd, ssl);
  auto stopping = [this] {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stopping;
  };

  // The head, then as much body as Content-Length announces.
  HttpExchange exchange;
  std::string data;
  size_t headEnd = std::string::npos;
  size_t bodyLength = 0;
  const auto deadline = Clock::now() + kRequestWait;
  char buffer[16 * 1024];
  for (;;) {
    // The 4 is the blank line's "\r\n\r\n". With a head of 20 bytes and a Content-Length of 5,
    // reading ends once 29 bytes are in.
    if (headEnd != std::string::npos && data.size() >= headEnd + 4 + bodyLength) break;
    // Giving up here drops the connection without a reply, and the request is not recorded. The
    // size limit grows with the announced body, so a long body is not cut off as an oversized
    // head.
    if (stopping() || Clock::now() > deadline || data.size() > kMaxHead + bodyLength) return;
    int n = connection.readSome(buffer, sizeof buffer);
    if (n == -2) continue;
    if (n <= 0) return;
    data.append(buffer, n);
    // The whole buffer is searched each time, so a blank line split between two reads is still
    // found. Once it is found the head is not parsed again.
    if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
      parseHead(data.substr(0, headEnd), exchange);
      // A missing header gives an empty string, which strtoul turns into 0: the request then has
      // no body.
      bodyLength = std::strtoul(exchange.header("Content-Length").c_str(), nullptr, 10);
    }
  }
  exchange.body = data.substr(headEnd + 4, bodyLength);

  // The handler is copied under the lock but called outside it, so it may itself call setHandler()
  // or received() without deadlock. The request is recorded before the handler runs, so
  // waitForRequests() can return before the reply is sent.
  Handler handler;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    handler = m_handler;
    m_received.push_back(exchange);
  }
  m_changed.notify_all();
  HttpReply reply;
  if (handler) {
    reply = handler(exchange);
  } else {
    reply.body = "ok";
  }

  // Whatever the client still sends is read and thrown away, because reading is how its leaving is
  // noticed. Only a client that closed or failed is counted; ending through stop() or the time
  // limit leaves the count alone.
  if (reply.silent) {
    const auto end = Clock::now() + kLifetime;
    for (;;) {
      if (stopping() || Clock::now() > end) return;
      int n = connection.readSome(buffer, sizeof buffer);
      if (n == 0 || n == -1) break;
    }
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      ++m_clientsGone;
    }
    m_changed.notify_all();
    return;
  }

  std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) + "\r\n";
  for (const auto& line : reply.headers) out += line + "\r\n";
  // Without this header the client learns the body's end from the close, which the connection's
  // destructor does on return.
  if (reply.withLength) out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  out += "Connection: close\r\n\r\n";
  out += reply.body;
  connection.writeAll(out);
}

// The descriptor is kept open for the object's lifetime, so the system does not give the port to a
// socket that would listen on it.
RefusedPort::RefusedPort() { m_fd = bindLoopback(m_port); }

RefusedPort::~RefusedPort() {
  if (m_fd >= 0) close(m_fd);
}

}  // namespace testsupport
