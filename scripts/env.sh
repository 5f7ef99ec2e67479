# Shared by the scripts: where things are built, how Wine is run, and how
# long each step takes.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
# No host menu entries or desktop files for the shortcuts tests make.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64

# Runs a command and prints how long it took: step "what" command...
step() {
  local what=$1 started=$SECONDS status=0
  shift
  "$@" || status=$?
  echo "time: $what $((SECONDS - started)) s"
  return $status
}

# A prefix of our own, made once.
wine_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
  fi
}

# A Wine server that stays up between programs, with the prefix's services
# already running: started by a test instead, they would inherit its output
# pipe and keep ctest waiting for them.
start_wine() {
  wineserver -p 2>/dev/null || true
  wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
}

stop_wine() {
  wineserver -k 2>/dev/null || true
}

# Xvfb on a free display unless one is given, with a window manager as every
# desktop has: without one, Wine waits two seconds for it at every window it
# hides or destroys.
start_xvfb() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return; fi
  local n=90
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 "${XVFB_SCREEN:-1280x900x24}" -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$n"
  local up=""
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && up=1 && break; sleep 0.1; done
  if [ -z "$up" ]; then
    echo "Xvfb did not start" >&2
    return 1
  fi
  openbox >/dev/null 2>&1 &
  wm_pid=$!
  # Ready once it owns the screen's window-manager selection.
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return
    sleep 0.1
  done
}

stop_xvfb() {
  if [ -n "${wm_pid:-}" ]; then kill "$wm_pid" 2>/dev/null || true; fi
  if [ -n "${xvfb_pid:-}" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
