#!/usr/bin/env bash
# Installs what is missing, builds the toolbox and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "没有可用的图形显示 (DISPLAY 未设置)：请在桌面会话中运行，或用 xvfb-run $0 在虚拟显示上运行。" >&2
  exit 1
fi
exec "${BUILD_DIR:-$root/build}/bin/jyxz-toolbox"
