# shellcheck shell=bash
# Helpers of the benchmark scripts, sourced by them: the X server's pid, the
# figures /proc gives about a process, a private settings folder, and the end
# of a program started in the background.

# The pid of the X server on $DISPLAY, from its lock file.
xserver_pid() {
  local number=${DISPLAY#*:}
  tr -d ' \n' <"/tmp/.X${number%%.*}-lock"
}

# A field of /proc/PID/status, in kB for the memory fields: status_field PID VmRSS
status_field() {
  awk -v field="$2:" '$1 == field { print $2 }' "/proc/$1/status"
}

# Context switches of every thread of the process, voluntary or not: each is a wake-up.
context_switches() {
  cat /proc/"$1"/task/*/status | awk '/^(non)?voluntary_ctxt_switches:/ { sum += $2 } END { print sum }'
}

# A new folder holding Vorlanta.INI with the given speed; the program started
# with WINDIR and XDG_RUNTIME_DIR set to it reads no one's settings and meets
# no copy of the program that runs already.
private_settings() {
  local folder
  folder=$(mktemp -d "${TMPDIR:-/tmp}/vorlanta-bench-XXXXXX")
  printf '[Config]\nSpeed=%s\n' "$1" >"$folder/Vorlanta.INI"
  echo "$folder"
}

# Ends a program this shell started in the background with SIGTERM, the
# normal way, and falls back to SIGKILL after two seconds. Tells its exit code,
# or that it had to be killed, in $ended: not on standard output, since only
# this shell, not a subshell, can wait for its child.
# shellcheck disable=SC2034  # $ended is read by the scripts that source this
stop_program() {
  local pid=$1
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 20); do
    if ! kill -0 "$pid" 2>/dev/null; then
      local status=0
      wait "$pid" 2>/dev/null || status=$?
      ended="ended, exit code $status"
      return
    fi
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  ended="did not end on SIGTERM, ended by SIGKILL"
}

# CPU time of a process so far, user and system together, in microseconds: to
# the microsecond from the scheduler's count of each thread's time on a
# processor, or else in steps of the kernel's clock tick (usually 10 ms).
cpu_micros() {
  local scheduled
  scheduled=$(cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { if (NR) printf "%.0f\n", sum / 1000 }')
  if [[ -n $scheduled ]]; then
    echo "$scheduled"
    return
  fi
  awk -v hz="$(getconf CLK_TCK)" '{ sub(/.*\) /, ""); printf "%.0f\n", ($12 + $13) * 1000000 / hz }' "/proc/$1/stat"
}
