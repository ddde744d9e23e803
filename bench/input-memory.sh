#!/usr/bin/env bash
# The command line's memory on inputs of any size: each case runs under a 1,000,000 KB
# address-space limit (ulimit -v) and is measured by /usr/bin/time -v; every case must end
# with an answer (exit 0) or a clear refusal (exit 1), never an abort, a crash or a hang.
# Prints name=value lines: <case>_exit, <case>_max_rss_kb, and <case>_text_mb for the
# generated texts; exits 1 when a case aborts, crashes or its refusal says nothing.
#   bash bench/input-memory.sh [path/to/velmar-grille-cli]
# The texts (about 700 MB) are made in a temporary folder and removed at the end.
set -uo pipefail
cd "$(dirname "$0")/.."

cli=${1:-build/dev/cli/velmar-grille-cli}
[[ -x $cli ]] || { echo "no program at $cli: build it, or give its path" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Running text of made-up words: letters, word gaps and line breaks, $1 MB of it.
words_text() {
    python3 - "$1" <<'PY'
import random, sys
random.seed(1)
vocabulary = ["".join(random.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(random.randint(1, 9)))
              for _ in range(5000)]
line = " ".join(random.choice(vocabulary) for _ in range(4000)) + "\n"
size = int(sys.argv[1]) << 20
out = sys.stdout
written = 0
while written < size:
    out.write(line)
    written += len(line)
PY
}

# Random letters in random-length runs: nearly every word is new, the worst case for the word
# counter.
random_words() {
    head -c "$(( $1 * 3 << 18 ))" /dev/urandom | base64 -w 0 | tr 'A-Z0-9+/' 'a-z            '
}

words_text 200 >"$work/words-200.txt"
random_words 200 >"$work/random-words.txt"
words_text 257 >"$work/words-257.txt"
python3 -c "print('a' * 100000)" >"$work/one-run.txt"

failed=0
run_case() {
    local name=$1
    shift
    local report="$work/$name.time" err="$work/$name.err"
    (ulimit -v 1000000; /usr/bin/time -v -o "$report" timeout 600 "$cli" "$@" >/dev/null 2>"$err")
    local code=$?
    local rss
    rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$report" 2>/dev/null)
    # /usr/bin/time reports a child ended by a signal as its own status.
    if grep -q "Command terminated by signal" "$report" 2>/dev/null; then code=abort; fi
    echo "${name}_exit=$code"
    echo "${name}_max_rss_kb=${rss:-unknown}"
    case $code in
        0) ;;
        1) grep -q "velmar-grille-cli: " "$err" || { echo "${name}_refusal=none" ; failed=1; } ;;
        *) echo "${name}_message=$(tr '\n' ' ' <"$err" | cut -c1-200)"; failed=1 ;;
    esac
}

for text in words-200 random-words words-257; do
    echo "${text}_text_mb=$(( $(stat -c %s "$work/$text.txt") >> 20 ))"
    run_case "build_$text" language build --name bench --output "$work/$text.vlu" "$work/$text.txt"
done
run_case build_one_run language build --name bench --output "$work/one-run.vlu" "$work/one-run.txt"
run_case build_dev_zero language build --name bench --output "$work/zero.vlu" /dev/zero
run_case crack_model_dev_zero crack --language-file /dev/zero ABCD
run_case crack_model_built crack --threads 2 --time-limit 5 --language-file "$work/words-200.vlu" \
    ABCDEFGHIJKLMNOP
run_case decrypt_stdin_dev_zero decrypt --key 0010010010000001 </dev/zero
run_case crack_stdin_dev_zero crack </dev/zero
exit $failed
