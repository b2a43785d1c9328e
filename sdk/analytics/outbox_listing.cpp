/*
 * Locates the analytics outbox in a data folder and prints its events in sequence order, one per
 * line, with errors and log messages kept on a separate stream.
 */
#include "sdk/analytics/outbox_listing.h"

#include <exception>
#include <ostream>

#include "engine/core/log.h"
#include "sdk/analytics/outbox.h"

namespace sdk::analytics {

std::filesystem::path outboxFile(const std::filesystem::path& dataDir) {
    return dataDir / "analytics.db";
}

int listOutbox(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
    const auto file = outboxFile(dataDir);
    // Checked first because opening an outbox creates a missing file, and a listing should not
    // leave one behind.
    if (!std::filesystem::exists(file)) {
        err << "no analytics outbox at " << file.string() << '\n';
        return 1;
    }
    engine::ConsoleLog log;
    log.addSink([&err](const engine::LogLine& line) { err << line.text << '\n'; });
    try {
        Outbox outbox(file, log);
        // Sequence numbers start at 1, so asking for those after 0 returns every event.
        for (const RecordedEvent& e : outbox.since(0)) {
            out << e.sequence << ' ' << e.timeMillis << ' ' << e.name << ' '
                << encodeParameters(e.parameters) << '\n';
        }
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace sdk::analytics
