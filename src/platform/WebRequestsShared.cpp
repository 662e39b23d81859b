// What the desktop's web requests and the browser build's have in common.
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PageOpener.h"
#include "platform/WebRequests.h"

namespace Norq {

WebRequests& WebRequests::Instance() {
    return Engine::Current().Service<WebRequests>();
}

bool WebRequests::IsWebAddress(const std::string& url) {
    // One rule for what leaves the game, whether it is fetched here or opened in the browser.
    return PageOpener::IsSafeAddress(url);
}

WebRequestPtr WebRequests::GetText(const std::string& url) {
    return Start(WebRequest::Kind::Text, url);
}

WebRequestPtr WebRequests::GetPicture(const std::string& url) {
    return Start(WebRequest::Kind::Picture, url);
}

void WebRequests::Fail(WebRequest& r, const std::string& why) {
    r.error_ = why;
    r.body_.clear();
    r.picture_.reset();
    r.done_ = true;
    Log::Warning("Web request failed: " + r.url_ + ": " + why);
}

}  // namespace Norq
