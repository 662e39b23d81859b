#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/ReviewService.h"

namespace Norq {

// Asks the store for its review prompt a few seconds after the scene starts. The store decides
// whether the player really sees it; the game only offers the moment.
class review : public Component {
public:
    // Seconds after start before the flow is requested.
    float delay = 5;

    IReviewService* _reviewManager = nullptr;
    std::shared_ptr<ReviewTicket> reviewInfo;

    void Start() override;
    void OnValidate() override;

    // Finished (or given up) in this scene.
    bool Finished() const { return finished_; }

private:
    Routine RequestReviewC();
    bool finished_ = false;
};

}  // namespace Norq
