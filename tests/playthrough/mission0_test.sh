#!/bin/sh
# mission0_test.sh BIN DATA: a new player's first mission, played by the bot from the menu's
# Play on a fresh data folder. It must be won, the stored mission must move to 1 (and only to
# 1), and the mission's analytics events must be in the outbox in the order they happened.
set -u
bin=$1; data=$2
here=$(dirname "$0")
out=$("$here/run_bot.sh" "$bin" "$data" 0 --bot-missions 0-0 2>&1); status=$?
echo "$out"
[ $status -eq 0 ] || { echo "FAIL: the bot exited $status"; exit 1; }
echo "$out" | grep -q '^mission 0: won' || { echo "FAIL: mission 0 not won"; exit 1; }

printf 'expect-pref currentMission 1\n' > "$data.after.scn"
"$bin" --headless --data-dir "$data" --scenario "$data.after.scn" || { echo "FAIL: stored mission is not 1"; exit 1; }

events=$("$bin" --print-outbox --data-dir "$data" | awk '{print $3}' | tr '\n' ' ')
echo "outbox: $events"
expected="Level_1_Fence_Start T_Camera_Movement_Complete T_JoyStick_Movement_Complete Level_1_Fence_Hit_Target_Complete T_Fence_1_Destroyed Level_1_Fence_End "
case "$events" in
  *"$expected"*) ;;
  *) echo "FAIL: expected the events in this order: $expected"; exit 1 ;;
esac
ends=$(echo "$events" | tr ' ' '\n' | grep -c '^Level_1_Fence_End$')
[ "$ends" -eq 1 ] || { echo "FAIL: the level ended $ends times"; exit 1; }
echo "PASS"
