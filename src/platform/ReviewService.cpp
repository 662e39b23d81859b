/*
 * Hands out the current engine's review service: one installed through a borrowed pointer, or else
 * the built-in desktop one, whose operations come back already done.
 */
#include "platform/ReviewService.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace Norq {

namespace {

struct ReviewSlot {
    IReviewService* installed = nullptr;
    DesktopReviewService desktop;
};

}  // namespace

IReviewService::~IReviewService() {
    ClearInstance(this);
}

IReviewService& IReviewService::Instance() {
    ReviewSlot& s = Engine::Current().Service<ReviewSlot>();
    return s.installed ? *s.installed : s.desktop;
}

// Null brings the desktop service back.
void IReviewService::SetInstance(IReviewService* service) {
    Engine::Current().Service<ReviewSlot>().installed = service;
}

// Clears the slot only while it still holds this service, so destroying a replaced one leaves its
// successor installed. Destructors come through here too, possibly with no engine left.
void IReviewService::ClearInstance(const IReviewService* service) {
    if (!Engine::Exists()) return;
    if (auto* s = Engine::Current().FindService<ReviewSlot>(); s && s->installed == service)
        s->installed = nullptr;
}

ReviewOperationPtr DesktopReviewService::RequestReviewFlow() {
    ++requests;
    Log::Info("Review requested: the desktop has no store prompt, the flow completes at once");
    auto op = std::make_shared<ReviewOperation>();
    // The count is raised first, so from zero the first ticket is "desktop-1".
    op->ticket = std::make_shared<ReviewTicket>(ReviewTicket{"desktop-" + std::to_string(requests)});
    op->isDone = true;
    return op;
}

ReviewOperationPtr DesktopReviewService::LaunchReviewFlow(const ReviewTicket& ticket) {
    ++launches;
    Log::Info("Review flow launched with ticket " + ticket.id);
    auto op = std::make_shared<ReviewOperation>();
    op->isDone = true;
    return op;
}

}  // namespace Norq
