#!/bin/sh
# loss_test.sh BIN DATA MISSION PLAN [LOG LINE...]: the bot plays PLAN (a way to lose MISSION) from
# the mission's stored index. The level must be lost: the game-over panel shows once, its Retry
# starts the mission again and the restart is in the outbox. Each LOG LINE given must be among
# the game's log lines (how the level was lost: the farmer's shot, a camera's alarm, a bite);
# one that starts with "!" must not be.
set -u
bin=$1; data=$2; mission=$3; plan=$4; shift 4
here=$(dirname "$0")
out=$("$here/run_bot.sh" "$bin" "$data" "$mission" --bot-missions "$mission-$mission" \
      --bot-plan "$here/plans/$plan" --verbose 2>&1)
echo "$out" | grep -E '^(mission|  error)'
result=$(echo "$out" | grep -E "^mission $mission: (won|lost|stuck)" | head -1 |
         sed -E 's/^mission [0-9]+: ([a-z]+).*/\1/')
echo "result: $result (expected: lost)"
[ "$result" = lost ] || { echo "FAIL: $result, expected lost"; exit 1; }
losses=$(echo "$out" | grep -c "^mission $mission: lost")
[ "$losses" -eq 1 ] || { echo "FAIL: game over showed $losses times"; exit 1; }
echo "$out" | grep -q "^mission $mission: tapping Retry" || { echo "FAIL: Retry was not tapped"; exit 1; }
for line in "$@"; do
  case "$line" in
    !*) ! echo "$out" | grep -qxF -- "${line#!}" || { echo "FAIL: the game logged \"${line#!}\""; exit 1; } ;;
    *) echo "$out" | grep -qxF -- "$line" || { echo "FAIL: the game never logged \"$line\""; exit 1; } ;;
  esac
done
"$bin" --print-outbox --data-dir "$data" | grep -q '_ReStart ' || { echo "FAIL: no restart event in the outbox"; exit 1; }
echo "PASS"
