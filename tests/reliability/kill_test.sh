#!/bin/sh
# The game killed (SIGKILL) at random moments while it writes: each round answers the consent
# form (a settings file), then writes progress keys, settings keys and analytics events, and
# prints an acknowledgement after each step's writes have returned. After every kill the data
# folder must hold every acknowledged write, and the store, the outbox and the consent file
# must open without a warning.
#   kill_test.sh GAME ROUNDS [SEED]
set -u
game="$1"; rounds="$2"; seed="${3:-1}"
here="$(cd "$(dirname "$0")" && pwd)"
scenes="$here/../scenes"
work="$(mktemp -d "${TMPDIR:-/tmp}/bb-kill-XXXXXX")"
trap 'rm -rf "$work"' EXIT
data="$work/data"
mkdir -p "$data"
fail() { echo "kill test, round $round: $*"; exit 1; }

# A small deterministic generator for the kill moments (POSIX sh has no seeded $RANDOM).
state=$seed
next_random() { state=$(( (state * 1103515245 + 12345) % 2147483648 )); }

steps=4000
acked_total=0
events_before=0
consent_acked=0
round=1
while [ "$round" -le "$rounds" ]; do
  scn="$work/round.scn"
  {
    echo "load-file $scenes/ads.json"
    echo "run 1"
    echo "press ConsentDialogView/Panel/AcceptButton"
    echo "run 1"
    echo "prefs get consent_ack"
    echo "load-file $scenes/analytics.json"
    echo "frames 1"
    awk -v r="$round" -v n="$steps" 'BEGIN {
      for (i = 1; i <= n; i++) {
        printf "prefs set r%d_progress_%d %d\n", r, i, i
        printf "prefs set r%d_setting %d\n", r, i
        print "call FireBaseHandle FireBaseHandle.StartLevelEvent 3"
        printf "prefs get r%d_ack_%d\n", r, i
      }
    }'
  } > "$scn"
  out="$work/round.out"
  "$game" --headless --data-dir "$data" --seed "$round" --scenario "$scn" > "$out" 2>&1 &
  pid=$!
  # Anywhere from start-up to a few hundred writes in.
  next_random
  sleep "0.$(printf '%03d' $(( state % 400 + 20 )))"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  # The form is only there until it has been answered once; nothing else may fail.
  if grep "FAILED" "$out" | grep -v "^round.scn:3: FAILED: press ConsentDialogView" | grep -q .; then
    grep -A1 "FAILED" "$out" | head -6; fail "the writing scenario failed"
  fi
  grep -q "prefs consent_ack = " "$out" && consent_acked=1
  acked=$(grep -c "^prefs r${round}_ack_" "$out")

  # Every acknowledged step's keys, with the values written, and files that open cleanly.
  check="$work/check.scn"
  awk -v r="$round" -v n="$acked" 'BEGIN {
    for (i = 1; i <= n; i++) printf "expect-pref r%d_progress_%d %d\n", r, i, i
    printf "prefs get r%d_setting\n", r
  }' > "$check"
  "$game" --headless --verbose --data-dir "$data" --scenario "$check" > "$work/check.out" 2>&1 ||
    { cat "$work/check.out" | head -20; fail "acknowledged keys are missing"; }
  if grep -qiE "damaged|kept in memory|could not" "$work/check.out"; then
    grep -iE "damaged|kept in memory|could not" "$work/check.out"; fail "a file did not open cleanly"
  fi
  # The setting holds the last acknowledged step's value, or the next one's if that got written.
  setting=$(sed -n "s/^prefs r${round}_setting = //p" "$work/check.out")
  [ "$acked" -eq 0 ] || { [ "$setting" -ge "$acked" ] && [ "$setting" -le $((acked + 1)) ]; } ||
    fail "setting is $setting after $acked acknowledged steps"
  "$game" --print-outbox --data-dir "$data" > "$work/outbox.txt" 2> "$work/outbox.err" ||
    { cat "$work/outbox.err"; fail "the outbox does not open"; }
  [ -s "$work/outbox.err" ] && { cat "$work/outbox.err"; fail "the outbox opened with a warning"; }
  events=$(grep -c " Level_4_Tent_Start " "$work/outbox.txt")
  # Each acknowledged step sent one event; the step cut short by the kill may have sent one too.
  new=$((events - events_before))
  [ "$new" -ge "$acked" ] && [ "$new" -le $((acked + 1)) ] ||
    fail "$acked steps acknowledged but $new events recorded"
  events_before=$events
  if [ "$consent_acked" -eq 1 ]; then
    grep -qx "accepted" "$data/ads_consent" || fail "the acknowledged consent answer is gone"
  fi
  acked_total=$((acked_total + acked))
  round=$((round + 1))
done
echo "kill test: $rounds kills, $acked_total acknowledged steps ($((acked_total * 3)) store and" \
     "outbox writes), all there; $events_before events in the outbox"
