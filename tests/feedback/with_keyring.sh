#!/bin/sh
# usage: with_keyring.sh PROGRAM [ARGS...]
# Runs PROGRAM with a Secret Service of its own: a private D-Bus session bus
# and gnome-keyring-daemon with a fresh login keyring, unlocked, in a private
# home. Nothing touches the keyring of the person running the tests.
set -eu

for needed in dbus-run-session dbus-send gnome-keyring-daemon; do
    if ! command -v "$needed" >/dev/null 2>&1; then
        echo "with_keyring.sh: $needed is missing (Debian packages dbus-bin and gnome-keyring; scripts/deps.sh installs them)" >&2
        exit 1
    fi
done

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
export HOME="$home" XDG_RUNTIME_DIR="$home/run" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
    XDG_CACHE_HOME="$home/cache"
unset DBUS_SESSION_BUS_ADDRESS GNOME_KEYRING_CONTROL

# The keyring daemon leaves the process tree and the bus outlives a
# dbus-run-session that is interrupted; either would keep the test's output
# open and the test runner waiting. So both are ended here, by process id,
# however the program ends.
dbus-run-session -- sh -c '
    pid_of() {
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.GetConnectionUnixProcessID "string:$1" 2>/dev/null | sed -n "s/.*uint32 //p"
    }
    bus=$(pid_of org.freedesktop.DBus)
    keyring=
    trap "kill \$keyring \$bus 2>/dev/null" EXIT
    trap "exit 130" INT
    trap "exit 143" TERM
    # The daemon reads the new keyring'"'"'s password from standard input.
    printf %s keyring-test-unlock | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>"$HOME/keyring.log" ||
        { cat "$HOME/keyring.log" >&2; echo "with_keyring.sh: gnome-keyring-daemon did not start" >&2; exit 1; }
    # It may take its name on the bus a moment after its starter returns.
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        keyring=$(pid_of org.freedesktop.secrets)
        [ -n "$keyring" ] && break
        sleep 0.5
    done
    [ -n "$keyring" ] || { cat "$HOME/keyring.log" >&2; echo "with_keyring.sh: no Secret Service on the bus" >&2; exit 1; }
    "$@"' with_keyring "$@"
