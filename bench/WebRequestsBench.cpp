// What one frame's step of the web requests costs: with nothing to do, and with transfers waiting on a
// server that never answers (the case that must never hold a frame). The goal is well under a
// millisecond a frame.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/WebRequests.h"
#include "tests/support/LocalHttpServer.h"

namespace {

void BM_WebPollIdle(benchmark::State& state) {
    Norq::Engine engine;
    Norq::WebRequests& web = Norq::WebRequests::Instance();
    for (auto _ : state) web.Poll();
}
BENCHMARK(BM_WebPollIdle);

void BM_WebPollStalledTransfers(benchmark::State& state) {
    Norq::Engine engine;
    Norq::Log::SetMinLevel(Norq::LogLevel::Error);
    Norq::Testing::LocalHttpServer server;
    Norq::Testing::LocalHttpServer::Response stall;
    stall.stall = true;
    server.Serve("/stall", stall);
    Norq::WebRequests& web = Norq::WebRequests::Instance();
    web.limits.totalMillis = 600000;
    std::vector<Norq::WebRequestPtr> waiting;
    for (int i = 0; i < state.range(0); ++i) waiting.push_back(web.GetText(server.Url("/stall")));
    for (auto _ : state) web.Poll();
    state.counters["transfers"] = static_cast<double>(web.Pending());
}
BENCHMARK(BM_WebPollStalledTransfers)->Arg(1)->Arg(8);

}  // namespace
