// The persisted store and the analytics outbox opened on any bytes: a file that is not theirs is
// moved aside, never changed, and whatever they then report as written is there when they open
// the folder again.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/persist/int_store.h"
#include "fuzz/scratch_dir.h"
#include "sdk/analytics/outbox.h"

namespace {

// A broken promise is a finding: libFuzzer keeps the input that led here.
void require(bool holds) {
    if (!holds) std::abort();
}

void writeFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void checkStore(const std::filesystem::path& file, engine::ConsoleLog& log) {
    engine::LogCapture capture(log);
    {
        engine::IntStore store(file, log);
        (void)store.get("Level");
        store.set("fuzz", 12345);
        require(store.get("fuzz") == 12345);
    }
    if (capture.countLevel(engine::LogLevel::Error) != 0) return;  // kept in memory, as it said
    engine::IntStore again(file, log);
    require(again.get("fuzz") == 12345);
}

void checkOutbox(const std::filesystem::path& file, engine::ConsoleLog& log) {
    engine::LogCapture capture(log);
    std::int64_t sequence = 0;
    {
        sdk::analytics::Outbox outbox(file, log);
        try {
            (void)outbox.since(0);
            sequence = outbox.append(1, "fuzz", {{"value", std::string("true")}});
        } catch (const std::exception&) {
            return;  // a write the file refused is reported to the caller, which logs it
        }
        if (outbox.inMemoryOnly()) return;
    }
    if (capture.countLevel(engine::LogLevel::Error) != 0) return;
    sdk::analytics::Outbox again(file, log);
    const auto events = again.since(sequence - 1);
    require(!events.empty() && events.front().name == "fuzz");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzing::ScratchDir scratch("store-file");
    const std::filesystem::path& dir = scratch.path();
    engine::ConsoleLog log;
    writeFile(dir / "prefs.sqlite", data, size);
    checkStore(dir / "prefs.sqlite", log);
    writeFile(dir / "analytics.db", data, size);
    checkOutbox(dir / "analytics.db", log);
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        std::filesystem::remove(entry.path());
    return 0;
}
