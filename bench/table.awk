# Turns the benchmarks' output into one table. Times of Google Benchmark are kept in microseconds.

BEGIN { in_us["ns"] = 0.001; in_us["us"] = 1; in_us["ms"] = 1000 }

{ sub(/\r$/, ""); sub(/\/iterations:[0-9]+/, "") }

# "name value", from our own programs.
NF == 2 { figure[$1] = $2 + 0 }

# "name time unit cpu unit iterations counter=value...", from Google Benchmark.
$3 in in_us {
  figure[$1] = $2 * in_us[$3]
  for (i = 7; split($i, counter, "=") == 2; ++i) figure[$1 "/" counter[1]] = number(counter[2])
}

# Counters come with a suffix for their thousands or thousandths.
function number(text) {
  return text * (text ~ /k$/ ? 1e3 : text ~ /m$/ ? 1e-3 : text ~ /u$/ ? 1e-6 : text ~ /n$/ ? 1e-9 : 1)
}

function get(name) {
  if (name in figure) return figure[name]
  print "bench: no figure " name > "/dev/stderr"
  exit 1
}

function show(value, unit) { return value == "" ? "" : sprintf(value >= 100 ? "%.0f%s" : "%.3g%s", value, unit) }

function line(title, measured, baseline, limit, verdict) {
  printf "%-46s %11s  %-30s %11s  %s\n", title, measured, baseline, limit, verdict
}

function row(title, name, unit, baseline_title, baseline, limit,    value) {
  value = get(name)
  line(title, show(value, unit), baseline == "" ? "" : show(baseline, unit) " " baseline_title,
       show(limit, unit), limit == "" ? "" : value <= limit ? "ok" : "MISSED")
}

function timed(title, name, limit) { row(title, name, " us", "period", 4000, limit) }
function none(title, name) { row(title, name, "", "", "", 0) }
function flat(title, overlay, what, unit, slack,    before) {
  before = get(overlay "/before/" what)
  row(title, overlay "/after/" what, unit, "before", before, before + slack)
}

END {
  line("Figure", "Measured", "Baseline", "At most", "")

  row("Log line below the threshold", "LogLine/dropped", " us", "delivered", get("LogLine/delivered"), "")
  none("  allocations of a delivered one", "LogLine/delivered/allocations")

  parse = get("ParseBareToml/1")
  load = get("LoadMapping/1")
  row("Loading the example", "LoadMapping/1", " us", "bare parse", parse, 2 * parse)
  row("  with ten times the sets", "LoadMapping/10", " us", "once", load, 11 * load)

  timed("Tick, pad at rest", "Tick/neutral", 1)
  timed("Tick, inputs held", "Tick/held", 1)
  none("  allocations", "Tick/held/allocations")
  row("  with 200 inactive layers", "Tick/held_with_200_inactive_layers", " us", "without", get("Tick/held"), 1)
  timed("Tick with the edge of a key", "Tick/edge_of_a_key", 5)
  timed("  of a tap", "Tick/edge_of_a_tap", 5)
  timed("  of a macro", "Tick/edge_of_a_macro", 5)
  timed("  of a layer", "Tick/edge_of_a_layer", 5)

  split("dualshock4 dualsense pro_controller", pads)
  for (i = 1; i in pads; ++i) {
    timed("Report parsed and fused, " pads[i], "PadReport/" pads[i], 1)
    none("  allocations", "PadReport/" pads[i] "/allocations")
  }
  none("Handles left by 1,000 plugs and pulls", "PadPlugAndPull/handles")
  none("  threads", "PadPlugAndPull/threads")
  row("  bytes, glibc's caches included", "PadPlugAndPull/bytes", "", "", "", "")

  bare = get("latency/bare_loop")
  row("Report to key under Wine, polling at 4 ms", "latency/poll_4", " ms", "bare loop", bare, bare + 4 / 2 + 0.5)
  row("  at 1 ms", "latency/poll_1", " ms", "bare loop", bare, bare + 1 / 2 + 0.5)
  running = get("cpu/running")
  row("Processor time while paused", "cpu/paused", " %", "running", running, running)
  row("  without a pad", "cpu/no_pad", " %", "running", running, running)

  none("Overlay frames for an idle pad", "gamepad/idle_frames")
  split("gamepad radial_menu toast", overlays)
  for (i = 1; i in overlays; ++i) {
    row("Frame under Wine, " overlays[i], overlays[i] "/ms_per_frame", " ms", "", "", "")
    flat("  GDI objects after 2,000", overlays[i], "gdi_objects", "", 0)
    flat("  heap", overlays[i], "heap_kib", " KiB", 64)
  }
}
