/*
 * Turns the command line into an AppOptions in one pass from left to right. Options that take a
 * value fetch it through two local lambdas, which move the loop index so that the value is not
 * read as an option of its own. The first bad option ends the parse with nullopt and a text in
 * `error`, while the check on a pair of options waits until the loop is over. Options apply in the
 * order given, so a repeated one overwrites the earlier value.
 */
#include "app/app_options.h"

#include <charconv>
#include <string_view>

namespace app {

namespace {
// True only when the whole text is one decimal number: from_chars stops at the first character
// that does not fit, so "12x" leaves p short of the end. Empty text, a leading space, a plus sign
// and a number too large for long long fail as well. `out` may already be written when this
// returns false ("12x" stores 12), so test the result before using it.
bool toInt(std::string_view s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::string usageText() {
    return "usage: barnbreak [--headless] [--data-dir DIR] [--assets DIR] [--seed N]\n"
           "                 [--scenario FILE | --monkey SECONDS]\n"
           "                 [--screen WxH] [--scene N | --scene-file FILE] [--frames N] "
           "[--frame-cap 30|60]\n"
           "                 [--screenshot FILE] [--record-input FILE] [--verbose] [--stats]\n"
           "       barnbreak [--headless] --replay FILE [--data-dir DIR] [--seed N] "
           "[--record-input FILE]\n"
           "       barnbreak --bot [--headless] [--bot-missions A-B] [--bot-plan FILE] [--record "
           "DIR]\n"
           "                 [--bot-start CAPTION] [--data-dir DIR] [--seed N] [--record-input "
           "FILE]\n"
           "       barnbreak --check-scene FILE\n"
           "       barnbreak --print-outbox [--data-dir DIR]\n"
           "       barnbreak --print-prefs [--data-dir DIR]\n";
}

std::optional<AppOptions> parseOptions(int argc, char** argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes whatever comes next, even text that starts with dashes. The view points into argv,
        // and the callers copy it into the options.
        auto next = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        // Both bounds are inclusive. On false, `error` is already set, here or in next(), so
        // callers just return nullopt.
        auto number = [&](long long low, long long high, long long& out) {
            auto v = next();
            if (!v) return false;
            if (!toInt(*v, out) || out < low || out > high) {
                error = std::string(arg) + ": bad number \"" + std::string(*v) + "\"";
                return false;
            }
            return true;
        };
        long long n = 0;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--print-outbox") {
            o.printOutbox = true;
        } else if (arg == "--print-prefs") {
            o.printPrefs = true;
        } else if (arg == "--record-input") {
            auto v = next();
            if (!v) return std::nullopt;
            o.recordInput = std::string(*v);
        } else if (arg == "--replay") {
            auto v = next();
            if (!v) return std::nullopt;
            o.replay = std::string(*v);
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--stats") {
            o.stats = true;
        } else if (arg == "--data-dir") {
            auto v = next();
            if (!v) return std::nullopt;
            o.dataDir = std::string(*v);
        } else if (arg == "--assets") {
            auto v = next();
            if (!v) return std::nullopt;
            o.assetsDir = std::string(*v);
            // With an error_code, is_directory returns false instead of throwing, so a folder that
            // cannot be examined ends in the same message as a missing one.
            std::error_code ec;
            if (!std::filesystem::is_directory(o.assetsDir, ec)) {
                error = "--assets: no folder " + o.assetsDir.string();
                return std::nullopt;
            }
        } else if (arg == "--monkey") {
            // Whole seconds from 1 to 86400, which is one day.
            if (!number(1, 24LL * 3600, n)) return std::nullopt;
            o.monkeySeconds = static_cast<double>(n);
            o.headless = true;
        } else if (arg == "--seed") {
            if (!number(0, 0x7fffffffffffffffLL, n)) return std::nullopt;
            o.seed = static_cast<std::uint64_t>(n);
            // Tells an explicit "--seed 1" from the default seed, which is also 1.
            o.seedGiven = true;
        } else if (arg == "--scenario") {
            auto v = next();
            if (!v) return std::nullopt;
            o.scenario = std::string(*v);
            // Nothing sets headless back to false, so it does not matter where --headless stands
            // or whether it is given.
            o.headless = true;
        } else if (arg == "--check-scene") {
            auto v = next();
            if (!v) return std::nullopt;
            o.checkScene = std::string(*v);
        } else if (arg == "--screenshot") {
            auto v = next();
            if (!v) return std::nullopt;
            o.screenshot = std::string(*v);
        } else if (arg == "--frames") {
            if (!number(0, 100000000, n)) return std::nullopt;
            o.frames = static_cast<int>(n);
        } else if (arg == "--frame-cap") {
            // The range alone would let 45 through, hence the second test. The message below
            // replaces the one number() has set.
            if (!number(30, 60, n) || (n != 30 && n != 60)) {
                error = "--frame-cap is 30 or 60";
                return std::nullopt;
            }
            o.frameCap = static_cast<int>(n);
        } else if (arg == "--scene-file") {
            auto v = next();
            if (!v) return std::nullopt;
            o.sceneFile = std::string(*v);
        } else if (arg == "--scene") {
            if (!number(0, 1000, n)) return std::nullopt;
            o.scene = static_cast<int>(n);
        } else if (arg == "--screen") {
            auto v = next();
            if (!v) return std::nullopt;
            const size_t x = v->find('x');
            long long w = 0;
            long long h = 0;
            // The npos test must come first, because npos + 1 wraps round to 0. For "1920x1080" x
            // is 4 and the halves are "1920" and "1080"; "1920x" leaves an empty second half,
            // which toInt refuses.
            if (x == std::string_view::npos || !toInt(v->substr(0, x), w) ||
                !toInt(v->substr(x + 1), h) || w < 16 || h < 16 || w > 16384 || h > 16384) {
                error = "--screen takes WxH, e.g. 1920x1080";
                return std::nullopt;
            }
            o.screenWidth = static_cast<int>(w);
            o.screenHeight = static_cast<int>(h);
        } else if (arg == "--bot") {
            o.bot = true;
        } else if (arg == "--bot-missions") {
            auto v = next();
            if (!v) return std::nullopt;
            // "A-B", or "A" for one mission.
            const size_t dash = v->find('-');
            // For "3" there is no dash, so both ends read the whole text and a = b = 3. For "2-5"
            // the dash is at 1 and gives 2 and 5. "-1" has an empty first half and is refused.
            const std::string_view last = dash == std::string_view::npos ? *v : v->substr(dash + 1);
            long long a = 0;
            long long b = 0;
            if (!toInt(v->substr(0, dash), a) || !toInt(last, b) || a < 0 || b < a || b > 10) {
                error = "--bot-missions takes A-B with 0 <= A <= B <= 10, e.g. 0-10";
                return std::nullopt;
            }
            o.botFirst = static_cast<int>(a);
            o.botLast = static_cast<int>(b);
        } else if (arg == "--bot-plan") {
            auto v = next();
            if (!v) return std::nullopt;
            o.botPlan = std::string(*v);
        } else if (arg == "--bot-start") {
            auto v = next();
            if (!v) return std::nullopt;
            o.botStart = std::string(*v);
        } else if (arg == "--record") {
            auto v = next();
            if (!v) return std::nullopt;
            o.botRecord = std::string(*v);
        } else if (arg == "--help" || arg == "-h") {
            // Help leaves by the same way as a bad option; this exact text is what tells the two
            // apart.
            error = "help";
            return std::nullopt;
        } else {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
    }
    // Checked after the loop because the two options may come in either order.
    if (o.replay && o.scenario) {
        error = "--replay and --scenario do not go together: a replay is its own run";
        return std::nullopt;
    }
    return o;
}

}  // namespace app
