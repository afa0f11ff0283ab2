-- wrk -s update_user_data.lua: UpdateUserData with a 4 KB value, ticket from $TICKET.
wrk.method = "POST"
wrk.body = '{"Data":{"global":"' .. string.rep("g", 4096) .. '"}}'
wrk.headers["Content-Type"] = "application/json"
wrk.headers["X-Authorization"] = os.getenv("TICKET")
