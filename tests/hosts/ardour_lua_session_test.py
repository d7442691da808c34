"""A real host runs the Linux plug-in: Ardour's headless Lua session tool creates a session on the
dummy audio engine, puts the plug-in on a track, sets a parameter while the engine processes and
reads it back, and meters what the plug-in passes through.
    ardour_lua_session_test.py PATH/TO/Murik_RE_Converter.so SCRATCH_DIR"""

import os
import shutil
import sys
import time

import ardour_host

NAME = "Murik_RE_VST_Converter"
UNIQUE_ID = str(0x4D755256)  # 'MuRV'
DC_DB = -6.0206  # the dummy engine's DC input, 0.5, passed through unchanged
LUA_NAME = os.path.basename(ardour_host.LUA_SESSION)


def facts(output):
    """The "murik KEY VALUE..." lines of the Lua script, by key."""
    found = {}
    for line in output.splitlines():
        words = line.split()
        if len(words) >= 2 and words[0] == "murik":
            found.setdefault(words[1], []).append(words[2:])
    return found


def main():
    if len(sys.argv) != 3:
        ardour_host.fail("usage: ardour_lua_session_test.py PATH/TO/Murik_RE_Converter.so SCRATCH_DIR")
    built = os.path.abspath(sys.argv[1])
    if not os.path.isfile(built):
        ardour_host.fail(built + " does not exist")
    scratch = os.path.abspath(sys.argv[2])
    env = ardour_host.scratch_environment(scratch)
    ardour_host.require(ardour_host.LUA_SESSION, "MURIK_ARDOUR_LUA")

    # Ardour searches LXVST_PATH recursively and follows links (a Wine prefix's z: leads to /),
    # so the plug-in gets a folder of its own. The session tool reads only the scanner's cache,
    # and takes it only if it is newer than the plug-in in whole seconds: a plug-in built in the
    # same second would be ignored, so the copy is dated a minute back.
    folder = os.path.join(scratch, "lxvst")
    os.makedirs(folder)
    plugin = os.path.join(folder, os.path.basename(built))
    shutil.copyfile(built, plugin)
    past = time.time() - 60
    os.utime(plugin, (past, past))
    _, scan_output = ardour_host.scan(plugin, env)

    env["LXVST_PATH"] = folder
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ardour_session.lua")
    status, output = ardour_host.run([ardour_host.LUA_SESSION, script, os.path.join(scratch, "session"), NAME],
                                     env, 120)
    said = scan_output + "--- %s:\n" % LUA_NAME + output
    if status != 0:
        ardour_host.fail("%s exited with %d" % (LUA_NAME, status), said)
    found = facts(output)

    def one(key):
        if key not in found:
            ardour_host.fail("%s reported no %s" % (LUA_NAME, key), said)
        return " ".join(found[key][0])

    problems = []

    def expect(what, got, expected):
        if got != expected:
            problems.append("%s is %r, expected %r" % (what, got, expected))

    expect("the LXVST plug-ins Ardour lists", found.get("listed"), [[UNIQUE_ID, NAME]])
    expect("name", one("name"), NAME)
    expect("maker", one("maker"), "Tolvane")
    expect("unique ID", one("unique_id"), UNIQUE_ID)
    expect("parameter count", one("parameters"), "1024")
    expect("audio inputs", one("inputs"), "2")
    expect("audio outputs", one("outputs"), "2")
    expect("is an instrument", one("instrument"), "true")
    one("parameter")
    for index, value, got in found["parameter"]:
        expect("parameter %s read back after setting %s" % (index, value), float(got), float(value))
    expect("sets of a parameter", len(found["parameter"]), 2)
    for channel, level in enumerate(found.get("meter_db", [[]])[0]):
        if level in ("-inf", "nan") or abs(float(level) - DC_DB) > 0.05:
            problems.append("channel %d after the plug-in meters %s dB, expected %.2f dB (the input)"
                            % (channel + 1, level, DC_DB))
    expect("metered channels", len(found.get("meter_db", [[]])[0]), 2)
    one("closed")
    if problems:
        ardour_host.fail("Ardour's session with the plug-in is wrong:\n  " + "\n  ".join(problems), said)
    print(LUA_NAME + ": the plug-in ran on a track; parameter %s read back 0.25 and 0.75; both channels "
          "passed %.2f dB" % (found["parameter"][0][0], DC_DB))


if __name__ == "__main__":
    main()
