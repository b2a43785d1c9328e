/*
 * Builds the four commands that check console lines and analytics events recorded since the
 * runner's last mark. Each factory serves a positive and a negative command with one search, told
 * apart by the wanted flag that the handler keeps by value. addRecordCommands puts them on a
 * runner, where a name that is already registered is replaced.
 */
#include <algorithm>
#include <string>

#include "app/scenario/builtin_commands.h"
#include "app/scenario/scenario_runner.h"
#include "engine/core/engine.h"
#include "sdk/analytics/analytics.h"

namespace app {

namespace {

// expect-log (wanted) or expect-no-log: a console line with the exact text since the mark.
ScenarioRunner::Command logCommand(bool wanted) {
    return [wanted](CommandContext& c) {
        if (c.args.size() != 1)
            return c.usage(wanted ? "expect-log \"TEXT\"" : "expect-no-log \"TEXT\"");
        const auto lines = c.runner.logSinceMark();
        const bool seen = std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& l) {
            return l.text == c.args[0].text;
        });
        // Passes when the line was found for expect-log or not found for expect-no-log. Past this
        // point, seen means an unwanted line; otherwise the wanted one is missing and the lines
        // since the mark are listed to help.
        if (seen == wanted) return;
        if (seen) return c.fail("the line was written");
        std::string recent = "no such line; since the mark:";
        for (const auto& l : lines) recent += "\n      " + l.text;
        c.fail(recent);
    };
}

// expect-event (wanted) or expect-no-event: an analytics event recorded in the outbox since
// the mark.
ScenarioRunner::Command eventCommand(bool wanted) {
    return [wanted](CommandContext& c) {
        if (c.args.size() != 1)
            return c.usage(wanted ? "expect-event NAME" : "expect-no-event NAME");
        const auto* analytics = c.engine.findService<sdk::analytics::Analytics>();
        // Without the service both forms fail, so expect-no-event cannot pass merely because
        // nothing was recording.
        if (!analytics) return c.fail("no analytics service");
        const auto events = analytics->eventsSince(c.runner.eventMark());
        const bool seen = std::any_of(events.begin(), events.end(),
                                      [&](const auto& e) { return e.name == c.args[0].text; });
        if (seen == wanted) return;
        if (seen) return c.fail("the event was sent");
        std::string sent = "no such event; since the mark:";
        for (const auto& e : events) sent += " " + e.name;
        c.fail(sent);
    };
}

}  // namespace

void addRecordCommands(ScenarioRunner& runner) {
    runner.addCommand("expect-log", logCommand(true));
    runner.addCommand("expect-no-log", logCommand(false));
    runner.addCommand("expect-event", eventCommand(true));
    runner.addCommand("expect-no-event", eventCommand(false));
}

}  // namespace app
