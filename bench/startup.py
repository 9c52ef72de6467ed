#!/usr/bin/env python3
"""Start-up benchmark: time from process start to the first painted frame, and
peak memory, of the calculator window against two bare Qt windows with as
many widgets: "stock" uses Qt's own widgets of the window's kinds with the
same texts (what any window with these controls costs), "blank" uses empty
QWidgets that draw no text (what Qt costs before it loads a font or a style).
All three run in turn in one session, so they share the machine's state.

    bench/startup.py [BUILD_DIR] [--runs N]

BUILD_DIR defaults to ./build. The Qt platform is taken from QT_QPA_PLATFORM,
offscreen when it is not set. Target: the window within 1.25x of the stock
window on both figures; the ratios to the blank window are shown as well.
"""

import argparse
import os
import statistics
import subprocess
import time

TARGET_RATIO = 1.25


def run_once(program, environment):
    """Gives (milliseconds to first frame, peak resident kilobytes)."""
    started = time.monotonic_ns()
    process = subprocess.Popen([program], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, env=environment)
    output = process.stdout.read()
    _, status, usage = os.wait4(process.pid, 0)
    if status != 0:
        raise RuntimeError(f"{program} ended with status {status}")
    painted = int(output.decode().strip())
    return (painted - started) / 1e6, usage.ru_maxrss


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build_dir", nargs="?", default="build")
    parser.add_argument("--runs", type=int, default=30)
    arguments = parser.parse_args()

    programs = {
        "window": os.path.join(arguments.build_dir, "bench", "startup_window"),
        "stock": os.path.join(arguments.build_dir, "bench", "startup_stock"),
        "blank": os.path.join(arguments.build_dir, "bench", "startup_blank"),
    }
    environment = dict(os.environ)
    environment.setdefault("QT_QPA_PLATFORM", "offscreen")

    for program in programs.values():  # warm the file cache
        run_once(program, environment)
    samples = {name: [] for name in programs}
    for _ in range(arguments.runs):
        for name, program in programs.items():
            samples[name].append(run_once(program, environment))

    medians = {}
    print(f"platform {environment['QT_QPA_PLATFORM']}, {arguments.runs} runs each, medians")
    for name, runs in samples.items():
        milliseconds = statistics.median(run[0] for run in runs)
        kilobytes = statistics.median(run[1] for run in runs)
        medians[name] = (milliseconds, kilobytes)
        print(f"  {name:6}  first frame {milliseconds:7.1f} ms   peak memory {kilobytes / 1024:6.1f} MiB")

    within = True
    for yardstick in ("stock", "blank"):
        time_ratio = medians["window"][0] / medians[yardstick][0]
        memory_ratio = medians["window"][1] / medians[yardstick][1]
        verdict = ""
        if yardstick == "stock":
            within = time_ratio <= TARGET_RATIO and memory_ratio <= TARGET_RATIO
            verdict = f"   (target {TARGET_RATIO}x: {'met' if within else 'missed'})"
        print(f"  window/{yardstick:5} first frame {time_ratio:.2f}x   "
              f"peak memory {memory_ratio:.2f}x{verdict}")
    return 0 if within else 1


if __name__ == "__main__":
    raise SystemExit(main())
