/*
 * Performs one HTTP transfer through libcurl's multi interface and turns its outcome into a plain
 * result. A fresh easy handle is configured per job, while the multi handle lasts as long as the
 * object, because wakeup() needs it from another thread to interrupt a wait. The abort flag is
 * read both by the driving loop and by the progress callback. Once the transfer ends, run() sorts
 * the outcome into aborted, too large, failed, bad status or success, and keeps the body only for
 * the last two.
 */
#include "engine/io/HttpTransfer.h"

#include <curl/curl.h>
#include <strings.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// How long one wait inside a transfer may last; wakeup() cuts it short.
constexpr int kPollMilliseconds = 200;
constexpr long kMaxRedirects = 3;
constexpr const char* kLoopback = "127.0.0.1,localhost,::1";

// Passed to onBody as its user data; `body` points into the result being filled, and `tooLarge`
// tells run() why the write was refused.
struct BodySink {
  std::vector<char>* body;
  int64_t maxBytes;
  bool tooLarge = false;
};

// The limit is checked before anything is stored, so the body never exceeds it. With a limit of
// 1048576 and 1048000 bytes held, a chunk of 576 still fits and one of 577 is refused.
size_t onBody(char* data, size_t size, size_t count, void* userData) {
  auto* sink = static_cast<BodySink*>(userData);
  size_t bytes = size * count;
  if (static_cast<int64_t>(sink->body->size() + bytes) > sink->maxBytes) {
    sink->tooLarge = true;
    return 0;  // aborts the transfer with a write error
  }
  sink->body->insert(sink->body->end(), data, data + bytes);
  return bytes;
}

// A nonzero answer makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK, which perform()
// reports as aborted.
int onProgress(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(userData)->load() ? 1 : 0;
}

bool readWholeFile(const char* path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The system's bundle followed by the extra authority: setting a bundle in
// memory replaces libcurl's default file, so the default is read in as well.
bool trustedAuthorities(CURL* easy, const std::string& caFile, std::string& bundle, std::string& error) {
  std::string extra;
  // An empty file counts as unreadable, so a configured authority that adds nothing fails the
  // request instead of being ignored.
  if (!readWholeFile(caFile.c_str(), extra) || extra.empty()) {
    error = formatString("cannot read the CA file %s", caFile.c_str());
    ENGINE_LOG_WARNING("HttpClient: %s", error.c_str());
    return false;
  }
  bundle.clear();
  char* defaultFile = nullptr;
  if (curl_easy_getinfo(easy, CURLINFO_CAINFO, &defaultFile) == CURLE_OK && defaultFile != nullptr) {
    // The result is not needed: without a readable default file the bundle holds the extra
    // authority alone.
    readWholeFile(defaultFile, bundle);
  }
  // Keeps the last line of the first file from running into the first line of the second, which
  // would spoil the PEM markers.
  if (!bundle.empty() && bundle.back() != '\n') bundle += '\n';
  bundle += extra;
  return true;
}

// Compares without regard to case and requires the colon right after the name: "content-type:
// text/plain" is a Content-Type line, "Content-Type-X: 1" is not.
bool isHeaderNamed(const std::string& line, const char* name) {
  size_t n = std::char_traits<char>::length(name);
  return line.size() > n && line[n] == ':' && strncasecmp(line.c_str(), name, n) == 0;
}

std::string noProxyList() {
  std::string list = kLoopback;
  for (const char* variable : {"no_proxy", "NO_PROXY"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      list += ',';
      list += value;
      break;
    }
  }
  return list;
}

curl_slist* headerList(const HttpJob& job) {
  curl_slist* list = nullptr;
  bool contentType = false;
  for (const std::string& line : job.headers) {
    if (isHeaderNamed(line, "Expect")) {
      ENGINE_LOG_WARNING("HttpClient: the header line \"Expect\" is never sent (%s)", job.url.c_str());
      continue;
    }
    contentType = contentType || isHeaderNamed(line, "Content-Type");
    list = curl_slist_append(list, line.c_str());
  }
  // An empty value removes the line libcurl would add by itself.
  list = curl_slist_append(list, "Expect:");
  // Without this line libcurl would label a POST body application/x-www-form-urlencoded, though
  // the caller named no type.
  if (job.post && !contentType) list = curl_slist_append(list, "Content-Type:");
  return list;
}

// Everything but the trusted authorities. The job, the sink, the header list
// and the error buffer must outlive the transfer.
void setOptions(CURL* easy, const HttpJob& job, const std::string& noProxy, BodySink& sink,
                curl_slist* headers, char* errorBuffer, const std::atomic<bool>& abort) {
  curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  // Keeps libcurl from using signals for timeouts, which is unsuitable off the main thread.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_NOPROXY, noProxy.c_str());
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::lround(job.timeoutSeconds * 1000)));
  // Stops a reply whose announced length is over the limit before its body is read; onBody covers
  // replies that announce none.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxReplyBytes));
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
  // Progress is off by default, and onProgress would not be called without this.
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &abort);
  if (job.post) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // The explicit size lets the body contain zero bytes; otherwise libcurl would measure it as a
    // C string.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
    // A null pointer would make libcurl ask a read callback for the body, and data() of an empty
    // vector may be null.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, job.body.empty() ? "" : job.body.data());
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  } else {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  }
}

// Drives the transfer until it ends or `abort` reads true; answers its code.
CURLcode perform(CURLM* multi, CURL* easy, const std::atomic<bool>& abort, HttpResult& result) {
  CURLcode code = CURLE_OK;
  curl_multi_add_handle(multi, easy);
  int running = 1;
  // A job aborted before its first step skips the loop; `code` is then still CURLE_OK, and only
  // `aborted` tells what happened.
  while (running > 0 && !abort) {
    CURLMcode mc = curl_multi_perform(multi, &running);
    if (mc == CURLM_OK && running > 0) mc = curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    if (mc != CURLM_OK) {
      result.errorText = curl_multi_strerror(mc);
      // Any code other than CURLE_OK would do: it leads run() to the failure branch, which keeps
      // the text set here.
      code = CURLE_FAILED_INIT;
      break;
    }
  }
  int left = 0;
  // The multi calls report only their own errors; the outcome of the transfer itself arrives as a
  // message.
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) code = msg->data.result;
  }
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.responseCode);
  curl_multi_remove_handle(multi, easy);
  result.aborted = abort || code == CURLE_ABORTED_BY_CALLBACK;
  return code;
}

}  // namespace

HttpTransfer::HttpTransfer() {
  static std::once_flag s_global;
  // libcurl's global setup is per process, so it is done once however many transfers are created.
  std::call_once(s_global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  m_multi = curl_multi_init();
  m_noProxy = noProxyList();
}

HttpTransfer::~HttpTransfer() { curl_multi_cleanup(static_cast<CURLM*>(m_multi)); }

void HttpTransfer::wakeup() {
  if (m_multi) curl_multi_wakeup(static_cast<CURLM*>(m_multi));
}

HttpResult HttpTransfer::run(const HttpJob& job, const std::atomic<bool>& abort) {
  HttpResult result;
  result.id = job.id;
  CURLM* multi = static_cast<CURLM*>(m_multi);
  CURL* easy = curl_easy_init();
  if (multi == nullptr || easy == nullptr) {
    if (easy) curl_easy_cleanup(easy);
    result.errorText = "libcurl could not start a transfer";
    return result;
  }

  char errorBuffer[CURL_ERROR_SIZE] = {0};
  BodySink sink{&result.body, job.maxReplyBytes};
  curl_slist* headers = headerList(job);
  setOptions(easy, job, m_noProxy, sink, headers, errorBuffer, abort);
  std::string bundle;
  curl_blob bundleBlob{};
  // If the CA file cannot be used, nothing is sent and the error text from trustedAuthorities()
  // becomes the answer.
  bool ready = job.caFile.empty() || trustedAuthorities(easy, job.caFile, bundle, result.errorText);
  if (ready && !bundle.empty()) {
    bundleBlob.data = &bundle[0];
    bundleBlob.len = bundle.size();
    // libcurl reads `bundle` in place, so the string must stay unchanged until the easy handle is
    // cleaned up.
    bundleBlob.flags = CURL_BLOB_NOCOPY;
    curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &bundleBlob);
  }
  CURLcode code = ready ? perform(multi, easy, abort, result) : CURLE_FAILED_INIT;
  curl_easy_cleanup(easy);
  curl_slist_free_all(headers);

  // The order matters: a reply refused by onBody also ends with a libcurl write error, so size is
  // tested before the general failure to give the clearer text.
  if (result.aborted || !ready) {
    result.body.clear();
  } else if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.errorText =
        formatString("the reply is larger than %lld bytes", static_cast<long long>(job.maxReplyBytes));
    ENGINE_LOG_WARNING("HttpClient: %s: %s", job.url.c_str(), result.errorText.c_str());
    result.body.clear();
  } else if (code != CURLE_OK) {
    if (result.errorText.empty())
      result.errorText = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code);
    result.body.clear();
  } else if (result.responseCode < 200 || result.responseCode > 299) {
    // The body is kept here, so a 404 reaches the caller as a failure with its page. A redirect
    // answering a POST also ends here, as it is not followed.
    result.errorText = formatString("HTTP status %ld", result.responseCode);
  } else {
    result.succeeded = true;
  }
  return result;
}

}  // namespace engine
