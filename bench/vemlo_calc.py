#!/usr/bin/env python3
"""Batch benchmark: vemlo-calc on a generated CSV list of a million pipes,
against mawk summing two numeric columns of the same file, in one run. Also
the peak memory of vemlo-calc on the long list and on a short one, which
must be about the same: the list streams through, never held whole.

    bench/vemlo_calc.py [BUILD_DIR] [--rows N] [--runs N]

BUILD_DIR defaults to ./build. Targets: vemlo-calc within 1.5x of mawk's
time, the two run in turn so that a machine whose speed drifts slows both; a peak memory of at most 4 MiB on the long list, where the program maps
no shared library but the C and maths libraries; and that peak within 1.1x of
the one on a short list. The times are wall-clock medians, with the processor
times beside them: where the two part, the machine was busy and the run says
little.
"""

import argparse
import os
import random
import statistics
import subprocess
import tempfile
import time

TARGET_TIME_RATIO = 1.5
TARGET_PEAK_MIB = 4.0
TARGET_MEMORY_RATIO = 1.1
# Long enough to fill every buffer of the program and to take the rarer
# roundings, whose code is then resident too: any growth beyond it comes of
# the list's length.
SHORT_ROWS = 10_000

HEADER = "Позиция;Форма;Размер;Высота;Стенка;Радиус;Длина;Количество;Сплав;Знаков"
ALLOYS = ["1560 (АМг6)", "АД31", "1010", "Д16ч", "АМг3 (1530)", "AMг1 (1510)", "В95пч"]


def pipe_row(number, rng):
    """One row in the list's columns; some describe no pipe."""
    shape = rng.randrange(4)
    size = rng.randrange(20, 120)
    wall = f"{rng.randrange(1, 5)},{rng.randrange(10)}"
    height = str(rng.randrange(20, 80)) if shape == 2 else ""
    radius = str(rng.randrange(0, 5)) if shape in (1, 2) else ""
    if shape == 3:
        size, wall = f"{rng.randrange(50, 900)},{rng.randrange(10)}", ""
    if rng.random() < 0.02:
        wall = "99"  # thicker than half the pipe
    # A few names are quoted for their separator; mawk splits them wrongly,
    # which changes nothing of its time.
    name = f"\"Труба; партия {number}\"" if rng.random() < 0.01 else f"Труба {number}"
    shape_text = ["круглая", "квадратная", "прямоугольная", "площадь"][shape]
    return ";".join([name, shape_text, str(size), height, wall, radius,
                     str(rng.randrange(500, 12000)), str(rng.randrange(1, 100)),
                     rng.choice(ALLOYS), str(rng.randrange(0, 4))])


def write_list(path, rows):
    rng = random.Random(13)
    with open(path, "w", encoding="utf-8", newline="") as out:
        out.write("\ufeff" + HEADER + "\r\n")
        for number in range(1, rows + 1):
            out.write(pipe_row(number, rng) + "\r\n")


def run_once(command):
    """Gives (wall seconds, processor seconds, peak resident kilobytes) of a
    command writing to /dev/null. GNU time measures the memory: a child
    forked from Python would report Python's own pages as its peak."""
    with tempfile.NamedTemporaryFile("r") as report, open(os.devnull, "wb") as sink:
        started = time.monotonic()
        status = subprocess.call(["/usr/bin/time", "-f", "%M %U %S", "-o", report.name] + command,
                                 stdout=sink, stderr=subprocess.DEVNULL)
        elapsed = time.monotonic() - started
        kilobytes, user, system = report.read().splitlines()[-1].split()
    if status not in (0, 1):  # 1: some rows describe no pipe, as planned
        raise RuntimeError(f"{command[0]} ended with status {status}")
    return elapsed, float(user) + float(system), int(kilobytes)


def medians(samples):
    """The median of each of run_once's three figures."""
    return tuple(statistics.median(sample[k] for sample in samples) for k in range(3))


def measure_pairs(first, second, runs):
    """Runs the two commands in turn, `runs` times: a machine whose speed
    drifts (a shared one) then slows both alike. Gives the medians of each,
    and the median of the time ratios second/first of the pairs."""
    pairs = [(run_once(first), run_once(second)) for _ in range(runs)]
    ratio = statistics.median(b[0] / a[0] for a, b in pairs)
    return medians([a for a, _ in pairs]), medians([b for _, b in pairs]), ratio


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build_dir", nargs="?", default="build")
    parser.add_argument("--rows", type=int, default=1_000_000)
    parser.add_argument("--runs", type=int, default=5)
    arguments = parser.parse_args()
    program = os.path.join(arguments.build_dir, "cli", "vemlo-calc")

    with tempfile.TemporaryDirectory() as folder:
        long_list = os.path.join(folder, "long.csv")
        short_list = os.path.join(folder, "short.csv")
        write_list(long_list, arguments.rows)
        write_list(short_list, SHORT_ROWS)
        megabytes = os.path.getsize(long_list) / 1e6

        mawk = ["mawk", "-F;", "{ millimetres += $7; pieces += $8 } END { print millimetres, pieces }",
                long_list]
        for command in (mawk, [program, long_list]):  # warm the file cache
            run_once(command)
        (mawk_time, mawk_processor, mawk_memory), (calc_time, calc_processor, calc_memory), \
            time_ratio = measure_pairs(mawk, [program, long_list], arguments.runs)
        _, _, short_memory = medians([run_once([program, short_list])
                                      for _ in range(arguments.runs)])

    # A short run may take less processor time than GNU time resolves.
    processor_ratio = calc_processor / mawk_processor if mawk_processor > 0 else float("nan")
    memory_ratio = calc_memory / short_memory
    time_met = time_ratio <= TARGET_TIME_RATIO
    peak_met = calc_memory / 1024 <= TARGET_PEAK_MIB
    memory_met = memory_ratio <= TARGET_MEMORY_RATIO
    print(f"{arguments.rows} rows, {megabytes:.0f} MB, {arguments.runs} runs each, medians")
    print(f"  mawk        {mawk_time:6.2f} s ({mawk_processor:5.2f} s of processor)   "
          f"peak memory {mawk_memory / 1024:6.1f} MiB")
    print(f"  vemlo-calc  {calc_time:6.2f} s ({calc_processor:5.2f} s of processor)   "
          f"peak memory {calc_memory / 1024:6.1f} MiB")
    print(f"  vemlo-calc on {SHORT_ROWS} rows".ljust(47) +
          f"peak memory {short_memory / 1024:6.1f} MiB")
    print(f"  time vemlo-calc/mawk {time_ratio:.2f}x (median of the runs' ratios), processor "
          f"{processor_ratio:.2f}x "
          f"(target {TARGET_TIME_RATIO}x: {'met' if time_met else 'missed'})")
    print(f"  peak memory on the long list {calc_memory / 1024:.1f} MiB "
          f"(target {TARGET_PEAK_MIB} MiB: {'met' if peak_met else 'missed'})")
    print(f"  peak memory long/short list {memory_ratio:.2f}x "
          f"(target {TARGET_MEMORY_RATIO}x: {'met' if memory_met else 'missed'})")
    return 0 if time_met and peak_met and memory_met else 1


if __name__ == "__main__":
    raise SystemExit(main())
