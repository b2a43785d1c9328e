#!/bin/sh
# whole_game_test.sh BIN DATA LIST FIRST: missions FIRST to 10 in one run of the bot, from a
# fresh data folder (FIRST 0: a new player taps New game; otherwise a returning player whose
# stored mission is FIRST taps Play). The run must get exactly as far as LIST (missions.txt)
# says the farm goes today: through every mission from FIRST on that it calls won, stopping at
# the first it does not. The analytics outbox must hold each mission's start and end events in
# order (the stopping mission only its start); a run through mission 10 must end at the menu
# with the stored mission still 10 and no error line that the plans do not name.
set -u
bin=$1; data=$2; list=$3; first=$4
here=$(dirname "$0")
stop=$(awk -v first="$first" '/^[0-9]+ / && $1 >= first && $2 != "won" { print $1; exit }' "$list")

if [ "$first" -eq 0 ]; then start="New game"; else start="Play"; fi
out=$("$here/run_bot.sh" "$bin" "$data" "$first" --bot-start "$start" --bot-missions "$first-10" 2>&1)
status=$?
echo "$out" | grep -v '^bot: "Advertisement"'

stems="Fence DogKilling HorseRun Tent DestroyTractor Friend_Jail WellDestory BedDestory CropBurnging FriendHang StorageBurn"
expected=""
m=0
for stem in $stems; do
  if [ "$m" -ge "$first" ]; then
    expected="$expected Level_$((m + 1))_${stem}_Start"
    [ -n "$stop" ] && [ "$m" -eq "$stop" ] && break
    expected="$expected Level_$((m + 1))_${stem}_End"
  fi
  m=$((m + 1))
done
events=$("$bin" --print-outbox --data-dir "$data" | awk '{print $3}' | grep -E '^Level_[0-9]+_.*_(Start|End)$' | tr '\n' ' ')
echo "outbox:  $events"
echo "expected:$expected"
[ " $events" = "$expected " ] || { echo "FAIL: the start and end events are not the expected ones, in order"; exit 1; }

if [ -n "$stop" ]; then
  echo "$out" | grep -q "^mission $stop: stuck" || { echo "FAIL: the run should stop at mission $stop, as $list says"; exit 1; }
  echo "PASS (as far as mission $stop, where the list says the farm stops today)"
  exit 0
fi
[ $status -eq 0 ] || { echo "FAIL: the bot exited $status (a mission not won, or an error line no plan names)"; exit 1; }
echo "$out" | grep -q '^mission 10: won' || { echo "FAIL: mission 10 not won"; exit 1; }
printf 'expect-pref currentMission 10\n' > "$data.after.scn"
"$bin" --headless --data-dir "$data" --scenario "$data.after.scn" || { echo "FAIL: the stored mission is not 10 after the ending"; exit 1; }
echo "PASS"
