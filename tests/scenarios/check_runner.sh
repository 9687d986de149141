#!/usr/bin/env bash
# Checks run_scenario.sh itself against a stand-in game: each case is a script whose lines the stand-in
# obeys ("row KEY TYPE VALUE" stores a record row, "say TEXT" writes a log line, "exit N" ends with N),
# and the runner must pass it or fail it with the message named.
set -u
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/game" <<'EOF'
#!/usr/bin/env bash
while [ $# -gt 0 ]; do
    case $1 in --data-dir) data=$2; shift ;; --script) script=$2; shift ;; esac
    shift
done
sqlite3 "$data/save.db" "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
code=0
while IFS= read -r line; do
    case $line in
    "row "*) read -r _ key type value <<<"$line"
        sqlite3 "$data/save.db" "INSERT OR REPLACE INTO kv VALUES ('$key', $type, '$value');" ;;
    "say "*) echo "${line#say }" ;;
    "exit "*) code=${line#exit } ;;
    esac
done <"$script"
exit "$code"
EOF
chmod +x "$work/game"

failures=0
# case NAME WANT(pass|fail) MESSAGE-PART, the script on stdin; NAME.2 ... scripts may be written first.
case_() {
    local name=$1 want=$2 part=$3 out rc
    cat >"$work/$name.script"
    out=$("$here/run_scenario.sh" "$work/game" "$work/$name.script" "$work/out/$name" 2>&1)
    rc=$?
    if [ "$want" = pass ] && [ $rc -ne 0 ]; then
        echo "case $name: should pass, but the runner said: $out"
        failures=$((failures + 1))
    elif [ "$want" = fail ] && { [ $rc -eq 0 ] || [[ $out != *"$part"* ]]; }; then
        echo "case $name: should fail with '$part', but the runner said (exit $rc): $out"
        failures=$((failures + 1))
    fi
}

case_ big_numbers pass "" <<'EOF'
# expect: coinString > 123456789012345678901234567890
# expect: coinString <= 123456789012345678901234567891
# expect: coinString != 123456789012345678901234567890
# expect: level = 3
# expect: level >= 003
# expect: speed < 1.25
# expect: debt < -5
row coinString 4 123456789012345678901234567891
row level 1 3
row speed 2 1.2
row debt 4 -40
EOF
case_ big_number_smaller fail "expect coinString > 99999999999999999999: coinString is 100" <<'EOF'
# expect: coinString > 99999999999999999999
row coinString 4 100
EOF
case_ text_values pass "" <<'EOF'
# expect: playerName = Stone Fox
# expect: playerName != Stone
row playerName 4 Stone Fox
EOF
case_ missing_key fail "expect pvpLoseNum = 1: pvpLoseNum is not in the saved record" <<'EOF'
# expect: pvpLoseNum = 1
EOF
case_ unreadable_expectation fail "cannot read '# expect: level == 3'" <<'EOF'
# expect: level == 3
row level 1 3
EOF
case_ log_lines pass "" <<'EOF'
# log: the wave was won
# nolog: the wave was lost
say [I] the wave was won at last
EOF
case_ log_line_missing fail "no log line holds 'the wave was won'" <<'EOF'
# log: the wave was won
say [I] the wave was lost
EOF
case_ log_line_forbidden fail "a log line holds 'the wave was lost': [I] the wave was lost" <<'EOF'
# nolog: the wave was lost
say [I] the wave was lost
EOF
case_ error_line fail "the log holds [E] [Error] store: cannot open" <<'EOF'
say [E] [Error] store: cannot open
EOF
case_ dangerous_line fail "the log holds [I] [Dangerous] map count below one" <<'EOF'
say [I] [Dangerous] map count below one
EOF
case_ allowed_error pass "" <<'EOF'
# allow: cannot open
say [E] [Error] store: cannot open
EOF
case_ missed_tap_never_allowed fail "the log holds [E] [Error] ScriptedInput line 4" <<'EOF'
# allow: ScriptedInput
say [E] [Error] ScriptedInput line 4 'tapname Daily': no active widget named 'Daily'
EOF
case_ exit_code fail "exited with 5, not 0" <<'EOF'
exit 5
EOF
case_ expected_exit_code pass "" <<'EOF'
# exit: 4
exit 4
EOF
# Each run's expectations hold for that run's record: run 2 sees run 2's value.
cat >"$work/restart.2.script" <<'EOF'
# expect: level = 4
row level 1 4
EOF
case_ restart pass "" <<'EOF'
# expect: level = 3
row level 1 3
EOF
cat >"$work/restart_kept.2.script" <<'EOF'
# expect: level = 3
row level 1 4
EOF
case_ restart_kept fail "restart_kept.2.script: expect level = 3: level is 4" <<'EOF'
# expect: level = 3
row level 1 3
EOF

[ $failures -eq 0 ] && echo "the scenario runner passes and fails what it should"
exit $((failures > 0))
