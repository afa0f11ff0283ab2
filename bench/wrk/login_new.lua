-- wrk -s login_new.lua: LoginWithCustomID, every call with an id never seen before.
local counter = 0
local prefix = ""

function setup(thread)
  thread:set("prefix", tostring(math.random(1, 1e9)) .. "-" .. tostring(os.time()))
end

function init(args)
  prefix = wrk.thread:get("prefix") or tostring(math.random(1, 1e9))
end

function request()
  counter = counter + 1
  local body = '{"CustomId":"wrk-' .. prefix .. '-' .. counter .. '","CreateAccount":true}'
  return wrk.format("POST", "/Client/LoginWithCustomID", {["Content-Type"] = "application/json"}, body)
end
