#!/usr/bin/env bash
# Installs the build into a scratch root (prefix /usr), checks the installed
# layout, then runs the installed program as an ordinary user with a private
# home: the window comes up, a question can be imported and answered from the
# command line, the player's database lands in that home, and neither the
# shipped database nor anything else under the install root is written.
#
# Usage: install-test.sh BUILD_DIR BINDIR DATADIR APP_ID
# (BINDIR and DATADIR as GNUInstallDirs names them, e.g. bin and share.)
set -euo pipefail

(($# == 4)) || { echo "usage: $0 BUILD_DIR BINDIR DATADIR APP_ID" >&2; exit 2; }
build=$1 bindir=$2 datadir=$3 app_id=$4
cmake=${CMAKE:-cmake}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

fail() { echo "FAIL: $*" >&2; exit 1; }
ok() { echo "ok: $*"; }
# show FILE...: prints what the program said, for a failure message.
show() { local f; for f; do [[ -s $f ]] && { echo "--- ${f##*/}"; cat "$f"; }; done >&2; return 0; }

# What this test needs from the machine.
for tool in "$cmake" timeout sha256sum file python3 appstreamcli; do
  command -v "$tool" >/dev/null || fail "needs $tool (bash scripts/deps.sh installs it)"
done

umask 022
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The unprivileged user must be able to reach the install root inside.
chmod 755 "$work"
root=$work/root
prefix=$root/usr

# --- install -----------------------------------------------------------------
DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  { show "$work/install.log"; fail "cmake --install into $root failed"; }

# --- layout ------------------------------------------------------------------
prog=$prefix/$bindir/jyxz-toolbox
data=$prefix/$datadir/jyxz-toolbox
db=$data/SJK.db
changelog=$data/更新日志.ini
desktop=$prefix/$datadir/applications/$app_id.desktop
metainfo=$prefix/$datadir/metainfo/$app_id.metainfo.xml

[[ -f $prog && -x $prog ]] || fail "no program at /usr/$bindir/jyxz-toolbox"
ok "program /usr/$bindir/jyxz-toolbox"

[[ -f $db ]] || fail "no game database at /usr/$datadir/jyxz-toolbox/SJK.db"
[[ $(head -c 15 "$db") == "SQLite format 3" ]] || fail "SJK.db is not an SQLite database"
[[ $(stat -c %a "$db") == 444 ]] || fail "SJK.db has mode $(stat -c %a "$db"), not 444"
ok "game database, mode 444"

[[ -f $changelog ]] || fail "no change log at /usr/$datadir/jyxz-toolbox/更新日志.ini"
cmp -s "$changelog" "$source_dir/resources/更新日志.ini" || fail "the installed change log differs from resources/更新日志.ini"
[[ $(stat -c %a "$changelog") == 444 ]] || fail "更新日志.ini has mode $(stat -c %a "$changelog"), not 444"
ok "change log, mode 444"

[[ -f $desktop ]] || fail "no desktop entry at /usr/$datadir/applications/$app_id.desktop"
cmp -s "$desktop" "$source_dir/packaging/jyxz-toolbox.desktop" || fail "the installed desktop entry differs from packaging/jyxz-toolbox.desktop"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[[ -x $prefix/$bindir/$exec_name ]] || fail "the desktop entry starts '$exec_name', which is not in /usr/$bindir"
ok "desktop entry starts /usr/$bindir/$exec_name"

[[ -f $metainfo ]] || fail "no AppStream file at /usr/$datadir/metainfo/$app_id.metainfo.xml"
grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the AppStream file does not launch $app_id.desktop"
ok "AppStream file launches $app_id.desktop"
# The pair as a software centre reads it: metadata, desktop entry, icon.
appstreamcli validate-tree --no-net "$prefix" >"$work/appstream.log" 2>&1 ||
  { show "$work/appstream.log"; fail "appstreamcli validate-tree rejects the installed files"; }
ok "appstreamcli validate-tree passes"

for size in 16 24 32 48 64 256; do
  icon=$prefix/$datadir/icons/hicolor/${size}x${size}/apps/$icon_name.png
  [[ -f $icon ]] || fail "no ${size}x${size} icon named $icon_name"
  file -b "$icon" | grep -qF "PNG image data, $size x $size," ||
    fail "the ${size}x${size} icon is $(file -b "$icon")"
done
ok "icons 16 to 256 named $icon_name, each of its folder's size"

# --- the installed program, run by an ordinary user -------------------------
home=$work/home
runtime=$work/runtime
mkdir -m 700 "$home" "$runtime"
if (($(id -u) == 0)); then
  id nobody >/dev/null 2>&1 && getent group nogroup >/dev/null ||
    fail "needs the user nobody and the group nogroup to run the program unprivileged"
  command -v setpriv >/dev/null || fail "needs setpriv (util-linux)"
  chown nobody:nogroup "$home" "$runtime"
  chmod -R a+rX "$root"
  user=nobody
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
  user=$(id -un)
  as_user=()
fi
uid=$(id -u "$user")
# Only the private home: the player's data goes to $HOME/.local/share.
as_user+=(env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME
  HOME="$home" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen LANG=C.UTF-8)

"${as_user[@]}" test -x "$prog" -a -r "$db" ||
  fail "$user cannot reach $prog: the temporary folder $work must be searchable by everyone (set TMPDIR)"

# Everything under the install root, to show afterwards that nothing changed.
snapshot() {
  (cd "$root" && find . -printf '%p %y %m %s %T@\n' | LC_ALL=C sort &&
    find . -type f -exec sha256sum {} + | LC_ALL=C sort)
}
db_sum=$(sha256sum <"$db")
snapshot >"$work/before.txt"

# Started and still running after 5 s: the window is up and waiting for the
# player. A missing database also keeps it waiting, in its "提示" box, so the
# command line below is what proves the installed data is found.
status=0
timeout 5 "${as_user[@]}" "$prog" </dev/null >"$work/gui.out" 2>"$work/gui.err" || status=$?
((status == 124)) || { show "$work/gui.out" "$work/gui.err"; fail "the program quit at start with status $status"; }
if grep -E "Qt platform plugin|driver not loaded|QSqlDatabase" "$work/gui.err" >&2; then
  fail "Qt could not load a plugin the program needs"
fi
ok "the program starts as $user and keeps running"

# --- command line: import a question, then look it up -----------------------
question="安装检查：青石客在开封学的是哪一路剑法？"
answer="落霞十三式"
csv=$work/questions.csv
printf '题目,答案\n%s,%s\n' "$question" "$answer" >"$csv"

# run_cli NAME ARGS...: runs the program's command line as the user; the
# generous limit only stops a program that ignores its arguments and opens
# the window instead.
run_cli() {
  local name=$1 status=0
  shift
  timeout 60 "${as_user[@]}" "$prog" "$@" </dev/null >"$work/$name.out" 2>"$work/$name.err" || status=$?
  ((status != 124)) || { show "$work/$name.err"; fail "jyxz-toolbox $* was still running after 60 s (did it open its window instead?)"; }
  ((status == 0)) || { show "$work/$name.out" "$work/$name.err"; fail "jyxz-toolbox $* exited with status $status"; }
}

run_cli import import "$csv"
shopt -s nullglob
player_dbs=("$home"/.local/share/jyxz-toolbox/*.db)
shopt -u nullglob
((${#player_dbs[@]})) || fail "import wrote no database under \$HOME/.local/share/jyxz-toolbox"
for f in "${player_dbs[@]}"; do
  [[ $(stat -c %u "$f") == "$uid" ]] || fail "${f#"$home"/} is not owned by $user"
done
ok "import stored the question in \$HOME/.local/share/jyxz-toolbox/${player_dbs[0]##*/}"

run_cli answer answer --json "$question"
python3 - "$work/answer.out" "$question" "$answer" <<'EOF' || { show "$work/answer.out" "$work/answer.err"; fail "answer --json does not return the imported question"; }
import json, sys

with open(sys.argv[1], encoding="utf-8") as f:
    reply = json.load(f)

texts = []
def collect(value):
    if isinstance(value, dict):
        for v in value.values():
            collect(v)
    elif isinstance(value, list):
        for v in value:
            collect(v)
    elif isinstance(value, str):
        texts.append(value)
collect(reply)
missing = [t for t in sys.argv[2:] if t not in texts]
if missing:
    sys.exit("not in the reply: " + ", ".join(missing))
EOF
ok "answer --json returns the imported question and its answer"

# --- the shipped files are untouched ------------------------------------------
[[ $(sha256sum <"$db") == "$db_sum" ]] || fail "the installed SJK.db was changed"
snapshot >"$work/after.txt"
diff "$work/before.txt" "$work/after.txt" >&2 || fail "the program wrote under the install root"
ok "SJK.db unchanged byte for byte, nothing written under the install root"
