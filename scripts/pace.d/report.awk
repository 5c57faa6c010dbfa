# Reads one playtest timeline for each seed, and prints the pace table with a column for each.
BEGIN {
    FS = "\t"
    wallSeconds = 120
    contentCount = split("Rebirth Fish Mine Pet Rank Boss Skin Monster Adventure", contents, " ")
}

FNR == 1 { ++run }

{ seconds = $1 + 0; event = $2; value = $3 + 0 }

# Time in a side run is no wait on the road.
event == "mode" && value != 0 { leftRoad[run] = seconds }
event == "mode" && value == 0 && (run in leftRoad) { offRoad[run] += seconds - leftRoad[run]; delete leftRoad[run] }

event == "power" || event == "speed" || event == "income" {
    if (!(run in firstUpgrade)) firstUpgrade[run] = seconds
    wait = seconds - bought[run] - (offRoad[run] - offRoadAtPurchase[run])
    if (bought[run] < 3600 && wait > longestWait[run]) longestWait[run] = wait
    bought[run] = seconds
    offRoadAtPurchase[run] = offRoad[run]
}

# The first wall is the first round that stays unbeaten for wallSeconds.
(event == "best" || event == "rebirths") && !(run in wallAt) && seconds - bestAt[run] >= wallSeconds {
    wallAt[run] = bestAt[run]
    wall[run] = now[run, "best"]
}

event == "best" { bestAt[run] = seconds }

event == "lost" && !(run in firstLoss) { firstLoss[run] = roundName(value) }

event == "rebirths" && value == 1 {
    rebirthAt[run] = seconds
    oldBest[run] = now[run, "best"]
    oldBestAt[run] = bestAt[run]
}

event == "rebirths" { walls[run] = walls[run] " " (int(now[run, "best"] / 5) + 1) }

event == "cats" && now[run, "rebirths"] == 1 { catsBought[run] = value }

event == "round" && (run in oldBest) && !(run in backIn) && value >= oldBest[run] {
    backIn[run] = seconds - rebirthAt[run]
}

event ~ /^open-/ { openAt[run, substr(event, 6)] = seconds }

{ now[run, event] = value }

function roundName(round) { return (int(round / 5) + 1) "-" (round % 5 + 1) }

function minutes(time) { return sprintf("%.1f min", time / 60) }

function cell(row, r) {
    if (row == "first upgrade") return (r in firstUpgrade) ? sprintf("%.0f s", firstUpgrade[r]) : "never"
    if (row == "untouched") return untouchedWins[r] " s"
    if (row == "first loss") return (r in firstLoss) ? firstLoss[r] : "none"
    if (row == "wall") return (r in wallAt) ? roundName(wall[r]) " at " minutes(wallAt[r]) : "none"
    if (row == "rebirth") return (r in rebirthAt) ? minutes(rebirthAt[r]) ", " (catsBought[r] + 0) " cats" : "none"
    if (row == "back") return (r in backIn) ? sprintf("%.0f %%", 100 * backIn[r] / oldBestAt[r]) : "never"
    if (row == "wait") return sprintf("%.0f s", longestWait[r])
    if (row == "walls") return substr(walls[r], 2)
    if (row == "end") return roundName(now[r, "best"]) ", " now[r, "cats"] " cats"
    if (row == "ruby") return (now[r, "ruby-power"] + 0) ", " (now[r, "ruby-income"] + 0)
    if (row == "owned")
        return sprintf("%d, +%d %%, +%d %%, +%d %%", now[r, "gun-grade"], now[r, "fish-damage"],
                       now[r, "pet-money"], now[r, "skin-damage"])
    return ((r, row) in openAt) ? sprintf("%.0f min", openAt[r, row] / 60) : "not yet"
}

function printRow(title, target, row,    r) {
    printf "| %s | %s |", title, target
    for (r = 1; r <= run; ++r) printf " %s |", cell(row, r)
    print ""
}

END {
    split(untouched, untouchedWins, " ")
    header = "| Moment | Target |"
    rule = "|---|---|"
    for (r = 1; r <= run; ++r) {
        header = header " Seed " r " |"
        rule = rule "---|"
    }
    print header "\n" rule
    printRow("First upgrade", "within 20 s", "first upgrade")
    printRow("First round won, untouched", "within 60 s", "untouched")
    printRow("First round lost", "", "first loss")
    printRow("First wall", "10 to 20 min", "wall")
    printRow("First rebirth", "buys the second cat", "rebirth")
    printRow("Time to win the old best back", "under 50 %", "back")
    printRow("Longest wait for an upgrade, first hour", "120 s", "wait")
    for (c = 1; c <= contentCount; ++c) printRow(contents[c] " opens", "within 180 min", contents[c])
    printRow("Rebirths at stages", "", "walls")
    printRow("At the end", "", "end")
    printRow("Ruby Power and Income levels", "", "ruby")
    printRow("Best gun grade; fish, pet and skin bonus", "", "owned")
}
