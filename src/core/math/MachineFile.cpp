/*
 * Turns the JSON description of a slot machine into a checked MachineDefinition. Load fetches the
 * text and hands it to Parse, which tests the raw text, parses it and passes the tree through a
 * chain of Read functions. They share one Reader, which gathers errors and warnings, and one
 * MachineDefinition, which they fill in. Their order matters: symbols are read before reels, and
 * reels before pay rows, lines, jackpots and holds, because later steps check ids and counts
 * against what earlier ones stored. Reading goes on after most faults so that one run reports
 * many, but a machine is returned only when no error was recorded.
 */
#include "core/math/MachineFile.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "core/math/FreeSpinBound.h"
#include "core/math/JsonTextCheck.h"
#include "core/math/LinePaths.h"
#include "core/math/PayLine.h"
#include "core/math/PayoutMachineBuilder.h"
#include "platform/Log.h"
#include "platform/RegularFile.h"

namespace Norq {

using nlohmann::json;

namespace {

// An easing is stored as its position in this table, so EaseLinear is 0 and EaseInSine is 1.
// Moving or inserting a name changes the number that EaseByName gives for the names after it.
constexpr const char* kEaseNames[] = {
    "EaseLinear",     "EaseInSine",    "EaseOutSine",    "EaseInOutSine",    "EaseInQuad",   "EaseOutQuad",
    "EaseInOutQuad",  "EaseInCubic",   "EaseOutCubic",   "EaseInOutCubic",   "EaseInQuart",  "EaseOutQuart",
    "EaseInOutQuart", "EaseInQuint",   "EaseOutQuint",   "EaseInOutQuint",   "EaseInExpo",   "EaseOutExpo",
    "EaseInOutExpo",  "EaseInCirc",    "EaseOutCirc",    "EaseInOutCirc",    "EaseInBack",   "EaseOutBack",
    "EaseInOutBack",  "EaseInElastic", "EaseOutElastic", "EaseInOutElastic", "EaseInBounce", "EaseOutBounce",
    "EaseInOutBounce"};
constexpr int kEaseCount = static_cast<int>(sizeof kEaseNames / sizeof kEaseNames[0]);

// The position of a name is the value stored in winLineFlashing: All is 0, Sequenced 1 and None 2.
// Parse searches the table with a fixed count of 3, so a new name needs that loop changed too.
constexpr const char* kFlashingNames[] = {"All", "Sequenced", "None"};

// Upper limits for the pay, free spin and multiplier fields of line and scatter rows. A larger
// value is lowered to the limit with a warning and does not reject the file.
constexpr int kMaxPay = 1000000;
constexpr int kMaxFreeSpins = 1000;
constexpr int kMaxMult = 100;

// Builds the dotted place names used in messages: "controls" and "saveData" give
// "controls.saveData". At the top level the path is empty and the key stands alone, without a
// leading dot.
std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}
// Positions count from zero as in the JSON array, so the third reel is "reels[2]", and Join can
// extend that to "reels[2].rows".
std::string Index(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// The whole number test must come before the general number test, which would also accept whole
// numbers. The JSON library keeps 2.0 as a floating value, so it is named "a number with a
// fraction" and refused where a whole number is needed.
std::string TypeName(const json& v) {
    if (v.is_number_integer()) return "a whole number";
    if (v.is_number()) return "a number with a fraction";
    if (v.is_string()) return "a text";
    if (v.is_boolean()) return "true or false";
    if (v.is_array()) return "an array";
    if (v.is_object()) return "an object";
    return "null";
}

// Collects the faults of one file as it is read.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // A message reads "file: place: fault", and the place is left out when path is empty, as for
    // faults of the whole text. One entry here is enough to make Parse return no machine.
    void Error(const std::string& path, const std::string& what) {
        errors.push_back(file_ + ": " + (path.empty() ? "" : path + ": ") + what);
    }
    // Same layout as Error, but a warning leaves the machine usable.
    void Warn(const std::string& path, const std::string& what) {
        warnings.push_back(file_ + ": " + (path.empty() ? "" : path + ": ") + what);
    }

    // Every key of obj must be one of allowed.
    void Keys(const json& obj, const std::string& path, std::initializer_list<const char*> allowed) {
        // An unknown key is an error, so a misspelt optional key is reported instead of quietly
        // leaving its field at the default. A key newly read elsewhere must also be added to the
        // list passed in here.
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            const bool known =
                std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
            if (!known) Error(Join(path, it.key()), "unknown key");
        }
    }

    bool Object(const json& v, const std::string& path) {
        if (v.is_object()) return true;
        Error(path, "must be an object, not " + TypeName(v));
        return false;
    }
    bool Array(const json& v, const std::string& path) {
        if (v.is_array()) return true;
        Error(path, "must be an array, not " + TypeName(v));
        return false;
    }

    // The pattern shared by the typed readers: when the key is absent or its value is refused, out
    // keeps what it held, normally the default of the definition struct. Callers can therefore
    // clamp out afterwards whether or not the read succeeded.
    void Int(const json& obj, const char* key, const std::string& path, int& out, bool required = false) {
        if (!obj.contains(key)) {
            if (required) Error(Join(path, key), "missing");
            return;
        }
        const json& v = obj[key];
        if (!v.is_number_integer()) {
            Error(Join(path, key), "must be a whole number, not " + TypeName(v));
            return;
        }
        const long long x = v.get<long long>();
        // The value is compared while still a long long, because narrowing it first would change a
        // number such as 3000000000 before the test could see it.
        if (x < INT_MIN || x > INT_MAX) {
            Error(Join(path, key), "is too large");
            return;
        }
        out = static_cast<int>(x);
    }
    void Int64(const json& obj, const char* key, const std::string& path, std::int64_t& out) {
        if (!obj.contains(key)) return;
        const json& v = obj[key];
        if (!v.is_number_integer()) {
            Error(Join(path, key), "must be a whole number, not " + TypeName(v));
            return;
        }
        // The library stores non-negative whole numbers as unsigned, so one above INT64_MAX would
        // turn negative when read as signed. It has to be tested in its unsigned form first.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
            Error(Join(path, key), "is too large");
            return;
        }
        out = v.get<std::int64_t>();
    }
    void Float(const json& obj, const char* key, const std::string& path, float& out) {
        if (!obj.contains(key)) return;
        const json& v = obj[key];
        if (!v.is_number()) {
            Error(Join(path, key), "must be a number, not " + TypeName(v));
            return;
        }
        const double x = v.get<double>();
        // Magnitudes above 1e9 are refused here as errors, before the narrowing to float. Smaller
        // values that are still out of range for a field are left to Clamp, which only warns.
        if (!std::isfinite(x) || std::fabs(x) > 1e9) {
            Error(Join(path, key), "is not a usable number");
            return;
        }
        out = static_cast<float>(x);
    }
    void Bool(const json& obj, const char* key, const std::string& path, bool& out) {
        if (!obj.contains(key)) return;
        const json& v = obj[key];
        if (!v.is_boolean()) {
            Error(Join(path, key), "must be true or false, not " + TypeName(v));
            return;
        }
        out = v.get<bool>();
    }
    void String(const json& obj, const char* key, const std::string& path, std::string& out,
                bool required = false) {
        if (!obj.contains(key)) {
            if (required) Error(Join(path, key), "missing");
            return;
        }
        const json& v = obj[key];
        if (!v.is_string()) {
            Error(Join(path, key), "must be a text, not " + TypeName(v));
            return;
        }
        out = v.get<std::string>();
    }
    void Ease(const json& obj, const char* key, const std::string& path, int& out) {
        std::string name;
        if (!obj.contains(key)) return;
        String(obj, key, path, name);
        // String has already reported a value of the wrong type, so this return avoids a second
        // message about an unknown easing with an empty name.
        if (!obj[key].is_string()) return;
        const int n = MachineFile::EaseByName(name);
        if (n < 0)
            Error(Join(path, key), "unknown easing '" + name + "'");
        else
            out = n;
    }
    void Events(const json& obj, const char* key, const std::string& path, SceneEvent& out) {
        if (!obj.contains(key)) return;
        const json& v = obj[key];
        const std::string p = Join(path, key);
        if (!Array(v, p)) return;
        for (std::size_t i = 0; i < v.size(); ++i) {
            // Empty names are refused along with values that are not text. Faulty entries are left
            // out while the good ones are still appended in file order.
            if (!v[i].is_string() || v[i].get<std::string>().empty())
                Error(Index(p, i), "must be the name of a scene action");
            else
                out.persistentCalls.push_back(v[i].get<std::string>());
        }
    }

    // Pulls a value into lo..hi and warns only if that changed it. A spinStartDelay of 12 becomes
    // 10 and the warning shows both numbers. It works on the stored value and not on the JSON, so
    // defaults are held to the same range. The caller must ensure that lo is not above hi, which
    // std::clamp requires.
    template <class T>
    void Clamp(T& value, T lo, T hi, const std::string& path) {
        const T was = value;
        value = std::clamp(value, lo, hi);
        if (value != was) {
            std::ostringstream s;
            s << "value " << was << " is out of range; clamped to " << value;
            Warn(path, s.str());
        }
    }

    // Parse moves both lists into its result once reading and logging are done, so the Reader is
    // not to be used for reporting after that.
    std::vector<std::string> errors;
    std::vector<std::string> warnings;

private:
    std::string file_;
};

// Only '/' separates folders here. A path without one is returned whole.
std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsSafeId(const std::string& id) {
    return MachineFile::IsValidMachineId(id);
}

// Fills slotIcons, whose positions are the symbol ids used by the rest of the file. It has to run
// before any function that checks an id.
void ReadIcons(Reader& r, const json& root, MachineDefinition& m) {
    if (!root.contains("slotIcons")) {
        r.Error("slotIcons", "missing");
        return;
    }
    const json& icons = root["slotIcons"];
    if (!r.Array(icons, "slotIcons")) return;
    // An empty list is an error, yet reading goes on. Some later id checks look at whether
    // slotIcons is empty, to avoid reporting a range of "0..-1".
    if (icons.empty()) r.Error("slotIcons", "the machine has no symbols");
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const std::string p = Index("slotIcons", i);
        IconDefinition icon;
        if (r.Object(icons[i], p)) {
            const json& o = icons[i];
            r.Keys(o, p, {"name", "sprite", "blur", "useWildSubstitute"});
            r.String(o, "name", p, icon.name, true);
            r.String(o, "sprite", p, icon.sprite, true);
            r.String(o, "blur", p, icon.blur);
            r.Bool(o, "useWildSubstitute", p, icon.useWildSubstitute);
            // String reports a missing name or one of the wrong type, so this test is limited to a
            // text that is present but empty. That gives one message per fault.
            if (o.contains("name") && o["name"].is_string() && icon.name.empty())
                r.Error(Join(p, "name"), "is empty");
            if (o.contains("sprite") && o["sprite"].is_string() && !MachineFile::IsSafeAssetPath(icon.sprite))
                r.Error(Join(p, "sprite"),
                        "'" + icon.sprite + "' is not a relative path inside the asset folder");
            // blur is optional, and an empty text counts the same as leaving it out. sprite
            // differs: an empty text there fails the path check above.
            if (!icon.blur.empty() && !MachineFile::IsSafeAssetPath(icon.blur))
                r.Error(Join(p, "blur"),
                        "'" + icon.blur + "' is not a relative path inside the asset folder");
        }
        // The icon is added even when its entry was faulty. Dropping it would shift the ids of all
        // later symbols and cause misleading range errors in reels and pay rows.
        m.slotIcons.push_back(std::move(icon));
    }
}

bool ValidId(const MachineDefinition& m, int id) {
    return id >= 0 && id < static_cast<int>(m.slotIcons.size());
}

// Message text shared by the id checks. With 8 symbols and id 9 it gives "symbol id 9 is outside
// slotIcons (0..7)".
std::string OutsideIcons(const MachineDefinition& m, int id) {
    return "symbol id " + std::to_string(id) + " is outside slotIcons (0.." +
           std::to_string(static_cast<int>(m.slotIcons.size()) - 1) + ")";
}

// Needs slotIcons to be filled already, since strip entries are checked against its size. The reel
// count and row counts stored here are in turn the measure for pay rows, paylines, jackpots and
// holds.
void ReadReels(Reader& r, const json& root, MachineDefinition& m) {
    if (!root.contains("reels")) {
        r.Error("reels", "missing");
        return;
    }
    const json& reels = root["reels"];
    if (!r.Array(reels, "reels")) return;
    if (reels.empty()) r.Error("reels", "the machine has no reels");
    // A pay row names at most this many reels; on more, no line could ever pay.
    if (reels.size() > static_cast<std::size_t>(PayLine::maxLength))
        r.Error("reels", "has " + std::to_string(reels.size()) + " reels; a machine has at most " +
                             std::to_string(PayLine::maxLength));
    for (std::size_t i = 0; i < reels.size(); ++i) {
        const std::string p = Index("reels", i);
        ReelDefinition reel;
        if (r.Object(reels[i], p)) {
            const json& o = reels[i];
            r.Keys(o, p,
                   {"symbOrder", "rows", "spinStartDelay", "spinStartRandomize", "addRotateTime",
                    "spinSpeedMultiplier", "randomStartPosition", "simulate", "simPos"});
            const std::string sp = Join(p, "symbOrder");
            if (!o.contains("symbOrder")) {
                r.Error(sp, "missing");
            } else if (r.Array(o["symbOrder"], sp)) {
                const json& strip = o["symbOrder"];
                if (strip.empty()) r.Error(sp, "the strip is empty");
                // A strip over the limit gets one error and its entries are not looked at, so a
                // huge array cannot produce a message for each of them. symbOrder then stays
                // empty.
                const bool tooLong = strip.size() > MachineFile::kMaxStripLength;
                if (tooLong)
                    r.Error(sp, "has " + std::to_string(strip.size()) + " entries, at most " +
                                    std::to_string(MachineFile::kMaxStripLength));
                for (std::size_t k = 0; k < strip.size() && !tooLong; ++k) {
                    if (!strip[k].is_number_integer()) {
                        r.Error(Index(sp, k), "must be a symbol id, not " + TypeName(strip[k]));
                        continue;
                    }
                    const long long id = strip[k].get<long long>();
                    // The range test uses the long long value, before the cast to int. For the
                    // message an id beyond the int range is cut to the nearest int, so the number
                    // shown can differ from the one in the file.
                    if (id < 0 || id >= static_cast<long long>(m.slotIcons.size()))
                        r.Error(
                            Index(sp, k),
                            OutsideIcons(m, static_cast<int>(std::clamp<long long>(id, INT_MIN, INT_MAX))));
                    else
                        reel.symbOrder.push_back(static_cast<int>(id));
                }
                // Strips between the two limits are accepted with a warning: they can be played,
                // but the exhaustive payout analysis does not cover them.
                if (strip.size() > MachineFile::kMaxExhaustiveStrip && !tooLong)
                    r.Warn(sp, "strips longer than " + std::to_string(MachineFile::kMaxExhaustiveStrip) +
                                   " positions are beyond the exhaustive payout analysis");
            }
            r.Int(o, "rows", p, reel.rows);
            // Too many rows is an error, while fewer than one is only clamped to 1 with a warning.
            if (reel.rows > MachineFile::kMaxRows) {
                r.Error(Join(p, "rows"), "is " + std::to_string(reel.rows) + ", at most " +
                                             std::to_string(MachineFile::kMaxRows));
                // Setting the limit here keeps the Clamp below from adding a warning about the
                // same value, and keeps the row count bounded for the later checks that use it.
                reel.rows = MachineFile::kMaxRows;
            }
            r.Clamp(reel.rows, 1, MachineFile::kMaxRows, Join(p, "rows"));
            r.Float(o, "spinStartDelay", p, reel.spinStartDelay);
            r.Clamp(reel.spinStartDelay, 0.0f, 10.0f, Join(p, "spinStartDelay"));
            r.Int(o, "spinStartRandomize", p, reel.spinStartRandomize);
            r.Clamp(reel.spinStartRandomize, 0, 20, Join(p, "spinStartRandomize"));
            r.Float(o, "addRotateTime", p, reel.addRotateTime);
            r.Clamp(reel.addRotateTime, 0.0f, 10.0f, Join(p, "addRotateTime"));
            r.Int(o, "spinSpeedMultiplier", p, reel.spinSpeedMultiplier);
            r.Clamp(reel.spinSpeedMultiplier, 0, 10, Join(p, "spinSpeedMultiplier"));
            r.Bool(o, "randomStartPosition", p, reel.randomStartPosition);
            r.Bool(o, "simulate", p, reel.simulate);
            r.Int(o, "simPos", p, reel.simPos);
            // The last valid position is the strip length less one, so a strip of 20 allows 0..19.
            // An empty strip would make the upper bound -1, below the lower bound of 0, so the
            // clamp is skipped.
            if (!reel.symbOrder.empty())
                r.Clamp(reel.simPos, 0, static_cast<int>(reel.symbOrder.size()) - 1, Join(p, "simPos"));
        }
        // A faulty reel is stored as well, with defaults, so that positions and the reel count
        // still match the file when lines and pay rows are checked.
        m.reels.push_back(std::move(reel));
    }
}

void ReadPayTable(Reader& r, const json& root, MachineDefinition& m) {
    if (!root.contains("payTable")) {
        r.Error("payTable", "missing");
        return;
    }
    const json& table = root["payTable"];
    if (!r.Object(table, "payTable")) return;
    r.Keys(table, "payTable", {"list"});
    if (!table.contains("list")) {
        r.Error("payTable.list", "missing");
        return;
    }
    const json& list = table["list"];
    if (!r.Array(list, "payTable.list")) return;
    if (list.empty()) r.Error("payTable.list", "the paytable has no rows");
    // Zero means the reels were missing or empty, which has been reported already. The comparisons
    // with the reel count below are then skipped.
    const int reels = static_cast<int>(m.reels.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string p = Index("payTable.list", i);
        if (!r.Object(list[i], p)) continue;
        const json& o = list[i];
        r.Keys(o, p, {"line", "pay", "freeSpins", "showEvent", "LineEvent", "payMult", "freeSpinsMult"});
        PayLine row;
        const std::string lp = Join(p, "line");
        if (!o.contains("line")) {
            r.Error(lp, "missing");
        } else if (r.Array(o["line"], lp)) {
            const json& line = o["line"];
            if (static_cast<int>(line.size()) > PayLine::maxLength)
                r.Error(lp, "has " + std::to_string(line.size()) + " entries; a row names at most " +
                                std::to_string(PayLine::maxLength) + " reels");
            std::vector<int> ids;
            bool concrete = false;
            // Stops at maxLength, so an overlong row, already reported above, stores no more ids
            // than a row may have.
            for (std::size_t k = 0; k < line.size() && static_cast<int>(k) < PayLine::maxLength; ++k) {
                if (!line[k].is_number_integer()) {
                    r.Error(Index(lp, k), "must be a symbol id or -1, not " + TypeName(line[k]));
                    ids.push_back(-1);
                    continue;
                }
                const long long id = line[k].get<long long>();
                if (id != -1 && (id < 0 || id >= static_cast<long long>(m.slotIcons.size()))) {
                    r.Error(Index(lp, k),
                            OutsideIcons(m, static_cast<int>(std::clamp<long long>(id, INT_MIN, INT_MAX))));
                    ids.push_back(-1);
                    continue;
                }
                // -1 is allowed past the last reel because it asks for nothing there. On a 3-reel
                // machine a symbol id at k = 3 is reported as reel 4, since messages count reels
                // from one.
                if (id != -1 && reels > 0 && static_cast<int>(k) >= reels)
                    r.Error(Index(lp, k), "names reel " + std::to_string(k + 1) + " but the machine has " +
                                              std::to_string(reels) + " reels");
                // Records that at least one entry is a real symbol. A row made up entirely of -1
                // is legal and gets just the warning further down.
                if (id != -1) concrete = true;
                ids.push_back(static_cast<int>(id));
            }
            // Missing entries would read as "any": an empty row would pay on every line.
            if (reels > 0 && reels <= PayLine::maxLength && static_cast<int>(line.size()) < reels)
                r.Error(lp, "has " + std::to_string(line.size()) + " entries for " + std::to_string(reels) +
                                " reels; give a symbol id or -1 for every reel");
            else if (!concrete)
                r.Warn(lp, "the row names no symbol and wins on every line");
            // RebuildLine is called right after line is replaced, and both must be done before the
            // row is moved into the paytable.
            row.line = std::move(ids);
            row.RebuildLine();
        }
        r.Int(o, "pay", p, row.pay);
        r.Clamp(row.pay, 0, kMaxPay, Join(p, "pay"));
        r.Int(o, "freeSpins", p, row.freeSpins);
        r.Clamp(row.freeSpins, 0, kMaxFreeSpins, Join(p, "freeSpins"));
        r.Bool(o, "showEvent", p, row.showEvent);
        r.Events(o, "LineEvent", p, row.LineEvent);
        r.Int(o, "payMult", p, row.payMult);
        r.Clamp(row.payMult, 0, kMaxMult, Join(p, "payMult"));
        r.Int(o, "freeSpinsMult", p, row.freeSpinsMult);
        r.Clamp(row.freeSpinsMult, 0, kMaxMult, Join(p, "freeSpinsMult"));
        m.payTable.push_back(std::move(row));
    }
}

// The table is optional, so its absence is no fault here. Parse warns later if the scatter is in
// use and no row was stored.
void ReadScatters(Reader& r, const json& root, MachineDefinition& m) {
    if (!root.contains("scatterPayTable")) return;
    const json& list = root["scatterPayTable"];
    if (!r.Array(list, "scatterPayTable")) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string p = Index("scatterPayTable", i);
        if (!r.Object(list[i], p)) continue;
        const json& o = list[i];
        r.Keys(o, p, {"scattersCount", "pay", "freeSpins", "payMult", "freeSpinsMult", "WinEvent"});
        ScatterPay row;
        r.Int(o, "scattersCount", p, row.scattersCount);
        r.Clamp(row.scattersCount, 0, 100, Join(p, "scattersCount"));
        r.Int(o, "pay", p, row.pay);
        r.Clamp(row.pay, 0, kMaxPay, Join(p, "pay"));
        r.Int(o, "freeSpins", p, row.freeSpins);
        r.Clamp(row.freeSpins, 0, kMaxFreeSpins, Join(p, "freeSpins"));
        r.Int(o, "payMult", p, row.payMult);
        // A scatter row multiplies by at least one.
        r.Clamp(row.payMult, 1, kMaxMult, Join(p, "payMult"));
        r.Int(o, "freeSpinsMult", p, row.freeSpinsMult);
        r.Clamp(row.freeSpinsMult, 0, kMaxMult, Join(p, "freeSpinsMult"));
        r.Events(o, "WinEvent", p, row.WinEvent);
        m.scatterPayTable.push_back(std::move(row));
    }
}

// Paylines come from the list in the file or, with createAllPossibleLines, from every combination
// of rows. In the second case m.lines stays empty, and a given list is still checked for faults
// but not kept.
void ReadLines(Reader& r, const json& root, MachineDefinition& m) {
    r.Bool(root, "createAllPossibleLines", "", m.createAllPossibleLines);
    const bool hasLines = root.contains("lines");
    if (!hasLines && !m.createAllPossibleLines) {
        r.Error("lines", "missing: give the paylines or set createAllPossibleLines");
        return;
    }
    if (m.createAllPossibleLines) {
        // One line exists for each choice of one row per reel, so the count is the product of the
        // rows: five reels of 3 rows give 3*3*3*3*3 = 243. The count is checked here without
        // building the lines.
        long long paths = 1;
        for (const ReelDefinition& reel : m.reels) paths *= std::max(reel.rows, 1);
        const std::string most = std::to_string(MachineFile::kMaxLines);
        if (!m.reels.empty() && paths > MachineFile::kMaxLines)
            r.Error("createAllPossibleLines",
                    "the reels' rows give " + std::to_string(paths) + " lines, at most " + most);
    }
    if (!hasLines) return;
    if (m.createAllPossibleLines) r.Warn("lines", "ignored: createAllPossibleLines makes every path a line");
    const json& lines = root["lines"];
    if (!r.Array(lines, "lines")) return;
    if (lines.empty() && !m.createAllPossibleLines) r.Error("lines", "the machine has no paylines");
    if (lines.size() > static_cast<std::size_t>(MachineFile::kMaxLines)) {
        r.Error("lines", "has " + std::to_string(lines.size()) + " paylines, at most " +
                             std::to_string(MachineFile::kMaxLines));
        // Returning here keeps an oversized list from being parsed and reported on entry by entry.
        return;
    }
    std::set<std::vector<int>> seen;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string p = Index("lines", i);
        if (!lines[i].is_string()) {
            r.Error(p, "must be a path text such as \"1;1;1;1;1;\", not " + TypeName(lines[i]));
            continue;
        }
        const std::string text = lines[i].get<std::string>();
        // The game skips entries it cannot read; in a designer's file such an entry is a mistake.
        std::string bad;
        const std::vector<int> idx = LinePaths::ParseRaycastersIndexes(text, &bad);
        if (!bad.empty()) {
            r.Error(p, "path text '" + text + "': '" + bad + "' is not a row number");
            continue;
        }
        // A line needs one row index for each reel. This check must come before the loop below,
        // which uses the same k for idx and m.reels.
        if (idx.size() != m.reels.size()) {
            r.Error(p, "path text '" + text + "' gives " + std::to_string(idx.size()) + " row indexes for " +
                           std::to_string(m.reels.size()) + " reels");
            continue;
        }
        bool fits = true;
        for (std::size_t k = 0; k < idx.size(); ++k) {
            // Row indexes start at zero, so a reel with 3 rows accepts up to 2 and an index of 3
            // is an error. The row counts used are those left by ReadReels after clamping.
            if (idx[k] >= m.reels[k].rows) {
                r.Error(p, "path text '" + text + "': row index " + std::to_string(idx[k]) + " on reel " +
                               std::to_string(k + 1) + " which has " + std::to_string(m.reels[k].rows) +
                               " rows");
                fits = false;
            }
        }
        if (!fits) continue;
        // Comparing the parsed indexes finds repeats even when two texts are written differently.
        // A repeat earns a warning and is still added, so it counts as a line of its own.
        if (!seen.insert(idx).second) r.Warn(p, "path text '" + text + "' repeats an earlier line");
        if (!m.createAllPossibleLines) m.lines.push_back(idx);
    }
}

void ReadControls(Reader& r, const json& root, MachineDefinition& m) {
    if (!root.contains("controls")) return;
    const json& o = root["controls"];
    if (!r.Object(o, "controls")) return;
    r.Keys(o, "controls",
           {"maxLineBet", "defLineBet", "autoPlayFreeSpins", "defAutoSpins", "maxAutoSpins", "manualStop",
            "holdToAutoSpin", "saveData"});
    ControlsDefinition& c = m.controls;
    // Each maximum is read and clamped before its default value, because it is the upper bound for
    // that default. With maxLineBet 20 and defLineBet 50, the default bet becomes 20 with a
    // warning. The same happens when defLineBet is absent and its built-in default is above the
    // given maximum.
    r.Int(o, "maxLineBet", "controls", c.maxLineBet);
    r.Clamp(c.maxLineBet, 1, INT_MAX, "controls.maxLineBet");
    r.Int(o, "defLineBet", "controls", c.defLineBet);
    r.Clamp(c.defLineBet, 1, c.maxLineBet, "controls.defLineBet");
    r.Bool(o, "autoPlayFreeSpins", "controls", c.autoPlayFreeSpins);
    r.Int(o, "maxAutoSpins", "controls", c.maxAutoSpins);
    r.Clamp(c.maxAutoSpins, 1, INT_MAX, "controls.maxAutoSpins");
    r.Int(o, "defAutoSpins", "controls", c.defAutoSpins);
    r.Clamp(c.defAutoSpins, 1, c.maxAutoSpins, "controls.defAutoSpins");
    r.Bool(o, "manualStop", "controls", c.manualStop);
    r.Bool(o, "holdToAutoSpin", "controls", c.holdToAutoSpin);
    r.Bool(o, "saveData", "controls", c.saveData);
}

void ReadJackPots(Reader& r, const json& root, MachineDefinition& m) {
    if (!root.contains("jackPots")) return;
    const json& list = root["jackPots"];
    if (!r.Array(list, "jackPots")) return;
    int cells = 0;
    // Counts the visible cells of all reels, five reels of 3 rows giving 15. A jackpot asking for
    // more symbols than that can't be hit, which is reported below as a warning.
    for (const ReelDefinition& reel : m.reels) cells += std::max(reel.rows, 0);
    std::set<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string p = Index("jackPots", i);
        const json& o = list[i];
        if (!r.Object(o, p)) continue;
        r.Keys(o, p, {"jpName", "jp_symbol_id", "symbolsCount", "startAmount", "incType", "incValue"});
        JackpotRule jp;
        r.String(o, "jpName", p, jp.name, true);
        // String has reported a name that is missing or not a text, so the format and duplicate
        // tests run just for real texts. A name enters the set only if its format is valid.
        if (o.contains("jpName") && o["jpName"].is_string()) {
            if (!IsSafeId(jp.name))
                r.Error(Join(p, "jpName"), "'" + jp.name + "' must be 1 to 64 letters, digits, '_' or '-'");
            else if (!names.insert(jp.name).second)
                r.Error(Join(p, "jpName"), "'" + jp.name + "' names an earlier jackpot too");
        }
        r.Int(o, "jp_symbol_id", p, jp.symbolId);
        // -1 means any symbol and is exempt from the range check. The type test avoids a second
        // message when Int has already refused the value, and the last test avoids an empty range
        // when there are no symbols.
        if (o.contains("jp_symbol_id") && o["jp_symbol_id"].is_number_integer() && jp.symbolId != -1 &&
            !ValidId(m, jp.symbolId) && !m.slotIcons.empty())
            r.Error(Join(p, "jp_symbol_id"), OutsideIcons(m, jp.symbolId) + " (or -1 for any symbol)");
        r.Int(o, "symbolsCount", p, jp.symbolsCount);
        r.Clamp(jp.symbolsCount, 1, INT_MAX, Join(p, "symbolsCount"));
        if (cells > 0 && jp.symbolsCount > cells)
            r.Warn(Join(p, "symbolsCount"), std::to_string(jp.symbolsCount) + " symbols never fit in the " +
                                                std::to_string(cells) + " cells of the window");
        r.Int64(o, "startAmount", p, jp.startAmount);
        // The template type is spelled out because the literal 0 is an int and the amount is 64
        // bits wide, so the compiler could not deduce one common type.
        r.Clamp<std::int64_t>(jp.startAmount, 0, INT64_MAX, Join(p, "startAmount"));
        if (o.contains("incType")) {
            std::string kind;
            r.String(o, "incType", p, kind);
            // An absent incType keeps the default. A text other than the two exact spellings is an
            // error, and capitals matter.
            if (o["incType"].is_string()) {
                if (kind == "Const")
                    jp.incType = JackPotIncType::Const;
                else if (kind == "Percent")
                    jp.incType = JackPotIncType::Percent;
                else
                    r.Error(Join(p, "incType"), "'" + kind + "' must be Const or Percent");
            }
        }
        r.Int64(o, "incValue", p, jp.incValue);
        r.Clamp<std::int64_t>(jp.incValue, 0, INT64_MAX, Join(p, "incValue"));
        m.jackPots.push_back(std::move(jp));
    }
}

void ReadWildFeature(Reader& r, const json& root, MachineDefinition& m) {
    if (!root.contains("wildFeature")) return;
    const json& o = root["wildFeature"];
    if (!r.Object(o, "wildFeature")) return;
    r.Keys(o, "wildFeature", {"expanding"});
    r.Bool(o, "expanding", "wildFeature", m.wildFeature.expanding);
    // Relies on Parse having read useWild before this call. The mere presence of the section is an
    // error without a wild, even if expanding is false.
    if (!m.useWild) r.Error("wildFeature", "the machine has no wild symbol (useWild is not set)");
}

void ReadHold(Reader& r, const json& root, MachineDefinition& m) {
    if (!root.contains("hold")) return;
    const json& o = root["hold"];
    if (!r.Object(o, "hold")) return;
    r.Keys(o, "hold", {"maxHold", "betMultipliers"});
    HoldDefinition& h = m.hold;
    // The presence of the section switches holding on, so an empty object enables it with the
    // default limit and multipliers.
    h.enabled = true;
    r.Int(o, "maxHold", "hold", h.maxHold);
    // With every reel held a spin repeats the last window, a win included, for ever.
    const int reels = static_cast<int>(m.reels.size());
    // At least one reel must stay free, so maxHold is limited to one less than the reel count: 5
    // reels allow 4. With fewer than two reels the upper bound would fall below 1, so an error
    // replaces the clamp.
    if (reels < 2)
        r.Error("hold", "a machine needs at least two reels to hold one");
    else
        r.Clamp(h.maxHold, 1, reels - 1, "hold.maxHold");
    if (!o.contains("betMultipliers")) return;
    const json& list = o["betMultipliers"];
    const std::string p = "hold.betMultipliers";
    if (!r.Array(list, p)) return;
    // The list must match the fixed size of the stored array, because entry i is written to slot i
    // below. A list of another length is refused whole and the defaults stay.
    if (list.size() != h.betMultipliers.size()) {
        r.Error(p, "has " + std::to_string(list.size()) +
                       " entries; give the multipliers for 1, 2, 3 and 4 or more held reels");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_number_integer()) {
            r.Error(Index(p, i), "must be a whole number, not " + TypeName(list[i]));
            continue;
        }
        const long long v = list[i].get<long long>();
        // out refers to the stored multiplier, so the clamp below changes the definition itself.
        // Cutting the value to the int range first keeps huge numbers from wrapping before they
        // are limited.
        int& out = h.betMultipliers[i];
        out = static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
        // Holding must never make the bet smaller.
        r.Clamp(out, 1, HoldDefinition::kMaxMultiplier, Index(p, i));
    }
}

// Reads wild_id or scatter_id. used only decides whether a missing key deserves a warning: an id
// that is present must be in range even if its feature is off. It needs slotIcons to be filled.
void ReadSymbolRef(Reader& r, const json& root, const char* key, bool used, MachineDefinition& m, int& out) {
    if (used && !root.contains(key)) r.Warn(key, "missing; symbol 0 takes the part");
    r.Int(root, key, "", out);
    if (root.contains(key) && root[key].is_number_integer() && !ValidId(m, out) && !m.slotIcons.empty())
        r.Error(key, OutsideIcons(m, out));
}

// A game would play such a machine's free spins for ever, and a session would never end.
void CheckFreeSpinsEnd(Reader& r, const MachineDefinition& m) {
    bool known = false;
    const double perSpin = FreeSpinBound::ExpectedAtLeast(PayoutMachineBuilder::FromDefinition(m), known);
    // The figure is a lower bound, so 1 or more proves the fault, while a smaller one merely fails
    // to prove it. At 1.2 each free spin brings in more than it uses up and the file is refused;
    // at 0.8 it is accepted. When no bound is known nothing is reported.
    if (!known || perSpin < 1) return;
    std::ostringstream s;
    s.precision(4);
    s << "a spin wins at least " << perSpin
      << " free spins on average; at 1 or more the free spins never end";
    r.Error("payTable", s.str());
}

}  // namespace

WildRules MachineDefinition::GetWildRules() const {
    WildRules rules;
    rules.useWild = useWild;
    rules.wild_id = wild_id;
    rules.useWildInFirstPosition = useWildInFirstPosition;
    rules.reelCount = static_cast<int>(reels.size());
    // Adds one flag per symbol in slotIcons order, so substitutable can be indexed by symbol id.
    for (const auto& icon : slotIcons) rules.substitutable.push_back(icon.useWildSubstitute);
    return rules;
}

std::vector<int> MachineDefinition::RowCounts() const {
    // One entry per reel, in reel order.
    std::vector<int> rows;
    for (const auto& r : reels) rows.push_back(r.rows);
    return rows;
}

// Finds the table position of an exact, case-sensitive name. -1 means unknown, which Reader::Ease
// turns into an error.
int MachineFile::EaseByName(const std::string& name) {
    for (int i = 0; i < kEaseCount; ++i)
        if (name == kEaseNames[i]) return i;
    return -1;
}

const char* MachineFile::EaseName(int number) {
    // A number outside the table yields the first name, EaseLinear, so the result is never null.
    return number >= 0 && number < kEaseCount ? kEaseNames[number] : kEaseNames[0];
}

bool MachineFile::IsValidMachineId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    // The characters are compared with plain ASCII ranges, so the result does not depend on the
    // locale. Spaces, dots, slashes and accented letters are refused. Jackpot names go through the
    // same test.
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

// Accepts relative paths of at most 200 characters, split at '/', whose parts use letters, digits,
// '_', '-' and '.'. Backslashes, colons and spaces fail the character test.
bool MachineFile::IsSafeAssetPath(const std::string& path) {
    if (path.empty() || path.size() > 200 || path.front() == '/') return false;
    std::size_t start = 0;
    // The <= lets the loop run once more after a trailing slash. For "a/" the first pass sets
    // start to 2, equal to the size, and the second finds an empty part and refuses the path. For
    // "a" start also becomes 2, but the size is 1 and the loop ends.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        // Empty parts cover doubled and trailing slashes. "." and ".." are refused as whole parts,
        // so a path cannot climb out of the folder, while a name such as "icon.v2.png" passes.
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                            c == '_' || c == '-' || c == '.';
            if (!ok) return false;
        }
        start = end + 1;
    }
    return true;
}

MachineFileResult MachineFile::Parse(const std::string& text, const std::string& fileName) {
    Reader r(fileName);
    MachineFileResult result;
    MachineDefinition m;
    m.file = fileName;

    json root;
    // The raw text is checked before parsing. If a fault is found, the parser is not run and root
    // stays null, so all the reading below is skipped.
    if (const std::string fault = JsonTextCheck::Check(text); !fault.empty()) r.Error("", fault);
    if (r.errors.empty()) {
        try {
            root = json::parse(text);
        } catch (const json::exception& e) {  // bad syntax, and numbers too large for any type
            r.Error("", std::string("not a valid JSON text: ") + e.what());
        }
    }
    if (r.errors.empty() && r.Object(root, "(top level)")) {
        // The full list of top-level keys. A setting read below must be named here too, or files
        // that use it are refused.
        r.Keys(root, "",
               {"machineID",
                "title",
                "slotIcons",
                "reels",
                "payTable",
                "scatterPayTable",
                "useWild",
                "wild_id",
                "useWildInFirstPosition",
                "useScatter",
                "scatter_id",
                "lines",
                "createAllPossibleLines",
                "selectAllLines",
                "mainRotateTime",
                "mainRotateTimeRandomize",
                "inRotTime",
                "inRotAngle",
                "outRotTime",
                "outRotAngle",
                "inRotType",
                "mainRotateType",
                "outRotType",
                "winLineFlashing",
                "winSymbolParticles",
                "debugPredictSymbols",
                "useLineBetMultiplier",
                "useLineBetFreeSpinMultiplier",
                "useLineBetProgressMultiplier",
                "loseSpinLevelProgress",
                "winSpinLevelProgress",
                "controls",
                "jackPots",
                "wildFeature",
                "hold"});
        r.String(root, "machineID", "", m.machineID, true);
        if (root.contains("machineID") && root["machineID"].is_string() && !IsSafeId(m.machineID))
            r.Error("machineID", "'" + m.machineID + "' must be 1 to 64 letters, digits, '_' or '-'");
        // The id serves as the title until a title is read: String leaves the value alone when the
        // key is absent.
        m.title = m.machineID;
        r.String(root, "title", "", m.title);

        // These calls depend on each other's results. ReadReels checks ids against the symbols,
        // and ReadPayTable needs both the symbols and the reel count.
        ReadIcons(r, root, m);
        ReadReels(r, root, m);
        ReadPayTable(r, root, m);
        ReadScatters(r, root, m);

        // useWild is read before wild_id because it decides whether a missing id gets a warning,
        // and ReadWildFeature looks at it again later. useScatter precedes scatter_id for the
        // first of these reasons.
        r.Bool(root, "useWild", "", m.useWild);
        ReadSymbolRef(r, root, "wild_id", m.useWild, m, m.wild_id);
        r.Bool(root, "useWildInFirstPosition", "", m.useWildInFirstPosition);
        r.Bool(root, "useScatter", "", m.useScatter);
        ReadSymbolRef(r, root, "scatter_id", m.useScatter, m, m.scatter_id);
        // The clash matters only when both features are on; otherwise the two ids may be equal,
        // for instance both left at their defaults.
        if (m.useWild && m.useScatter && m.wild_id == m.scatter_id)
            r.Error("scatter_id", "the scatter cannot also be the wild symbol");
        if (m.useScatter && m.scatterPayTable.empty())
            r.Warn("scatterPayTable", "scatters are used but never pay");

        ReadLines(r, root, m);
        r.Bool(root, "selectAllLines", "", m.selectAllLines);

        r.Float(root, "mainRotateTime", "", m.mainRotateTime);
        r.Clamp(m.mainRotateTime, 0.0f, 30.0f, "mainRotateTime");
        r.Int(root, "mainRotateTimeRandomize", "", m.mainRotateTimeRandomize);
        r.Clamp(m.mainRotateTimeRandomize, 0, 20, "mainRotateTimeRandomize");
        r.Float(root, "inRotTime", "", m.inRotTime);
        r.Clamp(m.inRotTime, 0.0f, 1.0f, "inRotTime");
        r.Float(root, "inRotAngle", "", m.inRotAngle);
        r.Clamp(m.inRotAngle, 0.0f, 10.0f, "inRotAngle");
        r.Float(root, "outRotTime", "", m.outRotTime);
        r.Clamp(m.outRotTime, 0.0f, 1.0f, "outRotTime");
        r.Float(root, "outRotAngle", "", m.outRotAngle);
        r.Clamp(m.outRotAngle, 0.0f, 10.0f, "outRotAngle");
        r.Ease(root, "inRotType", "", m.inRotType);
        r.Ease(root, "mainRotateType", "", m.mainRotateType);
        r.Ease(root, "outRotType", "", m.outRotType);

        if (root.contains("winLineFlashing")) {
            std::string name;
            r.String(root, "winLineFlashing", "", name);
            if (root["winLineFlashing"].is_string()) {
                int found = -1;
                // found stays -1 for an unknown name, so the stored setting changes only on an
                // exact match.
                for (int i = 0; i < 3; ++i)
                    if (name == kFlashingNames[i]) found = i;
                if (found < 0)
                    r.Error("winLineFlashing", "'" + name + "' must be All, Sequenced or None");
                else
                    m.winLineFlashing = found;
            }
        }
        r.Bool(root, "winSymbolParticles", "", m.winSymbolParticles);
        r.Bool(root, "debugPredictSymbols", "", m.debugPredictSymbols);
        r.Bool(root, "useLineBetMultiplier", "", m.useLineBetMultiplier);
        r.Bool(root, "useLineBetFreeSpinMultiplier", "", m.useLineBetFreeSpinMultiplier);
        r.Bool(root, "useLineBetProgressMultiplier", "", m.useLineBetProgressMultiplier);
        r.Float(root, "loseSpinLevelProgress", "", m.loseSpinLevelProgress);
        r.Clamp(m.loseSpinLevelProgress, 0.0f, 100.0f, "loseSpinLevelProgress");
        r.Float(root, "winSpinLevelProgress", "", m.winSpinLevelProgress);
        r.Clamp(m.winSpinLevelProgress, 0.0f, 100.0f, "winSpinLevelProgress");
        ReadControls(r, root, m);
        ReadJackPots(r, root, m);
        ReadWildFeature(r, root, m);
        ReadHold(r, root, m);

        const std::string base = BaseName(fileName);
        // Compares the id with the file name less its five-character ".json" ending:
        // "slots/fruit.json" is expected to hold the id "fruit". Names without that ending, or
        // consisting of nothing else, are not compared. A difference is only a warning.
        if (!m.machineID.empty() && base.size() > 5 && base.substr(base.size() - 5) == ".json" &&
            base.substr(0, base.size() - 5) != m.machineID)
            r.Warn("machineID", "'" + m.machineID + "' differs from the file name " + base);
    }

    // This check builds a payout machine from the definition, so it waits until all reading has
    // finished without error. It may add an error itself and therefore stands before the logging
    // and the final decision.
    if (r.errors.empty()) CheckFreeSpinsEnd(r, m);

    // The lists are logged before they are moved into the result, since the Reader's vectors can't
    // be relied on to hold the messages afterwards.
    for (const auto& w : r.warnings) Log::Warning(w);
    for (const auto& e : r.errors) Log::Error(e);
    result.errors = std::move(r.errors);
    result.warnings = std::move(r.warnings);
    // This test looks at the moved list in result. When it holds an error, machine is left unset,
    // so callers must check before using it.
    if (result.errors.empty()) result.machine = std::move(m);
    return result;
}

MachineFileResult MachineFile::Load(const std::string& path) {
    std::string text, error;
    // Reads at most kMaxFileBytes. On failure Parse is not reached, so the result is built and
    // logged here with a single error and no machine.
    if (!RegularFile::Read(path, kMaxFileBytes, text, error)) {
        MachineFileResult r;
        // The two rewordings recognise the reader's messages by their wording, so changing that
        // text there makes the original message come through unaltered. Any other message is
        // passed on as it is.
        if (error.find(" is larger than ") != std::string::npos)
            error = path + ": larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) +
                    " MB; not a machine file";
        else if (error.rfind("cannot read ", 0) == 0)
            error = path + ": cannot be read (" + error + ")";
        r.errors.push_back(error);
        Log::Error(r.errors.back());
        return r;
    }
    // The whole path serves as the file name in messages, and Parse takes the last part of it to
    // compare with machineID.
    return Parse(text, path);
}

}  // namespace Norq
