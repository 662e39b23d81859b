#pragma once
#include <cstdio>
#include <string>

namespace Norq {

// A one-line progress bar on stderr, drawn only when stderr is a terminal so that logs and pipes stay clean.
class ProgressBar {
public:
    ProgressBar(std::string label, bool enabled) : label_(std::move(label)), enabled_(enabled) {}
    ~ProgressBar() { Done(); }

    void Update(double share) {
        if (!enabled_ || done_) return;
        const int width = 40;
        const int filled = static_cast<int>(share * width + 0.5);
        std::string bar(filled, '#');
        bar.resize(width, '.');
        std::fprintf(stderr, "\r%s [%s] %5.1f %%", label_.c_str(), bar.c_str(), share * 100);
        std::fflush(stderr);
        drawn_ = true;
    }
    void Done() {
        if (drawn_ && !done_) std::fprintf(stderr, "\n");
        done_ = true;
    }

private:
    std::string label_;
    bool enabled_;
    bool drawn_ = false;
    bool done_ = false;
};

}  // namespace Norq
