// The browser build's web requests. The page has no socket library of its own and the promotion and
// support addresses ship empty, so every request is refused (at the next poll, like any other
// result) and the game goes on without the banner and the more-apps panel.
#ifdef __EMSCRIPTEN__

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PageOpener.h"
#include "platform/WebRequests.h"

namespace Norq {

struct WebRequests::Transfer {};

WebRequests::WebRequests() {
    if (Engine::Exists()) frameConnection_ = Engine::Current().BeforeUpdateEvent.Connect([this] { Poll(); });
}

WebRequests::~WebRequests() {
    frameConnection_.Reset();
}

WebRequestPtr WebRequests::Start(WebRequest::Kind kind, const std::string& url) {
    auto request = std::make_shared<WebRequest>(kind, url);
    request->error_ = IsWebAddress(url) ? "web requests are not made in the browser build"
                                        : "only http and https addresses are fetched";
    refused_.push_back(request);
    return request;
}

void WebRequests::Poll() {
    std::vector<std::shared_ptr<WebRequest>> refused;
    refused.swap(refused_);
    for (auto& r : refused) Fail(*r, r->error_);
}

std::size_t WebRequests::Pending() const {
    return refused_.size();
}

}  // namespace Norq

#endif
