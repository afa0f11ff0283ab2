-- wrk -s login_device.lua: LoginWithAndroidDeviceID with the game's login info request
-- (title data keys, account info, statistics, inventory, read-only data), each thread cycling
-- over 256 device ids of its own: after the first round every call is a returning login.
local counter = 0
local prefix = ""
local ids = 256
local info = '{"GetTitleData":true,"TitleDataKeys":["abm_android","ver_android","qv_lootbox_tuning",'
  .. '"release_dates","special_events","app_tuning","force_update_android","community_info",'
  .. '"dailies_button_order","merch_info"],"GetUserAccountInfo":true,"GetPlayerStatistics":true,'
  .. '"GetUserInventory":true,"GetUserReadOnlyData":true}'

function setup(thread)
  thread:set("prefix", tostring(math.random(1, 1e9)) .. "-" .. tostring(os.time()))
end

function init(args)
  prefix = wrk.thread:get("prefix") or tostring(math.random(1, 1e9))
end

function request()
  counter = counter + 1
  local body = '{"AndroidDeviceId":"wrk-' .. prefix .. '-' .. (counter % ids) .. '","AndroidDevice":"wrk",'
    .. '"OS":"Linux","CreateAccount":true,"InfoRequestParameters":' .. info .. '}'
  return wrk.format("POST", "/Client/LoginWithAndroidDeviceID", {["Content-Type"] = "application/json"}, body)
end
