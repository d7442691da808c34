"""What the Ardour host tests share: a scratch home for Ardour, its plug-in scanner, and failing
with everything Ardour said."""

import hashlib
import os
import shutil
import subprocess
import sys

# Found by CMake (tests/hosts/CMakeLists.txt) and handed over by ctest.
SCANNER = os.environ.get("MURIK_ARDOUR_VST_SCANNER", "")
LUA_SESSION = os.environ.get("MURIK_ARDOUR_LUA", "")
# The scanner's libraries lie beside it, in a folder named like Ardour's cache (ardour7).
ARDOUR_LIBS = os.path.dirname(SCANNER)
ARDOUR_NAME = os.path.basename(ARDOUR_LIBS)


def fail(message, output=None):
    print("FAIL: " + message)
    if output is not None:
        print("--- what Ardour said:")
        print(output.rstrip() or "(nothing)")
    sys.exit(1)


def require(path, variable):
    if not path or not os.access(path, os.X_OK):
        fail("%s is %r, not a program: install Debian's ardour package (scripts/setup.sh does) and "
             "configure again, or set the CMake cache variable %s" % (variable, path, variable))


def scratch_environment(scratch):
    """A fresh HOME and XDG folders under scratch, so that no user's Ardour settings or plug-in
    cache take part and nothing is left behind outside the build folder."""
    shutil.rmtree(scratch, ignore_errors=True)
    env = {key: value for key, value in os.environ.items() if not key.startswith("XDG_")}
    env["HOME"] = os.path.join(scratch, "home")
    for name in ("CACHE", "CONFIG", "DATA", "STATE"):
        env["XDG_%s_HOME" % name] = os.path.join(scratch, name.lower())
    for key in ("HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"):
        os.makedirs(env[key])
    return env


def run(command, env, timeout):
    """Runs command and returns (exit status, stdout and stderr together); a hang is a failure."""
    try:
        done = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=timeout, text=True, errors="replace")
    except subprocess.TimeoutExpired as e:
        output = e.stdout.decode(errors="replace") if isinstance(e.stdout, bytes) else (e.stdout or "")
        fail("%s did not finish within %d s" % (command[0], timeout), output)
    return done.returncode, done.stdout


def cache_file(env, plugin_path):
    """The scanner's result for plugin_path: named after the SHA-1 of the path exactly as given."""
    digest = hashlib.sha1(plugin_path.encode()).hexdigest()
    return os.path.join(env["XDG_CACHE_HOME"], ARDOUR_NAME, "vst", digest + "-x64.v2i")


def scan(plugin_path, env):
    """Runs Ardour's VST 2 scanner on plugin_path and returns (cache file, scanner output). The
    scanner exits 0 even when the plug-in does not load, so only the cache file tells."""
    require(SCANNER, "MURIK_ARDOUR_VST_SCANNER")
    scanner_env = dict(env, LD_LIBRARY_PATH=ARDOUR_LIBS)
    # -f: a cache older than the plug-in would be ignored, and the build just wrote the plug-in.
    status, output = run([SCANNER, "-f", "-v", plugin_path], scanner_env, 60)
    if status != 0:
        fail("ardour-vst-scanner exited with %d" % status, output)
    result = cache_file(env, plugin_path)
    if not os.path.isfile(result):
        found = []
        for folder, _, files in os.walk(env["XDG_CACHE_HOME"]):
            found += [os.path.join(folder, f) for f in files]
        fail("ardour-vst-scanner wrote no %s (cache holds: %s)" % (result, ", ".join(found) or "nothing"),
             output)
    return result, output
