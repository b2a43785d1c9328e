#!/bin/sh
# mission_test.sh BIN DATA MISSION EXPECTED [BOT OPTIONS...]: plays one mission with the bot
# from its stored index and compares the result word of its summary line ("won", "lost",
# "stuck") with what the farm is known to give today (missions.txt). A mission that does
# better than expected fails too, so the list is brought up to date as the farm gets fixed.
set -u
bin=$1; data=$2; mission=$3; expected=$4; shift 4
here=$(dirname "$0")
out=$("$here/run_bot.sh" "$bin" "$data" "$mission" --bot-missions "$mission-$mission" "$@" 2>&1); status=$?
echo "$out"
summary=$(echo "$out" | grep -E "^mission ($mission|\?): (won|lost|stuck|not asked)" | tail -1)
result=$(echo "$summary" | sed -E 's/^mission [^:]*: ([a-z]+).*/\1/')
echo "result: $result (expected: $expected)"
[ "$result" = "$expected" ] || { echo "FAIL: mission $mission: $result, the list says $expected"; exit 1; }
if [ "$expected" = won ] && [ $status -ne 0 ]; then
  echo "FAIL: won, but the bot exited $status (an error line the plan does not name?)"; exit 1
fi
echo "PASS"
