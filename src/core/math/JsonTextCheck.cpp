#include "core/math/JsonTextCheck.h"

#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace Norq {
namespace {

using nlohmann::json;

// Streams through the text without building it; nlohmann's event parser keeps its own stack on the
// heap, so a deep text is stopped here instead of overflowing anything.
class Checker : public nlohmann::json_sax<json> {
public:
    explicit Checker(int maxDepth) : maxDepth_(maxDepth) {}

    std::string error;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }

    bool start_object(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }

    bool key(string_t& k) override {
        Frame& f = frames_.back();
        f.key = k;
        if (!f.keys.insert(k).second) {
            error = Path(frames_.size()) + ": the key appears twice in one object";
            return false;
        }
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;  // the real parse reports the syntax
    }

private:
    struct Frame {
        bool object = false;
        std::set<std::string> keys;
        std::string key;
        std::size_t index = 0;
    };

    // The path of the value now being read, through the first `depth` frames.
    std::string Path(std::size_t depth) const {
        std::string p;
        for (std::size_t i = 0; i < depth; ++i) {
            const Frame& f = frames_[i];
            if (f.object)
                p += (p.empty() ? "" : ".") + f.key;
            else
                p += "[" + std::to_string(f.index) + "]";
        }
        return p.empty() ? "(top level)" : p;
    }

    // A value in an array moves its index on once it is complete.
    bool Value() {
        if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
        return true;
    }
    bool Open(bool object) {
        if (static_cast<int>(frames_.size()) >= maxDepth_) {
            error = Path(frames_.size()) + ": nested deeper than " + std::to_string(maxDepth_) + " levels";
            return false;
        }
        frames_.push_back(Frame{object, {}, {}, 0});
        return true;
    }
    bool Close() {
        frames_.pop_back();
        return Value();
    }

    int maxDepth_;
    std::vector<Frame> frames_;
};

}  // namespace

std::string JsonTextCheck::Check(const std::string& text, int maxDepth) {
    Checker c(maxDepth);
    json::sax_parse(text, &c, json::input_format_t::json, false);
    return c.error;
}

}  // namespace Norq
