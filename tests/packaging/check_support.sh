# What the packaging checks share, read with `source`: a failure counter that lets every check run before the script
# ends, and the end that reports the count.

failures=0

# Counts one failed check and says what failed; the script goes on to the next check.
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Ends the script failed when any check failed, saying where the checked files were left.
end_when_failed() {
    if ((failures > 0)); then
        echo "$failures check(s) failed; $1" >&2
        exit 1
    fi
}
