#!/usr/bin/env bash
# Plays one headless scenario through the game program, as a player's taps would, and checks that it ran
# cleanly and wrote every screenshot it asked for.
#   run_scenario.sh GAME SCRIPT OUTDIR
# SCRIPT's first lines may hold "# frames: N" (default 1200). A scenario NAME.script may have follow-up runs
# NAME.2.script, NAME.3.script ... that play on the same data folder (a restart of the game); a NAME.N.sql
# beside a run's script is applied to the saved record first.
# A folder NAME.data/ beside the script is copied into the data folder first (a save to start from);
# "# exit: N" is the exit code a run must end with (default 0); a NAME.N.sql beside a run's script is applied
# to the saved record first.
set -u
game=$1 script=$2 out=$3
rm -rf "$out" && mkdir -p "$out/data"
base=${script%.script}
[ -d "$base.data" ] && cp -a "$base.data/." "$out/data/"
runs=("$script")
for n in 2 3 4 5; do [ -f "$base.$n.script" ] && runs+=("$base.$n.script"); done
status=0
for s in "${runs[@]}"; do
    # NAME.N.sql, when present, shapes the saved record before run N (a player who owns what the run needs).
    sql=${s%.script}.sql
    if [ -f "$sql" ]; then
        sqlite3 "$out/data/save.db" <"$sql" || { echo "FAIL: $(basename "$sql") did not apply"; status=1; }
    fi
    frames=$(sed -n 's/^# *frames: *\([0-9][0-9]*\).*/\1/p' "$s" | head -n 1)
    expected=$(sed -n 's/^# *exit: *\([0-9][0-9]*\).*/\1/p' "$s" | head -n 1)
    (cd "$out" && "$game" --headless --seed 1 --data-dir "$out/data" --script "$s" --frames "${frames:-1200}") \
        >"$out/$(basename "$s").log" 2>&1
    rc=$?
    if [ $rc -ne "${expected:-0}" ]; then
        echo "FAIL: $(basename "$s") exited with $rc, not ${expected:-0}"; tail -n 30 "$out/$(basename "$s").log"; status=1
    fi
    while read -r shot; do
        [ -s "$out/$shot" ] || { echo "FAIL: $(basename "$s") wrote no screenshot $shot"; status=1; }
    done < <(sed -n 's/^ *screenshot \+\([^ ]*\).*/\1/p' "$s")
done
[ $status -eq 0 ] && echo "scenario $(basename "$base") played; screenshots in $out"
exit $status
