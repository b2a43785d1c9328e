#!/bin/sh
# loss_test.sh BIN DATA EXPECTED: a player who stands still at the well. The farmer must reach
# and shoot the pig: the game-over panel shows once, its Retry starts the mission again and the
# restart is in the outbox. EXPECTED is what the farm gives today: "lost" once it can be lost,
# "stuck" while the farmer never comes (the test then fails as soon as the farm does better).
set -u
bin=$1; data=$2; expected=$3
here=$(dirname "$0")
out=$("$here/run_bot.sh" "$bin" "$data" 6 --bot-missions 6-6 --bot-plan "$here/plans/stand_still_at_the_well.json" 2>&1)
echo "$out"
result=$(echo "$out" | grep -E '^mission 6: (won|lost|stuck)' | sed -E 's/^mission 6: ([a-z]+).*/\1/')
echo "result: $result (expected: $expected)"
[ "$result" = "$expected" ] || { echo "FAIL: $result, expected $expected"; exit 1; }
[ "$expected" = lost ] || { echo "PASS (a known fault: the level cannot be lost yet)"; exit 0; }
losses=$(echo "$out" | grep -c '^mission 6: lost')
[ "$losses" -eq 1 ] || { echo "FAIL: game over showed $losses times"; exit 1; }
echo "$out" | grep -q '^mission 6: tapping Retry' || { echo "FAIL: Retry was not tapped"; exit 1; }
"$bin" --print-outbox --data-dir "$data" | grep -q '_ReStart ' || { echo "FAIL: no restart event in the outbox"; exit 1; }
echo "PASS"
