#!/bin/sh
# usage: with_keyring.sh PROGRAM [ARGS...]
# Runs PROGRAM with a Secret Service of its own: a private D-Bus session bus
# and gnome-keyring-daemon with a fresh login keyring, unlocked, in a private
# home. Nothing touches the keyring of the person running the tests.
set -eu

for needed in dbus-run-session gnome-keyring-daemon; do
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

# The daemon reads the new keyring's password from standard input and stays
# for the life of the bus.
dbus-run-session -- sh -c '
    printf %s keyring-test-unlock | gnome-keyring-daemon --unlock --components=secrets >/dev/null ||
        { echo "with_keyring.sh: gnome-keyring-daemon did not start" >&2; exit 1; }
    exec "$@"' with_keyring "$@"
