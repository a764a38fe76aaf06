#!/bin/sh
# Runs a test program ("$@": the program and its arguments) with core dumps
# on, so that a rare crash shows where it happened in the run's log the first
# time it happens.
#
# Where the kernel writes cores as files in the crashing program's working
# folder (core_pattern "core" or "core.<pid>"), each core left there during
# the run, by the test program or by a program it started (the saver of an
# end-to-end test), is read with gdb: the backtrace of every thread is
# printed, and the core removed. The program's own exit code stands.
ulimit -c unlimited 2>/dev/null || true
since=$(mktemp)
trap 'rm -f "$since"' EXIT
"$@"
code=$?
for core in core core.*; do
    [ -f "$core" ] && [ "$core" -nt "$since" ] || continue
    program=$(file "$core" | sed -n "s/.*execfn: '\([^']*\)'.*/\1/p")
    echo "postmortem.sh: a program crashed during $1: ${program:-unknown}; its threads then:"
    if command -v gdb >/dev/null && [ -n "$program" ]; then
        gdb -batch -nx -ex "thread apply all bt 40" "$program" "$core" 2>&1 \
            | grep -v -e "^\[New LWP" -e "^warning:" -e "^$"
    fi
    rm -f "$core"
done
exit "$code"
