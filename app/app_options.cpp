#include "app/app_options.h"

#include <charconv>
#include <string_view>

namespace app {

namespace {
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
           "                 [--screenshot FILE] [--verbose]\n"
           "       barnbreak --check-scene FILE\n"
           "       barnbreak --print-outbox [--data-dir DIR]\n";
}

std::optional<AppOptions> parseOptions(int argc, char** argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto next = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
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
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--data-dir") {
            auto v = next();
            if (!v) return std::nullopt;
            o.dataDir = std::string(*v);
        } else if (arg == "--assets") {
            auto v = next();
            if (!v) return std::nullopt;
            o.assetsDir = std::string(*v);
            std::error_code ec;
            if (!std::filesystem::is_directory(o.assetsDir, ec)) {
                error = "--assets: no folder " + o.assetsDir.string();
                return std::nullopt;
            }
        } else if (arg == "--monkey") {
            if (!number(1, 24LL * 3600, n)) return std::nullopt;
            o.monkeySeconds = static_cast<double>(n);
            o.headless = true;
        } else if (arg == "--seed") {
            if (!number(0, 0x7fffffffffffffffLL, n)) return std::nullopt;
            o.seed = static_cast<std::uint64_t>(n);
        } else if (arg == "--scenario") {
            auto v = next();
            if (!v) return std::nullopt;
            o.scenario = std::string(*v);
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
            if (x == std::string_view::npos || !toInt(v->substr(0, x), w) ||
                !toInt(v->substr(x + 1), h) || w < 16 || h < 16 || w > 16384 || h > 16384) {
                error = "--screen takes WxH, e.g. 1920x1080";
                return std::nullopt;
            }
            o.screenWidth = static_cast<int>(w);
            o.screenHeight = static_cast<int>(h);
        } else if (arg == "--help" || arg == "-h") {
            error = "help";
            return std::nullopt;
        } else {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
