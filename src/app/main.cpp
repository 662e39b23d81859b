#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "game/GameApp.h"
#include "game/HeadlessSession.h"
#include "game/WheelCheck.h"
#include "platform/Log.h"
#include "platform/RegularFile.h"
#include "platform/Time.h"
#include "platform/WebRequests.h"

namespace {

void PrintLine(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    // Each line is out before the next spin: whoever stops the process sees everything played so far.
    std::fflush(stdout);
}

constexpr const char* kUsage =
    "usage: slots                      play in a window\n"
    "       slots [--headless] [--demo] [--screenshots DIR] [--frames N] [--store PATH] [--size WxH]\n"
    "             [--clock-offset SECONDS] [--now ISO-TIME] [--promo-base URL] [--ads-fail-rate R]\n"
    "                                  play the demo without a window, saving PNGs into DIR\n"
    "       slots --headless --machine ID --autospins N [--seed S] [--coins C [--force]] [--store PATH]\n"
    "                 [--machines DIR] [--quickstop] [--turbo] [--hold R1,R2]\n"
    "                                  play N auto spins of a machine at full speed\n"
    "                                  (--quickstop taps SPIN as soon as the reels turn,\n"
    "                                  --turbo plays with TURBO on; neither changes the coins;\n"
    "                                  --hold plays with those reels held; --coins replaces a\n"
    "                                  balance saved in the store only with --force)\n"
    "       slots --headless --wheel N [--seed S]\n"
    "                                  spin the fortune wheel N times and check it is fair (JSON)\n"
    "       --size 1080x2340 sets the window or the headless picture in pixels (a portrait phone);\n"
    "       --clock-offset SECONDS moves the clock the reward timers read (negative: back);\n"
    "       --now 2027-01-03T09:30:00 starts a headless run's clock at that UTC moment;\n"
    "       --ads-fail-rate R makes that share of the house-ad loads fail (0 to 1, e.g. 0.5);\n"
    "       --promo-base http://127.0.0.1:8080 takes the promotion banner, the more-apps panel and the\n"
    "                                  rating and support pages from that server (none without it)\n";

constexpr int kMinSide = 240;
constexpr int kMaxSide = 8192;

// "1080x2340": two whole numbers of pixels, each within the sides a window or picture may have.
bool ParseSize(const std::string& v, int& w, int& h) {
    const std::size_t x = v.find('x');
    if (x == std::string::npos) return false;
    auto whole = [](const char* b, const char* e, int& out) {
        const auto r = std::from_chars(b, e, out);
        return b != e && r.ec == std::errc() && r.ptr == e && out >= kMinSide && out <= kMaxSide;
    };
    return whole(v.data(), v.data() + x, w) && whole(v.data() + x + 1, v.data() + v.size(), h);
}

int Refuse(const std::string& why) {
    std::fprintf(stderr, "slots: %s\n%s", why.c_str(), kUsage);
    return 2;
}

int RunHeadlessMachine(const std::vector<std::string>& args) {
    std::string error;
    auto options = Norq::HeadlessSession::ParseArgs(args, error);
    if (!options) return Refuse(error);
    options->logLevel = Norq::LogLevel::Warning;
    Norq::HeadlessResult result = Norq::HeadlessSession(*options).Run(PrintLine);
    if (result.badOption) return Refuse(result.error);
    PrintLine(result.ToJson());
    if (!result.ok) {
        std::fprintf(stderr, "slots: %s\n", result.error.c_str());
        return 1;
    }
    if (!result.CoinsBalance()) {
        std::fprintf(stderr,
                     "slots: the session's coins do not add up: %lld - %lld + %lld + %lld is not %lld\n",
                     static_cast<long long>(result.startCoins), static_cast<long long>(result.totalBet),
                     static_cast<long long>(result.totalWin), static_cast<long long>(result.otherCredits),
                     static_cast<long long>(result.endCoins));
        return 1;
    }
    return 0;
}

#ifdef __EMSCRIPTEN__
// The page plays the game in its window, on the player's store in the browser. The browser runs the
// frames after this call has been left without returning: the game's objects stay where the call put
// them on the stack, so nothing between main and the game may hold anything to clean up (a call
// made with a cleanup pending would give that stack back on the way out). Hence no locals with
// destructors here: what the game keeps a reference to lives on the heap for the page's lifetime.
int RunInBrowser() {
    auto* options = new Norq::GameAppOptions();
    options->logLevel = Norq::LogLevel::Warning;
    // The window opens at the canvas's size on the page, which fills the browser's view; it follows
    // the canvas when the view changes (a turned phone).
    options->width = std::max(1, MAIN_THREAD_EM_ASM_INT({ return Module.canvas.clientWidth | 0; }));
    options->height = std::max(1, MAIN_THREAD_EM_ASM_INT({ return Module.canvas.clientHeight | 0; }));
    auto* say = new Norq::GameApp::Say([](const std::string& line) { PrintLine("slots: " + line); });
    return Norq::GameApp::Run(*options, *say);
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    (void)argc;
    (void)argv;
    return RunInBrowser();
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    Norq::GameAppOptions options;
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    // The store must be a regular file or not there yet: SQLite would wait for ever on a FIFO.
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--store" && !args[i + 1].empty())
            if (const std::string why = Norq::RegularFile::Check(args[i + 1], true); !why.empty())
                return Refuse("--store: " + why);
    const bool headless = std::find(args.begin(), args.end(), "--headless") != args.end();
    const bool machine = std::find(args.begin(), args.end(), "--machine") != args.end();
    if (std::find(args.begin(), args.end(), "--wheel") != args.end()) {
        if (!headless) return Refuse("--wheel runs without a window: add --headless");
        if (machine) return Refuse("--wheel and --machine do not go together");
        std::string error;
        auto wheel = Norq::WheelCheck::ParseArgs(args, error);
        if (!wheel) return Refuse(error);
        PrintLine(Norq::WheelCheck::Run(*wheel).ToJson());
        return 0;
    }
    if (machine) {
        if (!headless) return Refuse("--machine plays without a window: add --headless");
        return RunHeadlessMachine(args);
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (a == "--headless") {
            options.headless = true;
        } else if (a == "--demo") {
            options.demo = true;
        } else if (a == "--screenshots") {
            const std::string* v = value();
            if (!v || v->empty()) return Refuse("--screenshots needs a folder");
            options.screenshotDir = *v;
        } else if (a == "--frames") {
            const std::string* v = value();
            if (!v) return Refuse("--frames needs a value");
            int n = 0;
            const auto r = std::from_chars(v->data(), v->data() + v->size(), n);
            if (v->empty() || r.ec != std::errc() || r.ptr != v->data() + v->size() || n < 0 || n > 100000000)
                return Refuse("--frames needs a whole number from 0 to 100000000, not " + *v);
            options.maxFrames = n;
        } else if (a == "--size") {
            const std::string* v = value();
            if (!v) return Refuse("--size needs a value such as 1080x2340");
            int w = 0, h = 0;
            if (!ParseSize(*v, w, h))
                return Refuse("--size needs WIDTHxHEIGHT, each a whole number of pixels from " +
                              std::to_string(kMinSide) + " to " + std::to_string(kMaxSide) + ", not " + *v);
            options.width = w;
            options.height = h;
        } else if (a == "--store") {
            const std::string* v = value();
            if (!v || v->empty()) return Refuse("--store needs a file name");
            options.storePath = *v;
        } else if (a == "--clock-offset") {
            const std::string* v = value();
            if (!v) return Refuse("--clock-offset needs a value");
            // A hundred years either way is far more than any walk through days needs, and keeps every
            // moment the timers compute inside the calendar they write.
            constexpr long long kLimit = 100LL * 366 * 86400;
            long long n = 0;
            const auto r = std::from_chars(v->data(), v->data() + v->size(), n);
            if (v->empty() || r.ec != std::errc() || r.ptr != v->data() + v->size() || n < -kLimit || n > kLimit)
                return Refuse("--clock-offset needs whole seconds from -" + std::to_string(kLimit) + " to " +
                              std::to_string(kLimit) + ", not " + *v);
            options.clockOffset = n;
        } else if (a == "--promo-base") {
            const std::string* v = value();
            if (!v || !Norq::WebRequests::IsWebAddress(*v))
                return Refuse("--promo-base needs an http:// or https:// address" +
                              (v ? ", not " + *v : std::string()));
            options.promo = Norq::PromoSettings::FromBase(*v);
        } else if (a == "--now") {
            const std::string* v = value();
            std::int64_t t = 0;
            if (!v || !Norq::ParseIsoUtc(*v, t))
                return Refuse("--now needs a time such as 2027-01-03T09:30:00 (UTC, from 1970)" +
                              (v ? ", not " + *v : std::string()));
            options.nowUtc = t;
        } else if (a == "--ads-fail-rate") {
            const std::string* v = value();
            if (!v) return Refuse("--ads-fail-rate needs a value");
            double rate = 0;
            const auto r = std::from_chars(v->data(), v->data() + v->size(), rate);
            // from_chars takes "nan" and "inf" too: the range check below turns them away.
            if (v->empty() || r.ec != std::errc() || r.ptr != v->data() + v->size() || !(rate >= 0 && rate <= 1))
                return Refuse("--ads-fail-rate needs a share from 0 to 1, not " + *v);
            options.adsFailRate = rate;
        } else {
            return Refuse("unknown option " + a);
        }
    }
    if (options.nowUtc && !options.headless)
        return Refuse("--now sets the clock of a headless run; a window follows the real clock, moved by --clock-offset");
    if (options.nowUtc && options.clockOffset != 0) return Refuse("--now and --clock-offset exclude each other");
    options.logLevel = Norq::LogLevel::Warning;
    return Norq::GameApp::Run(options, [](const std::string& line) { PrintLine("slots: " + line); });
}
