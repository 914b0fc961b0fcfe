/*
 * Carries HTTPS requests over one libcurl multi handle without holding up the frame. Send builds a
 * Transfer and files it under its id in transfers_; Poll drives the multi handle; Finish takes a
 * finished transfer out, builds the response and runs the completion. Requests that fail before
 * they start stay in the same map and are answered by the next Poll, so completions run only from
 * there. Cancel and the destructor drop transfers without calling their completions. A handle
 * added to the multi handle must be removed from it before its Transfer is destroyed.
 */
#include "app/CurlHttpClient.h"

#include <algorithm>
#include <curl/curl.h>
#include <vector>

namespace app {

namespace {

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

// The static is built on the first call and destroyed at process exit, so further clients share
// one set-up.
void EnsureCurlGlobal() {
    static CurlGlobal global; // libcurl's own process-wide set-up, done once, before any handle
}

// Send refuses header names and values with a CR or LF, since either would end the line early and
// turn the rest into another header.
bool HasLineBreak(const std::string& s) {
    return s.find_first_of("\r\n") != std::string::npos;
}

// Never less than 1, because curl reads a timeout of 0 as "no limit given". So 3 s becomes 3000,
// while 0.0004 s truncates to 0 and is raised to 1; negative values end at 1 as well.
long Millis(float seconds) {
    return std::max(1L, static_cast<long>(seconds * 1000.f));
}

} // namespace

// curl keeps bare pointers to the upload, the error buffer, the header list and the object itself,
// so a Transfer must stay at one address until its handle is gone. The map holds it by unique_ptr
// for that reason.
struct CurlHttpClient::Transfer {
    engine::HttpRequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    Completion onDone;
    std::string body; // the upload, kept alive for the transfer
    std::string caFile;
    std::string received;
    size_t maxBytes = 0;
    bool tooLarge = false;
    bool failedBeforeStart = false;
    std::string startError;
    // Starts empty; Finish takes a first character of 0 to mean that curl left no text.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The easy handle goes before the header list it points to. Whoever destroys a started
    // transfer has to take the handle out of the multi handle first.
    ~Transfer() {
        if (easy) {
            curl_easy_cleanup(easy);
        }
        if (headers) {
            curl_slist_free_all(headers);
        }
    }
};

namespace {
// curl's write callback, called with the Transfer that Send set as CURLOPT_WRITEDATA. Returning
// anything but the chunk's size makes curl abort the transfer with a write error.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<CurlHttpClient::Transfer*>(user);
    const size_t n = size * count;
    // With a limit of 100 and 90 bytes received, a chunk of 10 still fits and one of 11 aborts.
    // The flag lets Finish tell this abort from other write errors.
    if (t->received.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0; // aborts the transfer
    }
    t->received.append(data, n);
    return n;
}
} // namespace

CurlHttpClient::CurlHttpClient(CurlHttpClientConfig config) : config_(std::move(config)) {
    EnsureCurlGlobal();
    multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    auto* multi = static_cast<CURLM*>(multi_);
    for (auto& [id, t] : transfers_) {
        // A transfer that failed before its start was never added to the multi handle, so there is
        // nothing to remove. The rest leave it before clear() frees them, and the multi handle
        // itself goes last.
        if (t->easy && !t->failedBeforeStart) {
            curl_multi_remove_handle(multi, t->easy);
        }
    }
    transfers_.clear();
    if (multi) {
        curl_multi_cleanup(multi);
    }
}

engine::HttpRequestId CurlHttpClient::Send(engine::HttpRequest request, Completion onDone) {
    // Ids only grow, so the map's order is the order of sending, which Poll relies on for early
    // failures.
    const engine::HttpRequestId id = nextId_++;
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->onDone = std::move(onDone);
    t->maxBytes = config_.maxResponseBytes;
    t->body = std::move(request.body);
    // Moving the unique_ptr into the map does not move the object, so this reference stays good
    // for the rest of Send.
    Transfer& tr = *t;
    transfers_.emplace(id, std::move(t));

    auto fail = [&](std::string why) {
        tr.failedBeforeStart = true;
        tr.startError = std::move(why);
        return id; // reported on the next Poll, never inside Send
    };
    tr.easy = curl_easy_init();
    if (!multi_ || !tr.easy) {
        return fail("the HTTP client could not be set up");
    }
    for (const auto& [name, value] : request.headers) {
        if (HasLineBreak(name) || HasLineBreak(value) || name.empty()) {
            // Headers appended before a bad one are freed with the Transfer.
            return fail("a request header is malformed");
        }
        std::string line = name;
        line.append(": ").append(value);
        // curl_slist_append copies the text, so line may go out of scope.
        tr.headers = curl_slist_append(tr.headers, line.c_str());
    }
    CURL* e = tr.easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for its timeouts, which would not go well with other threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (request.trust.UsesCaFile()) {
        tr.caFile = request.trust.CaFilePath().string();
        curl_easy_setopt(e, CURLOPT_CAINFO, tr.caFile.c_str());
        curl_easy_setopt(e, CURLOPT_CAPATH, static_cast<char*>(nullptr)); // only that authority
    }
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(request.timeoutSeconds));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(request.timeoutSeconds));
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, tr.headers);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &tr);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, tr.errorBuffer);
    // The way back from an easy handle to its Transfer, read by Poll when curl reports a finished
    // handle.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &tr);
    switch (request.method) {
    case engine::HttpMethod::Get:
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        break;
    case engine::HttpMethod::Head:
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
        break;
    case engine::HttpMethod::Post:
    case engine::HttpMethod::Put:
    case engine::HttpMethod::Delete:
        // CUSTOMREQUEST only swaps the verb; the body still goes out through curl's POST path
        // below.
        if (request.method != engine::HttpMethod::Post) {
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST,
                             request.method == engine::HttpMethod::Put ? "PUT" : "DELETE");
        }
        // A DELETE gets a body only when there is one, while POST and PUT set even an empty one.
        // curl does not copy POSTFIELDS, hence the body kept in the Transfer, and the explicit
        // size lets it contain zero bytes.
        if (request.method != engine::HttpMethod::Delete || !tr.body.empty()) {
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, tr.body.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(tr.body.size()));
        }
        break;
    }
    // Adding only queues the request; the work happens in Poll. On failure the flag set by fail
    // keeps later code from removing a handle that was never added.
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        return fail("the request could not be started");
    }
    return id;
}

// An unknown or already finished id is ignored. It may be called from a completion, even for a
// transfer that finished in the same Poll: Finish then finds no entry and returns.
void CurlHttpClient::Cancel(engine::HttpRequestId id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) {
        return;
    }
    if (it->second->easy && !it->second->failedBeforeStart) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    }
    transfers_.erase(it);
}

void CurlHttpClient::TestConnectivity(std::function<void(bool reachable)> onDone) {
    if (!onDone) {
        return;
    }
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Head;
    request.url = config_.connectivityUrl;
    request.timeoutSeconds = config_.connectivityTimeoutSeconds;
    request.trust = config_.connectivityTrust;
    if (request.url.empty()) {
        request.url = "https://"; // no target configured: fails like an unreachable network
    }
    // An HTTP error status counts as unreachable too, not just a failed connection. The answer
    // arrives from a later Poll, like that of other requests.
    Send(std::move(request), [onDone = std::move(onDone)](const engine::HttpResponse& r) {
        onDone(!r.connectionError && !r.IsHttpError());
    });
}

void CurlHttpClient::Poll() {
    // Requests that could not even start are answered first, in the order they were made.
    std::vector<engine::HttpRequestId> early;
    // The ids are collected first because Finish erases from the map, and its completion may send
    // or cancel, which would upset a loop over transfers_.
    for (const auto& [id, t] : transfers_) {
        if (t->failedBeforeStart) {
            early.push_back(id);
        }
    }
    for (engine::HttpRequestId id : early) {
        // The -1 is not looked at: Finish takes the stored start error for these.
        Finish(id, -1);
    }
    auto* multi = static_cast<CURLM*>(multi_);
    if (!multi || transfers_.empty()) {
        return;
    }
    int running = 0;
    curl_multi_perform(multi, &running);
    // Ids and codes are copied before a completion runs, because curl's message does not survive
    // the removal of its handle, which Finish does.
    std::vector<std::pair<engine::HttpRequestId, int>> done;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) {
            continue;
        }
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        if (t) {
            done.emplace_back(t->id, static_cast<int>(msg->data.result));
        }
    }
    for (const auto& [id, code] : done) {
        Finish(id, code);
    }
}

void CurlHttpClient::Finish(engine::HttpRequestId id, int curlCode) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) {
        return;
    }
    // Taken out of the map before anything else, so the completion no longer sees this request as
    // pending.
    std::unique_ptr<Transfer> t = std::move(it->second);
    transfers_.erase(it);
    engine::HttpResponse response;
    if (t->failedBeforeStart) {
        response.connectionError = true;
        response.error = t->startError;
    } else {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
        long status = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        response.statusCode = status;
        // Tested before the curl code, since the abort in OnBody also yields a write error whose
        // general text would hide the real reason.
        if (t->tooLarge) {
            response.connectionError = true;
            response.error = "the answer is larger than " + std::to_string(t->maxBytes) + " bytes";
        } else if (curlCode != CURLE_OK) {
            response.connectionError = true;
            const auto code = static_cast<CURLcode>(curlCode);
            // Prefers the detail curl wrote for this transfer and falls back on the general text
            // for the code.
            response.error = t->errorBuffer[0] ? std::string(t->errorBuffer) : curl_easy_strerror(code);
        } else {
            response.body = std::move(t->received);
        }
    }
    // Moved out because the Transfer that owns it is destroyed on the next line.
    Completion onDone = std::move(t->onDone);
    t.reset(); // the handle is gone before the game hears of it, so a completion may send again
    if (onDone) {
        onDone(response);
    }
}

} // namespace app
