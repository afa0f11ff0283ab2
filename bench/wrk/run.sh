#!/usr/bin/env bash
# wrk against mirelo-backend on loopback: GetTime, UpdateUserData 4 KB, first logins, returning
# device logins with the game's login info request.
#   bench/wrk/run.sh BUILD/apps/mirelo-backend/mirelo-backend [SECONDS]
set -euo pipefail
binary=$1
seconds=${2:-10}
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d /tmp/mirelo-wrk-XXXXXX)
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
"$binary" --port "$port" --db "$dir/wrk.sqlite" > "$dir/server.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$dir"' EXIT
sleep 0.5
url=http://127.0.0.1:$port
TICKET=$(curl -s -X POST -H 'Content-Type: application/json' -d '{"CustomId":"wrk-main","CreateAccount":true}' \
  "$url/Client/LoginWithCustomID" | python3 -c 'import json,sys; print(json.load(sys.stdin)["data"]["SessionTicket"])')
export TICKET
for script in get_time update_user_data login_new login_device; do
  case $script in
    get_time) path=/Client/GetTime ;;
    update_user_data) path=/Client/UpdateUserData ;;
    login_new) path=/Client/LoginWithCustomID ;;
    login_device) path=/Client/LoginWithAndroidDeviceID ;;
  esac
  echo "== $script"
  wrk -t8 -c64 -d"${seconds}s" --latency -s "$here/$script.lua" "$url$path" | grep -E "Requests/sec|Non-2xx|Socket errors|50%|99%"
done
