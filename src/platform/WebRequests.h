#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"

namespace Norq {

class Engine;

// One download as its requester sees it. The requester keeps the handle while it waits; dropping it
// cancels the transfer at the next poll. Once isDone(), either ok() with the body (and, for a picture,
// the decoded sprite), or an error text that says what went wrong.
class WebRequest {
public:
    enum class Kind { Text, Picture };

    WebRequest(Kind kind, std::string url) : kind_(kind), url_(std::move(url)) {}

    Kind kind() const { return kind_; }
    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    bool ok() const { return done_ && error_.empty(); }
    const std::string& error() const { return error_; }
    // HTTP status of the answer, 0 when none came.
    long status() const { return status_; }
    const std::string& text() const { return body_; }
    // Picture requests: the decoded picture (RGBA pixels, its own size), null on failure.
    const SpritePtr& picture() const { return picture_; }

private:
    friend class WebRequests;
    Kind kind_;
    std::string url_;
    bool done_ = false;
    std::string error_;
    long status_ = 0;
    std::string body_;
    SpritePtr picture_;
};

using WebRequestPtr = std::shared_ptr<WebRequest>;

// A wait for a routine until the request is done. It holds a plain pointer: the caller keeps the handle
// in its frame, and g++ 12 mishandles owning captures inside a co_await operand.
inline WaitUntil UntilDone(const WebRequest& request) {
    const WebRequest* r = &request;
    return WaitUntil{[r] { return r->isDone(); }};
}

// Web requests of the running engine: every transfer runs inside one multi handle that is driven a step
// each frame on the game thread (before the components update), so no frame waits for the network.
// Only http and https are fetched (redirects too); bodies over the size limit are cut off and refused;
// transfers that take too long are given up; an answer outside 2xx is an error. Every failure is
// logged with the address and the reason.
class WebRequests {
public:
    struct Limits {
        std::int64_t maxBodyBytes = 4 * 1024 * 1024;
        long totalMillis = 20000;
        long connectMillis = 8000;
        long maxRedirects = 3;
        // A picture larger than this on either side is refused rather than decoded.
        int maxPictureSide = 2048;
    };

    // Attaches to the current engine's frame loop.
    WebRequests();
    ~WebRequests();
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    // The running engine's service (made on first use).
    static WebRequests& Instance();

    WebRequestPtr GetText(const std::string& url);
    WebRequestPtr GetPicture(const std::string& url);

    // One step of every transfer; never waits. The engine calls it each frame, tests may call it.
    void Poll();
    // Transfers still running.
    std::size_t Pending() const;

    // Whether the address is one this service fetches: the page opener's rule (http:// or https://, a
    // host, no white space, quotes or control characters).
    static bool IsWebAddress(const std::string& url);

    Limits limits;

    // One running download (defined beside the service).
    struct Transfer;

private:
    WebRequestPtr Start(WebRequest::Kind kind, const std::string& url);
    void Finish(Transfer& t, int curlCode);
    static void Fail(WebRequest& r, const std::string& why);
    static void DecodePicture(WebRequest& r, int maxSide);

    void* multi_ = nullptr;
    bool curlReady_ = false;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    // Refused before any transfer: answered at the next poll, like every other result.
    std::vector<std::shared_ptr<WebRequest>> refused_;
    Connection frameConnection_;
};

}  // namespace Norq
