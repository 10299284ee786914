#!/usr/bin/env bash
# Runs a test program on a private X server, with a private home, so that it
# can press keys through X with xdotool. Says what is missing and fails when
# Xvfb or xdotool is not installed.
set -uo pipefail
command -v xvfb-run >/dev/null || { echo "需要 Xvfb：找不到 xvfb-run（Debian 包 xvfb）" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "需要 xdotool：找不到 xdotool（Debian 包 xdotool）" >&2; exit 1; }
# libxkbcommon-x11 copies keymap names with strndup from buffers without an
# ending NUL; AddressSanitizer's strict string checks read past them, so the
# sanitizer build relaxes that one check here.
if [[ -n "${ASAN_OPTIONS:-}" ]]; then
  export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home/run" \
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
