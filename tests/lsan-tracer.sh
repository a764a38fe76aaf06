#!/bin/sh
# Runs a test program built with the sanitizers: "$@" is the program and its
# arguments.
#
# LeakSanitizer's tracer, the thread that stops the others to look for
# leaks at exit, now and then crashes itself ("Tracer caught signal 11")
# when the GL driver's rasterizer threads come and go while it works: a fault
# of the tool, after every test of the program has passed. Only that run is
# repeated, once, recognised by the tool's own messages and by the program's
# totals reporting no failure. Every other failure stands.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" >"$log" 2>&1
code=$?
cat "$log"
if [ "$code" -ne 0 ] \
    && grep -q "Tracer caught signal" "$log" \
    && grep -q "LeakSanitizer has encountered a fatal error" "$log" \
    && grep -Eq "^Totals: [0-9]+ passed, 0 failed" "$log"; then
    echo "lsan-tracer.sh: LeakSanitizer's tracer crashed after the tests passed; running once more" >&2
    "$@"
    code=$?
fi
exit "$code"
