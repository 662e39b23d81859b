#pragma once
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "platform/WebRequests.h"

namespace Norq {

// The description of the promoted app, read from JSON by field name. Missing keys keep these values.
struct Data {
    bool actif = false;
    std::string img;
    std::string title;
    std::string desc;
    std::string package;

    // Empty when the text is not a JSON object or a field has the wrong type.
    static std::optional<Data> FromJson(const std::string& text);
};

// The more-apps panel: some time after the scene starts it downloads the description of another app
// and, when that app is to be shown, opens a panel with its title, text and picture and a button to
// its store page.
class moreApp : public Component {
public:
    Weak<UIImage> uiRawImage;
    Weak<UIText> uiTitle;
    Weak<UIText> uiDesc;
    Weak<UIButton> uiDownload;
    Weak<UIButton> closeBtn;
    Weak<GameObject> panel;
    std::string jsonURL;
    // Seconds after start before the description is asked for.
    float delay = 50;
    // The store's app-details address; the package identifier is appended, encoded.
    std::string storePageUrl;

    void Start() override;
    void OnValidate() override;

    // The store page of a package, or empty without a store address.
    std::string StorePage(const std::string& package) const;
    // The description last read, when one was.
    const std::optional<Data>& data() const { return data_; }

private:
    Routine LoadJsonC(std::string url);
    Routine LoadPictureC(std::string url);
    void HidePanel();
    std::optional<Data> data_;
};

}  // namespace Norq
