# Sourced by the walk scripts. start_screen BASE starts Xvfb on the first free display, without
# TCP, and waits until it names the display: screen_pid is its process, screen_display the
# display (":N"); its log is BASE.log. Returns non-zero, the log on standard error, when it does
# not start.
start_screen() {
  local base=$1
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$base.display" 2>"$base.log" &
  screen_pid=$!
  for _ in $(seq 100); do
    [[ -s $base.display ]] && break
    kill -0 "$screen_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [[ ! -s $base.display ]]; then
    echo "Xvfb did not start" >&2
    cat "$base.log" >&2
    return 1
  fi
  screen_display=:$(head -n1 "$base.display")
}
