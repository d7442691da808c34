#!/usr/bin/env python3
"""How fast a library converts, against the I/O floor (io_floor.c), in one run side by side:

  natively:   murik-convert --recursive against io_floor, one thread and K threads
  under Wine: murik-convert.exe against io_floor.exe, one thread, K threads and K processes
  and, on the tree, K floors at once each over a copy of it (what the machine allows);
  on a tree of 2,000 patches (10 banks x 10 sections) and a flat folder of 20,000; the rounds
  go floor, ours, floor, ours ... and each ratio is taken within its round, so a machine that
  gets busier or quieter moves both sides of it. Then the system calls per patch (strace -c),
  the futex calls per patch under Wine (threads of one process waiting on each other) and the
  Wine server requests per patch, each beside the floor's in one thread, K threads and K
  processes (--calls-only: these counts alone, in a minute or two); the plug-in's library run
  against murik-convert.exe (tests/wine/run_library_benchmark.sh); the peak memory per patch at
  100,000 patches. It prints figures and ratios, never a verdict.

    tests/perf/library_speed.py [--native-rounds N] [--wine-rounds N] [--wine-flat-rounds N] ...
                                (-h lists them; needs the linux and windows presets built)

Times are whole processes, start to end, Wine's start of a process included (a few tens of ms
with the server running). Each run writes into a fresh output folder, the disk synced before.
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
WINE_TESTS = os.path.join(ROOT, "tests", "wine")
OURS_OPTIONS = ["--recursive", "--quiet", "--no-report"]


def fail(message):
    sys.exit("library_speed: " + message)


def require(program, package):
    if not shutil.which(program):
        fail("%s is missing: install Debian's %s package (scripts/setup.sh does)" % (program, package))


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def run_processes(commands, check=True):
    """Starts every command at once and waits for them all: the wall seconds from the first
    start to the last end, and what each printed."""
    started = time.perf_counter()
    running = []
    for command in commands:
        output = tempfile.TemporaryFile()
        running.append((subprocess.Popen(command, stdout=output, stderr=subprocess.STDOUT), output))
    outputs = []
    for process, output in running:
        process.wait()
        output.seek(0)
        outputs.append(output.read().decode("utf-8", "replace"))
        output.close()
        if check and process.returncode != 0:
            fail("%s ended with %d:\n%s" % (" ".join(process.args), process.returncode, outputs[-1][-2000:]))
    return time.perf_counter() - started, outputs


def peak_memory_kb(command, scratch):
    """The command's largest resident size, by GNU time: a process started from Python would
    count Python's own pages, copied into it before it became the command."""
    require("/usr/bin/time", "time")
    report = os.path.join(scratch, "peak.txt")
    run_processes([["/usr/bin/time", "-f", "%M", "-o", report] + command])
    with open(report) as f:
        return int(f.read().split()[-1])


class Side:
    """One command of a comparison: commands(library, out) gives the processes one run starts."""

    def __init__(self, name, commands, short=None, copies=1):
        self.name = name
        self.commands = commands
        self.short = short or name  # its name above a column of ratios to it
        self.copies = copies  # libraries one run converts, each a copy of the library
        self.runs = []

    def run(self, library, out):
        # removed before the sync that follows, the last run's presets never reach the disk:
        # removing them costs little, where the disk discards every block freed
        shutil.rmtree(out, ignore_errors=True)
        os.makedirs(out)
        os.sync()
        seconds, _ = run_processes(self.commands(library, out))
        self.runs.append(seconds / self.copies)  # the time of one library's patches


def spread(values, form):
    return "%s (%s-%s)" % (form % statistics.median(values), form % min(values), form % max(values))


def compare(title, sides, references, library, patches, rounds, scratch):
    """Runs the sides in turn, round after round, and prints each side's patches/s and its
    time for the library against each reference side's in the same round."""
    out = os.path.join(scratch, "out")
    # each program once over one patch first, so that no round pays for loading it
    warm_up = os.path.join(scratch, "warm-up")
    copies = max(side.copies for side in sides)
    for folder in copies_of(warm_up, copies):
        if not os.path.isdir(folder):
            generate("flat", folder, 1)
    for side in sides:
        side.run(warm_up, out)
        side.runs = []
    for _ in range(rounds):
        for side in sides:
            side.run(library, out)
    shutil.rmtree(out, ignore_errors=True)
    print("%s: %d rounds in turn, median (min-max)" % (title, rounds))
    header = "  %-40s %-26s" % ("", "patches/s")
    for reference in references:
        header += " %-24s" % ("time / " + reference.short)
    print(header)
    for side in sides:
        speeds = [patches / seconds for seconds in side.runs]
        line = "  %-40s %-26s" % (side.name, spread(speeds, "%.0f"))
        for reference in references:
            ratios = [seconds / base for seconds, base in zip(side.runs, reference.runs)]
            line += " %-24s" % spread(ratios, "%.2f")
        print(line)
    print()


def copy_suffixes(copies):
    """The folder names' endings of a library's copies past the first (the library itself)."""
    return ["-copy-%d" % i for i in range(1, copies)]


def copies_of(library, copies):
    return [library] + [library + suffix for suffix in copy_suffixes(copies)]


def copies_side(name, copies, command):
    """K floors at once, each over a copy of the library of its own: what the machine allows,
    with no process listing patches it does not convert. command(library, out) is one floor's."""
    return Side("%s, %d copies at once" % (name, copies),
                lambda library, out: [command(copy, os.path.join(out, str(i)))
                                      for i, copy in enumerate(copies_of(library, copies))], copies=copies)


def has_jobs_option(command):
    """Whether the converter takes --jobs yet: its help names the option."""
    # not through a pipe: under Wine the processes it starts may hold one open past its end
    _, outputs = run_processes([command + ["--help"]], check=False)
    return "--jobs" in outputs[0]


def converter_sides(name, base, has_jobs, spell):
    """murik-convert's serial side, and once it has --jobs its default beside it (else None)."""
    def command(extra):
        return lambda library, out: [base + OURS_OPTIONS + extra + ["--out", spell(out), spell(library)]]
    if not has_jobs:
        return Side(name, command([])), None
    return Side(name + " --jobs 1", command(["--jobs", "1"])), Side(name + ", default --jobs", command([]))


def generate(shape, folder, patches):
    result = subprocess.run([sys.executable, os.path.join(HERE, "generate_library.py"), shape, folder, str(patches)],
                            stdout=subprocess.PIPE, check=True)
    return int(result.stdout)


# ---- system calls and server requests per patch ---------------------------------------------


def strace_counts(commands, scratch, only=None):
    """Calls by name of one run of the commands, started at once, each under strace -f -c
    (only: the one call strace traces, where tracing every call would slow the run down)."""
    reports = [os.path.join(scratch, "strace-%d.txt" % i) for i in range(len(commands))]
    traced = ["-e", "trace=" + only] if only else []
    run_processes([["strace", "-f", "-c"] + traced + ["-o", report] + command
                   for report, command in zip(reports, commands)], check=False)
    counts = {}
    for report in reports:
        with open(report) as f:
            for line in f:
                fields = line.split()
                # % time, seconds, usecs/call, calls, [errors,] syscall
                if len(fields) >= 5 and fields[-1] != "total" and re.fullmatch(r"[\d.]+", fields[0]):
                    counts[fields[-1]] = counts.get(fields[-1], 0) + int(fields[3])
        os.remove(report)
    return counts


def strace_rows(programs, library, patches, scratch, only=None):
    """Calls per patch of each program (name, commands(folder, out)), a run over the library
    less a run over an empty folder."""
    empty = os.path.join(scratch, "empty")
    os.makedirs(empty, exist_ok=True)
    out = os.path.join(scratch, "counted")
    rows = []
    for name, commands in programs:
        counted = []
        for folder in (empty, library):
            shutil.rmtree(out, ignore_errors=True)
            os.makedirs(out)
            counted.append(strace_counts(commands(folder, out), scratch, only))
        rows.append((name, per_patch(counted[1], counted[0], patches)))
    shutil.rmtree(out, ignore_errors=True)
    return rows


def per_patch(full, empty, patches):
    names = set(full) | set(empty)
    return {name: (full.get(name, 0) - empty.get(name, 0)) / patches for name in names}


def print_counts(title, what, rows, patches, by_name=True):
    """rows: (name, calls by name per patch); the first is the reference."""
    print("%s per patch (a run over the tree less a run over an empty folder, / %d patches):" % (title, patches))
    for name, counts in rows:
        print("  %-40s %6.1f %s" % (name, sum(counts.values()), what))
    if by_name:
        shown = sorted({call for _, counts in rows for call, n in counts.items() if abs(n) >= 0.05})
        print("  %-28s" % "by name" + "".join(" %22s" % column_name(name) for name, _ in rows))
        for call in shown:
            print("  %-28s" % call + "".join(" %22.2f" % counts.get(call, 0) for _, counts in rows))
    print()


def column_name(name):
    """A program's name short enough for a column: io_floor, 8 threads -> io_floor 8 threads."""
    return name.replace(",", "").replace(" default --jobs", " --jobs default")[:22]


REQUEST = re.compile(r"^([0-9a-f]{4,8}): ([a-z_]+)\((?!\) = )")
FIRST_THREAD = re.compile(r"^([0-9a-f]{4,8}): init_first_thread\( unix_pid=(\d+),")
# a thread counts as the process's whose thread made it (neither program makes one elsewhere)
OWN_THREAD = re.compile(r"^([0-9a-f]{4,8}): new_thread\(\) = 0 \{ tid=([0-9a-f]+),")


def server_requests(trace, unix_pids):
    """Requests by name in the server's trace of each process (its threads' requests), by its
    Unix process id."""
    owner = {}
    counts = {pid: {} for pid in unix_pids}
    with open(trace, errors="replace") as f:
        for line in f:
            # a thread id may come back for another process once its thread has ended
            started = FIRST_THREAD.match(line)
            if started:
                owner[started.group(1)] = int(started.group(2))
            made = OWN_THREAD.match(line)
            if made:
                owner[made.group(2)] = owner.get(made.group(1))
            request = REQUEST.match(line)
            if request and owner.get(request.group(1)) in counts:
                by_name = counts[owner[request.group(1)]]
                by_name[request.group(2)] = by_name.get(request.group(2), 0) + 1
    return counts


class Wine:
    """A prefix and display of wine-env.sh, started here or by the caller (ctest's fixture)."""

    def __init__(self, directory, started_here):
        self.directory = directory
        self.started_here = started_here
        with open(os.path.join(directory, "wineserver")) as f:
            self.server = f.read().strip()
        self.env = dict(os.environ, WINEPREFIX=os.path.join(directory, "prefix"), WINEDEBUG="-all")

    @classmethod
    def start(cls, directory):
        subprocess.run([os.path.join(WINE_TESTS, "wine-env.sh"), "start", directory], stdout=subprocess.DEVNULL,
                       check=True)
        return cls(directory, True)

    def run_command(self, program, *args):
        return [os.path.join(WINE_TESTS, "wine-run.sh"), self.directory, program] + list(args)

    def keep_server(self):
        """A server that stays between runs, so that no run pays for starting one."""
        subprocess.run([self.server, "-p"], env=self.env, check=True)

    def stop(self):
        if self.started_here:
            subprocess.run([os.path.join(WINE_TESTS, "wine-env.sh"), "stop", self.directory],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)


def wine_request_counts(wine, programs, library, patches, scratch):
    """Server requests per patch of each program (name, command maker), in a prefix of this
    count's own whose server traces every request (wineserver -d1)."""
    subprocess.run([wine.server, "-k"], env=wine.env, check=False, stderr=subprocess.DEVNULL)
    trace = os.path.join(scratch, "server-trace.txt")
    with open(trace, "w") as trace_file:
        server = subprocess.Popen([wine.server, "-f", "-p", "-d1"], env=wine.env, stderr=trace_file)
    # a client that came before the server listened would start a server of its own, untraced
    time.sleep(1)
    if server.poll() is not None:
        fail("the tracing wineserver ended at once (%d)" % server.returncode)
    try:
        empty = os.path.join(scratch, "empty")
        os.makedirs(empty, exist_ok=True)
        out = os.path.join(scratch, "counted")
        # the first process of a server brings the prefix up to date: counted by neither
        first = programs[0][1](empty, out)[0]
        subprocess.run(first, env=wine.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        runs = []  # the process ids of each run, a run over the empty folder first
        for _, commands in programs:
            for folder in (empty, library):
                shutil.rmtree(out, ignore_errors=True)
                os.makedirs(out)
                processes = [subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                             for command in commands(folder, out)]
                for process in processes:
                    process.wait()
                runs.append([process.pid for process in processes])
    finally:
        subprocess.run([wine.server, "-k"], env=wine.env, check=False, stderr=subprocess.DEVNULL)
        server.wait()
    counts = server_requests(trace, [pid for pids in runs for pid in pids])
    os.remove(trace)
    if not all(counts.values()):
        fail("the tracing wineserver did not serve every counted run")

    def summed(pids):
        total = {}
        for pid in pids:
            for name, n in counts[pid].items():
                total[name] = total.get(name, 0) + n
        return total
    return [(name, per_patch(summed(runs[2 * index + 1]), summed(runs[2 * index]), patches))
            for index, (name, _) in enumerate(programs)]


# ---- the parts of a run ---------------------------------------------------------------------


def native_part(args, libraries, scratch):
    convert = os.path.join(args.linux_build, "murik-convert")
    floor = os.path.join(args.linux_build, "tests", "perf", "io_floor")
    for program in (convert, floor):
        if not os.access(program, os.X_OK):
            fail("build the linux preset first (%s is missing)" % program)
    require("strace", "strace")
    if not args.calls_only:
        native_timings(args, convert, floor, libraries, scratch)
    native_counts(args, convert, floor, libraries["tree"], scratch)
    if args.memory and not args.calls_only:
        memory(args, "natively", [convert], [floor], lambda path: path, scratch)


def native_timings(args, convert, floor, libraries, scratch):
    k = args.parallel
    same = lambda path: path
    floor_one = Side("io_floor, 1 thread", lambda library, out: [[floor, library, out]], "floor, 1 thread")
    floor_k = Side("io_floor, %d threads" % k, lambda library, out: [[floor, "--threads", str(k), library, out]],
                   "floor, %d threads" % k)
    floor_copies = copies_side("io_floor", k, lambda copy, out: [floor, copy, out])
    jobs = has_jobs_option([convert])
    for shape, (title, library, patches) in libraries.items():
        serial, parallel = converter_sides("murik-convert", [convert], jobs, same)
        sides = [floor_one, serial, floor_k] + ([parallel] if parallel else [])
        if shape == "tree":
            sides.insert(3, floor_copies)
        compare("natively, " + title, sides, [floor_one, floor_k], library, patches, args.native_rounds, scratch)
        if not parallel:
            print("  (murik-convert has no --jobs yet: its run is the serial one)\n")


def counted_programs(floor, convert, k, has_jobs, spell=lambda path: path):
    """The programs whose calls are counted, as (name, commands(folder, out)): the floor in one
    thread, in K threads and as K processes, then murik-convert as converter_sides times it.
    floor and convert are command prefixes."""
    programs = [("io_floor, 1 thread", lambda folder, out: [floor + [spell(folder), spell(out)]]),
                ("io_floor, %d threads" % k,
                 lambda folder, out: [floor + ["--threads", str(k), spell(folder), spell(out)]]),
                ("io_floor, %d processes" % k,
                 lambda folder, out: [floor + ["--part", "%d/%d" % (i, k), spell(folder), spell(out)]
                                      for i in range(k)])]
    jobs = [("murik-convert --jobs 1", ["--jobs", "1"]), ("murik-convert, default --jobs", [])] if has_jobs else \
        [("murik-convert", [])]
    for name, extra in jobs:
        programs.append((name, lambda folder, out, extra=extra:
                         [convert + OURS_OPTIONS + extra + ["--out", spell(out), spell(folder)]]))
    return programs


def native_counts(args, convert, floor, tree, scratch):
    _, library, patches = tree
    programs = counted_programs([floor], [convert], args.parallel, has_jobs_option([convert]))
    rows = strace_rows(programs, library, patches, scratch)
    print_counts("natively, system calls (strace -f -c) on the tree", "calls", rows, patches)


def memory(args, where, convert, floor, spell, scratch):
    """Peak resident size per patch of one run over a tree of args.memory patches, beside a
    run over a tenth as many (what each added patch costs)."""
    rows = []
    for patches in (args.memory // 10, args.memory):
        library = os.path.join(scratch, "memory-%d" % patches)
        if not os.path.isdir(library):
            generate("tree", library, patches)
        out = os.path.join(scratch, "out")
        peaks = []
        for command in (convert + OURS_OPTIONS + ["--out", spell(out), spell(library)],
                        floor + [spell(library), spell(out)]):
            shutil.rmtree(out, ignore_errors=True)
            peaks.append(peak_memory_kb(command, scratch))
        shutil.rmtree(out, ignore_errors=True)
        rows.append((patches, peaks))
    (small, small_peaks), (large, large_peaks) = rows
    print("%s, peak memory (the largest resident size) on a tree of %d patches, one run each:" % (where, large))
    for index, name in enumerate(("murik-convert", "io_floor")):
        total = large_peaks[index] * 1024
        added = (large_peaks[index] - small_peaks[index]) * 1024 / (large - small)
        print("  %-20s %8.1f MB = %6.0f bytes a patch; each patch past the first %d adds %6.0f bytes"
              % (name, total / 2**20, total / large, small, added))
    print("  (goal: under 2 KB a patch, 2048 bytes)\n")


def wine_part(args, libraries, scratch):
    convert = os.path.join(args.windows_build, "murik-convert.exe")
    floor = os.path.join(args.windows_build, "tests", "perf", "io_floor.exe")
    for program in (convert, floor):
        if not os.path.isfile(program):
            fail("build the windows preset first (%s is missing)" % program)
    require("strace", "strace")
    wine = Wine(args.wine_dir, False) if args.wine_dir else Wine.start(os.path.join(scratch, "wine"))
    _, library, patches = libraries["tree"]
    try:
        if wine.started_here:
            wine.keep_server()
        if not args.calls_only:
            wine_timings(args, wine, convert, floor, libraries, scratch)
            if args.plugin_banks is not None:
                plugin_run(args, wine, convert)
            if args.memory:
                memory(args, "under Wine", wine.run_command(convert), wine.run_command(floor), windows_path,
                       scratch)
        programs = counted_programs(wine.run_command(floor), wine.run_command(convert), args.parallel,
                                    has_jobs_option(wine.run_command(convert)), windows_path)
        rows = strace_rows(programs, library, patches, scratch, only="futex")
        print_counts("under Wine, futex calls (strace -f -c; a thread waiting for a lock another thread of its "
                     "process holds, or waking one)", "calls", rows, patches, by_name=False)
    finally:
        wine.stop()
    counting = Wine.start(os.path.join(scratch, "wine-counted"))
    try:
        programs = counted_programs(counting.run_command(floor), counting.run_command(convert), args.parallel,
                                    has_jobs_option(counting.run_command(convert)), windows_path)
        rows = wine_request_counts(counting, programs, library, patches, scratch)
        print_counts("under Wine, wineserver requests (its -d1 trace, the program's own threads) on the tree",
                     "requests", rows, patches)
    finally:
        counting.stop()


def wine_timings(args, wine, convert, floor, libraries, scratch):
    k = args.parallel
    run = wine.run_command
    spell = windows_path
    floor_one = Side("io_floor.exe, 1 thread", lambda library, out: [run(floor, spell(library), spell(out))],
                     "floor, 1 thread")
    floor_threads = Side("io_floor.exe, %d threads" % k,
                         lambda library, out: [run(floor, "--threads", str(k), spell(library), spell(out))])
    floor_processes = Side("io_floor.exe, %d processes" % k,
                           lambda library, out: [run(floor, "--part", "%d/%d" % (i, k), spell(library), spell(out))
                                                 for i in range(k)], "floor, %d processes" % k)
    floor_copies = copies_side("io_floor.exe", k, lambda copy, out: run(floor, spell(copy), spell(out)))
    jobs = has_jobs_option(run(convert))
    for shape, (title, library, patches) in libraries.items():
        serial, parallel = converter_sides("murik-convert.exe", run(convert), jobs, spell)
        sides = [floor_one, serial, floor_threads, floor_processes] + ([parallel] if parallel else [])
        if shape == "tree":
            sides.insert(4, floor_copies)
        references = [floor_one, floor_processes]
        if args.release_exe:
            # the release that the engine's goals are counted from, beside today's build
            release, _ = converter_sides("murik-convert.exe, --release-exe", run(args.release_exe), False,
                                         spell)
            release.short = "release"
            sides.insert(2, release)
            references.append(release)
        rounds = args.wine_flat_rounds if shape == "flat" else args.wine_rounds
        compare("under Wine, " + title, sides, references, library, patches, rounds, scratch)
        if not parallel:
            print("  (murik-convert.exe has no --jobs yet: its run is the serial one)\n")


def plugin_run(args, wine, convert):
    """The developers' benchmark of the plug-in's library run, as it prints it."""
    build = args.windows_build
    command = [os.path.join(WINE_TESTS, "run_library_benchmark.sh"), str(args.plugin_banks),
               str(args.plugin_rounds), wine.directory, os.path.join(build, "tests", "wine", "library_host.exe"),
               os.path.join(build, "Murik_RE_Converter.dll"), convert]
    _, outputs = run_processes([command])
    print("under Wine, the plug-in's library run against murik-convert.exe (tests/wine/run_library_benchmark.sh):")
    for line in outputs[0].splitlines():
        print("  " + line)
    print()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--linux-build", default=os.path.join(ROOT, "build", "linux"))
    parser.add_argument("--windows-build", default=os.path.join(ROOT, "build", "windows"))
    parser.add_argument("--wine-dir", help="a Wine started by wine-env.sh (default: one of this run's own)")
    parser.add_argument("--only", choices=["native", "wine"], help="one system alone (default: both)")
    parser.add_argument("--tree", type=int, default=2000, help="patches of the tree (default 2000)")
    parser.add_argument("--flat", type=int, default=20000, help="patches of the flat folder (default 20000)")
    parser.add_argument("--memory", type=int, default=100000,
                        help="patches of the tree whose peak memory is taken, 0 for none (default 100000)")
    parser.add_argument("--parallel", type=int, default=min(8, os.cpu_count() or 1),
                        help="threads or processes of the parallel floor (default: the cores up to 8)")
    parser.add_argument("--native-rounds", type=int, default=11)
    parser.add_argument("--wine-rounds", type=int, default=5)
    parser.add_argument("--wine-flat-rounds", type=int, default=3)
    parser.add_argument("--plugin-banks", type=int, default=9,
                        help="banks of run_library_benchmark.sh's library; -1 leaves it out (default 9)")
    parser.add_argument("--plugin-rounds", type=int, default=3)
    parser.add_argument("--release-exe", help="a released murik-convert.exe to time beside this build's under Wine")
    parser.add_argument("--calls-only", action="store_true",
                        help="only the calls per patch (system calls, futex calls and server requests), no timings")
    args = parser.parse_args()
    if args.plugin_banks < 0:
        args.plugin_banks = None

    scratch = tempfile.mkdtemp(prefix="murik-library-speed.")
    try:
        libraries = {}
        shapes = (("tree", args.tree, "a tree of %d patches in 100 folders"),
                  ("flat", args.flat, "a flat folder of %d patches"))
        # the calls are counted on the tree alone
        for shape, patches, title in shapes[:1] if args.calls_only else shapes:
            folder = os.path.join(scratch, shape)
            written = generate(shape, folder, patches)
            libraries[shape] = (title % written, folder, written)
        for copy in copies_of(libraries["tree"][1], 1 if args.calls_only else args.parallel)[1:]:
            generate("tree", copy, args.tree)
        flat = "" if args.calls_only else " and a flat folder of %d" % args.flat
        print("library_speed: a tree of %d patches (10 banks x 10 sections)%s; parallel runs with %d threads or "
              "processes; %d cores\n" % (args.tree, flat, args.parallel, os.cpu_count() or 0))
        if args.only in (None, "native"):
            native_part(args, libraries, scratch)
        if args.only in (None, "wine"):
            wine_part(args, libraries, scratch)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
