#!/usr/bin/env bash
# Plays one headless scenario through the game program, as a player's taps would, and checks what its
# runs must leave behind.
#   run_scenario.sh GAME SCRIPT OUTDIR
# A scenario NAME.script may have follow-up runs NAME.2.script, NAME.3.script ... that play on the same data
# folder (a restart of the game). A folder NAME.data/ beside the script is copied into the data folder first
# (a save to start from); a NAME.N.sql beside a run's script is applied to the saved record before that run.
# Each run's script may say, in comment lines, what must hold after it:
#   # frames: N             the run lasts N frames (default 1200)
#   # exit: N               the exit code it must end with (default 0)
#   # expect: KEY OP VALUE  the saved record's KEY compares OP (= != < <= > >=) with VALUE; numbers and
#                           big-number texts compare as numbers, anything else as text
#   # log: TEXT             some line of the run's log holds TEXT
#   # nolog: TEXT           no line of the run's log holds TEXT
#   # allow: TEXT           an "[Error]" or "[Dangerous]" line holding TEXT is expected; any other such
#                           line fails the run, and a scripted line that could not play always does
# Every screenshot a run asks for must be written. Each run's log and its record (RUN.log, RUN.save.db) are kept
# in OUTDIR beside the screenshots.
set -u
shopt -s extglob
game=$1 script=$2 out=$3
rm -rf "$out" && mkdir -p "$out/data"
base=${script%.script}
[ -d "$base.data" ] && cp -a "$base.data/." "$out/data/"
runs=("$script")
for n in 2 3 4 5 6 7 8 9; do [ -f "$base.$n.script" ] && runs+=("$base.$n.script"); done
status=0
run=""

fail() {
    echo "FAIL: $run: $*"
    status=1
}

# The values of one "# WORD: ..." directive of a script, one a line.
directive() { sed -n "s/^[[:space:]]*#[[:space:]]*$1:[[:space:]]*\(.*[^[:space:]]\)[[:space:]]*$/\1/p" "$2"; }

is_int() { [[ $1 =~ ^[+-]?[0-9]+$ ]]; }
is_num() { [[ $1 =~ ^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$ ]]; }

# Compares two whole-number texts of any length: prints -1, 0 or 1.
cmp_int() {
    local a=$1 b=$2 sa=1 sb=1
    [[ $a == -* ]] && sa=-1
    [[ $b == -* ]] && sb=-1
    a=${a#[+-]} b=${b#[+-]}
    a=${a##+(0)} b=${b##+(0)}
    [ -z "$a" ] && sa=1
    [ -z "$b" ] && sb=1
    if [ "$sa" != "$sb" ]; then
        echo "$sa"
        return
    fi
    local r=0
    if [ ${#a} -ne ${#b} ]; then
        [ ${#a} -lt ${#b} ] && r=-1 || r=1
    elif [[ $a < $b ]]; then
        r=-1
    elif [[ $a > $b ]]; then
        r=1
    fi
    echo $((r * sa))
}

# Compares two values the way an expectation reads them: prints -1, 0 or 1.
cmp_values() {
    if is_int "$1" && is_int "$2"; then
        cmp_int "$1" "$2"
    elif is_num "$1" && is_num "$2"; then
        awk -v a="$1" -v b="$2" 'BEGIN { a += 0; b += 0; print (a < b) ? -1 : (a > b) ? 1 : 0 }'
    elif [[ $1 < $2 ]]; then
        echo -1
    elif [[ $1 > $2 ]]; then
        echo 1
    else
        echo 0
    fi
}

check_expectation() {
    local line=$1 key op want
    if ! [[ $line =~ ^([^[:space:]]+)[[:space:]]+(=|!=|<=|>=|<|>)[[:space:]]+(.+)$ ]]; then
        fail "cannot read '# expect: $line' (KEY OP VALUE, OP one of = != < <= > >=)"
        return
    fi
    key=${BASH_REMATCH[1]} op=${BASH_REMATCH[2]} want=${BASH_REMATCH[3]}
    local db="$out/data/save.db" count got
    count=$(sqlite3 "$db" "SELECT count(*) FROM kv WHERE key = '${key//\'/\'\'}';" 2>&1)
    if [ "$count" != 1 ]; then
        fail "expect $key $op $want: $key is not in the saved record"
        return
    fi
    got=$(sqlite3 "$db" "SELECT value FROM kv WHERE key = '${key//\'/\'\'}';")
    local c ok=0
    c=$(cmp_values "$got" "$want")
    case $op in
    "=") [ "$c" -eq 0 ] && ok=1 ;;
    "!=") [ "$c" -ne 0 ] && ok=1 ;;
    "<") [ "$c" -lt 0 ] && ok=1 ;;
    "<=") [ "$c" -le 0 ] && ok=1 ;;
    ">") [ "$c" -gt 0 ] && ok=1 ;;
    ">=") [ "$c" -ge 0 ] && ok=1 ;;
    esac
    [ $ok -eq 1 ] || fail "expect $key $op $want: $key is $got"
}

check_log() {
    local s=$1 log=$2 text line allowed
    while IFS= read -r text; do
        grep -qF -- "$text" "$log" || fail "no log line holds '$text'"
    done < <(directive log "$s")
    while IFS= read -r text; do
        line=$(grep -F -m 1 -- "$text" "$log") && fail "a log line holds '$text': $line"
    done < <(directive nolog "$s")
    mapfile -t allowed < <(directive allow "$s")
    while IFS= read -r line; do
        local ok=0 a
        if [[ $line != *ScriptedInput* ]]; then
            for a in "${allowed[@]}"; do [[ $line == *"$a"* ]] && ok=1 && break; done
        fi
        [ $ok -eq 1 ] || fail "the log holds $line"
    done < <(grep -E '\[(Error|Dangerous)\]' "$log")
}

for s in "${runs[@]}"; do
    run=$(basename "$s")
    sql=${s%.script}.sql
    if [ -f "$sql" ]; then
        sqlite3 "$out/data/save.db" <"$sql" || fail "$(basename "$sql") did not apply"
    fi
    frames=$(directive frames "$s" | head -n 1)
    expected=$(directive exit "$s" | head -n 1)
    log="$out/$run.log"
    (cd "$out" && "$game" --headless --seed 1 --data-dir "$out/data" --script "$s" --frames "${frames:-1200}") \
        >"$log" 2>&1
    rc=$?
    if [ $rc -ne "${expected:-0}" ]; then
        fail "exited with $rc, not ${expected:-0}"
        tail -n 30 "$log"
    fi
    while read -r shot; do
        [ -s "$out/$shot" ] || fail "wrote no screenshot $shot"
    done < <(sed -n 's/^ *screenshot \+\([^ ]*\).*/\1/p' "$s")
    # the record as this run left it, for writing and checking its expectations
    [ -f "$out/data/save.db" ] && sqlite3 "$out/data/save.db" ".backup '$out/$run.save.db'" 2>/dev/null
    check_log "$s" "$log"
    while IFS= read -r e; do check_expectation "$e"; done < <(directive expect "$s")
done
[ $status -eq 0 ] && echo "scenario $(basename "$base") played; screenshots in $out"
exit $status
