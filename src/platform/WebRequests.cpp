/*
 * Fetches web addresses for the game without a thread of its own, using curl's multi interface.
 * Start returns a request handle at once and sets up a Transfer; Poll, run before each engine
 * update, drives the transfers, and Finish writes the outcome into the request. A running transfer
 * holds its request weakly, so dropping the handle cancels it, while refused requests are held
 * strongly until the next Poll reports them.
 */
#include "platform/WebRequests.h"

#include <SDL.h>
#include <SDL_image.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PageOpener.h"

namespace Norq {

// Curl keeps raw pointers to this object and its errorBuffer, so it must stay at one address until
// the easy handle is cleaned up. It has no destructor for that handle: whoever takes a Transfer
// out of the list also removes and cleans up easy.
struct WebRequests::Transfer {
    CURL* easy = nullptr;
    std::weak_ptr<WebRequest> request;
    // Kept here so that the result can still be filled after the requester let go of it mid-call.
    std::string body;
    std::int64_t limit = 0;
    // Tells a stop by WriteBody apart from other write errors when Finish words the failure.
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<WebRequests::Transfer*>(user);
    const std::size_t n = size * count;
    // Checked before appending, so body never grows past the limit: with 90 bytes held and a limit
    // of 100, a chunk of 20 is turned away whole, while one of 10 still fits.
    if (static_cast<std::int64_t>(t->body.size() + n) > t->limit) {
        // Returning short makes the transfer stop with a write error.
        t->tooLarge = true;
        return 0;
    }
    t->body.append(data, n);
    return n;
}

}  // namespace

WebRequests::WebRequests() {
    // Reference counted inside the library: each engine's service takes and gives back its share.
    curlReady_ = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    // curlReady_ is kept apart from multi_ because a successful global start must be given back
    // even if this call fails.
    if (curlReady_) multi_ = curl_multi_init();
    if (!multi_) Log::Error("Web requests are unavailable: the transfer library did not start");
    // Without an engine nothing is hooked up, and transfers advance when Poll is called directly.
    if (Engine::Exists()) frameConnection_ = Engine::Current().BeforeUpdateEvent.Connect([this] { Poll(); });
}

WebRequests::~WebRequests() {
    // Disconnected first so that no frame can poll a half-dismantled service. Then each easy
    // handle leaves the multi handle before it is cleaned up, the Transfers it points to go after
    // it, and the library's global share is given back last.
    frameConnection_.Reset();
    auto* multi = static_cast<CURLM*>(multi_);
    for (auto& t : transfers_) {
        if (multi) curl_multi_remove_handle(multi, t->easy);
        curl_easy_cleanup(t->easy);
    }
    transfers_.clear();
    if (multi) curl_multi_cleanup(multi);
    if (curlReady_) curl_global_cleanup();
}

// Returns a handle in every case; a refusal sets error_ here and is passed to Fail by the next
// Poll.
WebRequestPtr WebRequests::Start(WebRequest::Kind kind, const std::string& url) {
    auto request = std::make_shared<WebRequest>(kind, url);
    if (!IsWebAddress(url)) {
        request->error_ = "only http and https addresses are fetched";
        refused_.push_back(request);
        return request;
    }
    auto* multi = static_cast<CURLM*>(multi_);
    CURL* easy = multi ? curl_easy_init() : nullptr;
    if (!easy) {
        request->error_ = "the transfer could not be set up";
        refused_.push_back(request);
        return request;
    }
    auto t = std::make_unique<Transfer>();
    t->easy = easy;
    t->request = request;
    // Fixed when the transfer starts, so later changes to limits.maxBodyBytes affect new requests,
    // not this one.
    t->limit = std::max<std::int64_t>(0, limits.maxBodyBytes);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // No signals: the library must not touch the game's signal handlers or interrupt its thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same two schemes, since IsWebAddress saw just the first address.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // To curl -1 means unlimited redirects, so negative settings become 0, which follows none.
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, std::max(0L, limits.maxRedirects));
    // A timeout of 0 would switch curl's total limit off; at least 1 ms keeps a bound in place.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, limits.totalMillis));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, limits.connectMillis));
    // Refused up front when the server announces a larger body; the write callback catches the rest.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->limit));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
    // Lets Poll get from a finished easy handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "NorqSlots/1");
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        request->error_ = "the transfer could not be started";
        refused_.push_back(request);
        return request;
    }
    // Moves the pointer, not the Transfer, so the addresses given to curl above stay valid.
    transfers_.push_back(std::move(t));
    return request;
}

void WebRequests::Poll() {
    // Refusals are answered one poll after the request, so a requester never sees a result before it
    // had the handle in hand.
    std::vector<std::shared_ptr<WebRequest>> refused;
    // Swapped out first, so that a refusal added while Fail runs lands in the fresh list and waits
    // for the next Poll.
    refused.swap(refused_);
    for (auto& r : refused) Fail(*r, r->error_);

    auto* multi = static_cast<CURLM*>(multi_);
    if (!multi || transfers_.empty()) return;

    // Transfers whose requester gave up are dropped before they use the network any further.
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        if ((*it)->request.expired()) {
            curl_multi_remove_handle(multi, (*it)->easy);
            curl_easy_cleanup((*it)->easy);
            it = transfers_.erase(it);
        } else {
            ++it;
        }
    }

    int running = 0;
    // Does the work that is possible now and returns without waiting; completions are read from
    // the message queue below, not from the running count.
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        // Copied out now because removing the handle invalidates msg.
        const int code = msg->data.result;
        curl_multi_remove_handle(multi, msg->easy_handle);
        auto it = std::find_if(transfers_.begin(), transfers_.end(),
                               [t](const std::unique_ptr<Transfer>& x) { return x.get() == t; });
        if (it == transfers_.end()) continue;
        // Taken out of the list before Finish, so Pending no longer counts it. The easy handle is
        // cleaned up after Finish, which still reads the response code from it.
        std::unique_ptr<Transfer> done = std::move(*it);
        transfers_.erase(it);
        Finish(*done, code);
        curl_easy_cleanup(done->easy);
    }
}

void WebRequests::Finish(Transfer& t, int curlCode) {
    // Holds the request alive until the end of the function, even if the requester drops its
    // handle meanwhile.
    std::shared_ptr<WebRequest> r = t.request.lock();
    if (!r) return;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    // Stored before the checks so that failed requests carry it too; it is 0 when no response
    // arrived.
    r->status_ = status;
    const auto code = static_cast<CURLcode>(curlCode);
    // Tested before the general error, because a stop by WriteBody reaches curl as a plain write
    // error and would be reported as one.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        Fail(*r, "the answer is larger than " + std::to_string(t.limit) + " bytes");
        return;
    }
    if (code != CURLE_OK) {
        std::string why =
            t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
        if (code == CURLE_OPERATION_TIMEDOUT) why = "timed out (" + why + ")";
        Fail(*r, why);
        return;
    }
    // Curl counts any complete answer as success, so a 404 gets this far with CURLE_OK.
    if (status < 200 || status > 299) {
        Fail(*r, "the server answered HTTP " + std::to_string(status));
        return;
    }
    r->body_ = std::move(t.body);
    if (r->kind_ == WebRequest::Kind::Picture) {
        DecodePicture(*r, limits.maxPictureSide);
        // DecodePicture has already reported its failure, and a request with an error must not
        // reach the success line below.
        if (!r->error_.empty()) return;
    }
    r->done_ = true;
}

void WebRequests::DecodePicture(WebRequest& r, int maxSide) {
    // Reads the bytes in place, so body_ must not change until the picture is loaded. The 1 makes
    // IMG_Load_RW close rw itself, also on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(r.body_.data(), static_cast<int>(r.body_.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        Fail(r, std::string("the picture cannot be read: ") + IMG_GetError());
        return;
    }
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > maxSide || loaded->h > maxSide) {
        // Built before the surface is freed, as it reads the surface's size. A side of exactly
        // maxSide is accepted.
        const std::string size = std::to_string(loaded->w) + "x" + std::to_string(loaded->h);
        SDL_FreeSurface(loaded);
        Fail(r, "the picture is " + size + ", more than " + std::to_string(maxSide) + " pixels a side");
        return;
    }
    // Red in the lowest byte, as the sprites' own pixels are packed.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    // Freed before the check, so both outcomes release it.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Fail(r, std::string("the picture cannot be converted: ") + SDL_GetError());
        return;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = r.url_;
    sprite->width = rgba->w;
    sprite->height = rgba->h;
    sprite->pixels.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    // Copied row by row because a surface may pad its rows: pitch steps through the source, while
    // the sprite's rows are packed at width * 4 bytes.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            &sprite->pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w)],
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    r.picture_ = std::move(sprite);
    // The pixels are what a picture requester wants; the encoded bytes are not kept twice.
    r.body_.clear();
}

std::size_t WebRequests::Pending() const {
    // Refused requests count too, since they are unanswered until the next Poll.
    return transfers_.size() + refused_.size();
}

}  // namespace Norq
