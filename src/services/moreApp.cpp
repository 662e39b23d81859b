/*
 * Downloads a small JSON description after a delay and, if it is marked active, fills and shows a
 * promotion panel. Start hides the panel and launches LoadJsonC, which parses the reply into
 * data_, sets the texts and the download button, and starts LoadPictureC for the image. Failed
 * downloads end quietly and leave the panel as it was.
 */
#include "services/moreApp.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/PageOpener.h"

namespace Norq {

std::optional<Data> Data::FromJson(const std::string& text) {
    // The false argument makes a syntax error return a discarded value instead of throwing.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    Data d;
    try {
        if (j.contains("actif")) d.actif = j.at("actif").get<bool>();
        if (j.contains("img")) d.img = j.at("img").get<std::string>();
        if (j.contains("title")) d.title = j.at("title").get<std::string>();
        if (j.contains("desc")) d.desc = j.at("desc").get<std::string>();
        if (j.contains("package")) d.package = j.at("package").get<std::string>();
    } catch (const nlohmann::json::exception&) {
        // A missing field keeps its default, but one of the wrong type, such as a number for
        // title, rejects the whole description.
        return std::nullopt;
    }
    return d;
}

void moreApp::OnValidate() {
    if (delay < 0) delay = 0;
}

void moreApp::HidePanel() {
    if (GameObject* p = panel.get()) p->SetActive(false);
}

void moreApp::Start() {
    if (!jsonURL.empty()) StartCoroutine(LoadJsonC(jsonURL));
    HidePanel();
    if (UIButton* close = closeBtn.get())
        close->onClick.AddPermanent([self = Weak<moreApp>(this)] {
            if (self) self->HidePanel();
        });
}

// Empty when either part is missing, which the download button takes as having no page to open.
std::string moreApp::StorePage(const std::string& package) const {
    if (storePageUrl.empty() || package.empty()) return {};
    return storePageUrl + PageOpener::EncodeComponent(package);
}

// The address is taken by value so that the coroutine owns it across its waits.
Routine moreApp::LoadJsonC(std::string url) {
    co_await WaitForSeconds{delay};
    WebRequestPtr request = WebRequests::Instance().GetText(url);
    co_await UntilDone(*request);
    if (!request->ok()) co_return;
    data_ = Data::FromJson(request->text());
    if (!data_) {
        Log::Warning("The more-apps description from " + url + " is not JSON of the expected form");
        co_return;
    }
    if (!data_->actif) co_return;
    if (GameObject* p = panel.get()) p->SetActive(true);
    if (UIText* t = uiTitle.get()) t->SetText(data_->title);
    if (UIText* t = uiDesc.get()) t->SetText(data_->desc);
    if (UIButton* download = uiDownload.get()) {
        // Page and package are copied into the handler, so a click needs neither this component
        // nor data_.
        download->onClick.AddPermanent([page = StorePage(data_->package), package = data_->package] {
            if (page.empty()) {
                Log::Warning("No store page for " + package + ": the store address is not set");
                return;
            }
            PageOpener::Instance().Open(page);
        });
    }
    if (!data_->img.empty()) StartCoroutine(LoadPictureC(data_->img));
}

Routine moreApp::LoadPictureC(std::string url) {
    WebRequestPtr request = WebRequests::Instance().GetPicture(url);
    co_await UntilDone(*request);
    if (!request->ok()) co_return;
    if (UIImage* image = uiRawImage.get()) {
        image->sprite = request->picture();
        // Enabled only once the picture is set; a failed download leaves the image untouched.
        image->SetEnabled(true);
    }
}

}  // namespace Norq
