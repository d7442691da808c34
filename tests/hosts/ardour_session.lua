-- Run by ardour7-lua: a headless Ardour session on the dummy engine with the plug-in on a track.
--   ardour7-lua ardour_session.lua SESSION_DIR PLUGIN_NAME
-- Prints "murik KEY VALUE" lines for ardour_lua_session_test.py to check; stops with an error
-- (exit status 1) as soon as a step fails, since later steps would crash Ardour on a nil object.

local session_dir, plugin_name = arg[1], arg[2]
local parameter = 100

local function say(key, ...)
  local words = { "murik", key }
  for _, v in ipairs({ ... }) do words[#words + 1] = tostring(v) end
  io.stdout:write(table.concat(words, " ") .. "\n")
  io.stdout:flush()
end

-- Release builds hide the dummy engine; it is the one that needs no sound card.
ARDOUR.config():set_hide_dummy_backend(false)
local backend = AudioEngine:set_backend("None (Dummy)", "", "")
if not backend or backend:isnil() then error("the dummy audio engine is not available") end
-- Every capture port of this device carries the constant 0.5 (-6.02 dBFS).
if backend:set_device_name("DC -6dBFS (+.5)") ~= 0 then error("the dummy engine has no DC device") end
if AudioEngine:start(false) ~= 0 then error("the dummy audio engine did not start") end

local session = create_session(session_dir, "murik", 48000)
if not session then error("could not create a session in " .. session_dir) end

for info in ARDOUR.LuaAPI.list_plugins():iter() do
  if info.type == ARDOUR.PluginType.LXVST then say("listed", info.unique_id, info.name) end
end

local tracks = session:new_audio_track(2, 2, nil, 1, "murik", ARDOUR.PresentationInfo.max_order,
  ARDOUR.TrackMode.Normal, true)
if tracks:size() ~= 1 then error("could not add an audio track") end
local track = tracks:front()

local processor = ARDOUR.LuaAPI.new_plugin(session, plugin_name, ARDOUR.PluginType.LXVST, "")
if processor:isnil() then error("Ardour has no LXVST plug-in named " .. plugin_name) end
if track:add_processor_by_index(processor, 0, nil, true) ~= 0 then error("could not add the plug-in to the track") end

local plugin = processor:to_insert():plugin(0)
say("name", plugin:name())
say("maker", plugin:maker())
say("unique_id", plugin:unique_id())
say("parameters", plugin:parameter_count())
say("inputs", plugin:get_info().n_inputs:n_audio())
say("outputs", plugin:get_info().n_outputs:n_audio())
say("instrument", plugin:get_info():is_instrument())

-- Feed the track from the DC capture ports and listen to its input, so its meter (after the
-- plug-in) shows what the plug-in passed through.
track:input():audio(0):connect("system:capture_1")
track:input():audio(1):connect("system:capture_2")
track:monitoring_control():set_value(ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)

for _, value in ipairs({ 0.25, 0.75 }) do
  if not ARDOUR.LuaAPI.set_processor_param(processor, parameter, value) then
    error("could not set parameter " .. parameter)
  end
  ARDOUR.LuaAPI.usleep(500000)
  -- The first result is the value; the second holds the call's reference arguments.
  local got = ARDOUR.LuaAPI.get_processor_param(processor, parameter)
  say("parameter", parameter, value, got)
end

local meter = track:peak_meter()
say("meter_db", meter:meter_level(0, ARDOUR.MeterType.MeterPeak), meter:meter_level(1, ARDOUR.MeterType.MeterPeak))

close_session()
say("closed")
