#!/bin/sh
# mission_test.sh BIN DATA MISSION EXPECTED [BOT OPTIONS...]: plays one mission with the bot
# from its stored index and compares the result word of its summary line ("won", "lost",
# "stuck") with what the farm is known to give today (missions.txt). A mission that does
# better than expected fails too, so the list is brought up to date as the farm gets fixed.
# A won mission must also have moved the stored mission on by exactly one (the last mission, 10,
# has none after it: the stored mission stays 10) and left its analytics events (events.txt) in
# the outbox in order, its end event once.
set -u
bin=$1; data=$2; mission=$3; expected=$4; shift 4
here=$(dirname "$0")
out=$("$here/run_bot.sh" "$bin" "$data" "$mission" --bot-missions "$mission-$mission" "$@" 2>&1); status=$?
echo "$out"
summary=$(echo "$out" | grep -E "^mission ($mission|\?): (won|lost|stuck|not asked)" | tail -1)
result=$(echo "$summary" | sed -E 's/^mission [^:]*: ([a-z]+).*/\1/')
echo "result: $result (expected: $expected)"
[ "$result" = "$expected" ] || { echo "FAIL: mission $mission: $result, the list says $expected"; exit 1; }
[ "$expected" = won ] || { echo "PASS"; exit 0; }
[ $status -eq 0 ] || { echo "FAIL: won, but the bot exited $status (an error line the plan does not name?)"; exit 1; }

stored=$((mission + 1)); [ "$mission" -lt 10 ] || stored=10
printf 'expect-pref currentMission %s\n' $stored > "$data.after.scn"
"$bin" --headless --data-dir "$data" --scenario "$data.after.scn" > /dev/null ||
  { echo "FAIL: the stored mission is not $stored"; exit 1; }
wanted=$(grep -E "^$mission " "$here/events.txt" | cut -d' ' -f2-)
[ -n "$wanted" ] || { echo "FAIL: events.txt has no line for mission $mission"; exit 1; }
events=$("$bin" --print-outbox --data-dir "$data" | awk '{print $3}')
echo "outbox:" $events
# The wanted events in turn, each after the one before it; the first one not found that way.
missing=$(echo "$events" | awk -v want="$wanted" '
  BEGIN { n = split(want, w, " "); i = 1 }
  i <= n && $0 == w[i] { i++ }
  END { if (i <= n) print w[i] }')
[ -z "$missing" ] || { echo "FAIL: no $missing in order; expected: $wanted"; exit 1; }
last=$(echo "$wanted" | awk '{print $NF}')
ends=$(echo "$events" | grep -cx "$last")
[ "$ends" -eq 1 ] || { echo "FAIL: $last is in the outbox $ends times"; exit 1; }
echo "PASS"
