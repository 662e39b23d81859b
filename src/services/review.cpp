/*
 * Runs the store's two steps in one coroutine: a ticket is requested and waited for, then handed
 * to the launch. Each return path sets finished_, so Finished() is true after a failed request
 * too.
 */
#include "services/review.h"

#include <exception>

#include "platform/Log.h"

namespace Norq {

void review::OnValidate() {
    if (delay < 0) delay = 0;
}

void review::Start() {
    try {
        StartCoroutine(RequestReviewC());
    } catch (const std::exception&) {
        Log::Error("error review");
        finished_ = true;
    }
}

Routine review::RequestReviewC() {
    co_await WaitForSeconds{delay};
    _reviewManager = &IReviewService::Instance();
    ReviewOperationPtr request = _reviewManager->RequestReviewFlow();
    if (!request) {
        Log::Error("error review");
        finished_ = true;
        co_return;
    }
    co_await UntilDone(*request);
    // The ticket is dereferenced below, so a completed request without one ends here.
    if (!request->ok() || !request->ticket) {
        finished_ = true;
        co_return;
    }
    reviewInfo = request->ticket;
    ReviewOperationPtr launch = _reviewManager->LaunchReviewFlow(*reviewInfo);
    // A null launch is skipped and still counts as finished.
    if (launch) co_await UntilDone(*launch);
    reviewInfo.reset();
    finished_ = true;
}

}  // namespace Norq
