-- wrk -s get_time.lua: GetTime with the session ticket from $TICKET.
wrk.method = "POST"
wrk.body = "{}"
wrk.headers["Content-Type"] = "application/json"
wrk.headers["X-Authorization"] = os.getenv("TICKET")
