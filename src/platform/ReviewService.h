#pragma once
#include <memory>
#include <string>

#include "platform/Routine.h"

namespace Norq {

// The ticket a review flow request hands back; launching the flow needs it.
struct ReviewTicket {
    std::string id;
};

// An asynchronous step of the review flow: done with a ticket (requests) or without (launches), or with
// an error text.
struct ReviewOperation {
    bool isDone = false;
    std::string error;
    std::shared_ptr<ReviewTicket> ticket;

    bool ok() const { return isDone && error.empty(); }
};

using ReviewOperationPtr = std::shared_ptr<ReviewOperation>;

// A wait for a routine until the step is done (a plain pointer, for the same reason as with web requests).
inline WaitUntil UntilDone(const ReviewOperation& operation) {
    const ReviewOperation* op = &operation;
    return WaitUntil{[op] { return op->isDone; }};
}

// The store's in-app review prompt. Whether the store really shows it is the store's decision. A store
// SDK would be a second implementation; the desktop has none and completes every step at once.
class IReviewService {
public:
    virtual ~IReviewService();

    // The running engine's installed service, or the desktop one.
    static IReviewService& Instance();
    static void SetInstance(IReviewService* service);
    // Leaves the installed service alone unless it is this one (also when no engine runs any more).
    static void ClearInstance(const IReviewService* service);

    // Null when the request could not even be started.
    virtual ReviewOperationPtr RequestReviewFlow() = 0;
    virtual ReviewOperationPtr LaunchReviewFlow(const ReviewTicket& ticket) = 0;
};

class DesktopReviewService final : public IReviewService {
public:
    ReviewOperationPtr RequestReviewFlow() override;
    ReviewOperationPtr LaunchReviewFlow(const ReviewTicket& ticket) override;

    int requests = 0;
    int launches = 0;
};

}  // namespace Norq
