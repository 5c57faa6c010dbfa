# Reads the month's timelines, one for each seed, and prints the first one's days and a row of checks for each.
# A session starts at a "session" event; what changed between two of them belongs to the first. An "away" event
# gives the seconds of the time away that follows.
BEGIN {
    FS = "\t"
    split("gun-grade pet-grade fish-grade skins pass-level relics challenge boss hunt", items, " ")
    split("gun pet fish skin pass relic challenge boss hunt", itemNames, " ")
    # The grades from which a collection counts as near its top.
    upper["gun-grade"] = gunUpper; upper["pet-grade"] = petUpper; upper["fish-grade"] = fishUpper
}

FNR == 1 { ++run; session = 0; away = 0 }

# Seconds played, without the time away.
{ event = $2; value = $3 + 0; seconds = $1 - away }

event == "away" { away += value; next }

event == "session" {
    session = value
    sessions[run] = session
    sessionAt[run, session] = seconds
    next
}

event == "best" {
    if (value > best[run]) {
        best[run] = value
        newBest[run, session] = 1
        bestAt[run] = seconds
    }
}

event == "rebirths" && value > 0 {
    # Play time, without the time away: sessions × their length is near enough for a ratio.
    rebirthBest[run, value] = best[run]
    rebirthAt[run, value] = seconds
    rebirthSession[run, value] = session
    rebirthCount[run] = value
}

event == "round" {
    for (r = lastBack[run] + 1; r <= rebirthCount[run]; ++r) {
        if (value < rebirthBest[run, r]) break
        backAt[run, r] = seconds
        lastBack[run] = r
    }
}

# The pass starts over in a new season, so its top is kept as it is reached.
event == "pass-level" && value >= passTop && !((run) in passFullAt) { passFullAt[run] = session }
event == "pass-claimed" && value > mostClaimed[run] {
    mostClaimed[run] = value
    if (value >= passTop) claimedAt[run] = session
}

event == "gems-earned" { gemsEarned[run, session] = value }
event == "gems-spent" { gemsSpent[run, session] = value }

{
    for (i in items) {
        if (event != items[i]) continue
        if (!((run, event) in top) || value > top[run, event]) {
            if ((run, event) in top) {
                newItem[run, session] = 1
                day = dayOf(session)
                if (!((run, day, i) in newFrom)) newFrom[run, day, i] = value
                newTo[run, day, i] = value
            }
            top[run, event] = value
            if ((event in upper) && value >= upper[event] && !((run, event) in upperAt)) upperAt[run, event] = session
        }
    }
    now[run, event] = value
    state[run, session, event] = value
    stateBest[run, session] = best[run]
}

function roundName(round) { return (int(round / 5) + 1) "-" (round % 5 + 1) }

# What a session left, carried from the last session that changed it.
function carried(r, s, event,    k) {
    for (k = s; k >= 0; --k) if ((r, k, event) in state) return state[r, k, event]
    return 0
}

function dayOf(s) { return int((s - 1) / sessionsPerDay) + 1 }

function printDays(r,    day, s, i, first, last, line, earned, spent, previousEarned, previousSpent) {
    print "| Day | Best stage | Rebirths | Gun, pet, fish grades | Skins | Pass level | Relics | Gems earned, spent | New |"
    print "|---|---|---|---|---|---|---|---|---|"
    for (day = 1; day <= dayOf(sessions[r]); ++day) {
        first = (day - 1) * sessionsPerDay + 1
        last = day * sessionsPerDay
        line = ""
        for (s = first; s <= last && s <= sessions[r]; ++s) if (newBest[r, s]) line = " best " roundName(bestBy(r, s))
        for (i = 1; i in items; ++i)
            if ((r, day, i) in newFrom)
                line = line " " itemNames[i] " " newFrom[r, day, i] \
                       (newTo[r, day, i] != newFrom[r, day, i] ? "-" newTo[r, day, i] : "")
        earned = carried(r, last, "gems-earned"); spent = carried(r, last, "gems-spent")
        printf "| %d | %s | %d | %d, %d, %d | %d | %d | %d | %d, %d |%s |\n", day, roundName(bestBy(r, last)),
               carried(r, last, "rebirths"), carried(r, last, "gun-grade"), carried(r, last, "pet-grade"),
               carried(r, last, "fish-grade"), carried(r, last, "skins"), carried(r, last, "pass-level"),
               carried(r, last, "relics"), earned - previousEarned, spent - previousSpent, line
        previousEarned = earned; previousSpent = spent
    }
}

function bestBy(r, s,    k) {
    for (k = s; k >= 0; --k) if ((r, k) in stateBest) return stateBest[r, k]
    return 0
}

# The checks: sessions with nothing new, the longest run of sessions without a new best stage or item, the
# longest without a new best stage, the day the pass level was full and the day every slot of its free track was
# claimed, the fewest gems earned in a week, the days the
# collections reached their upper grades, and the slowest return to the best after a rebirth.
function checks(r,    s, quiet, streak, longest, wall, longestWall, day, week, weekGems, fewest, n, worst, took, back, ratio) {
    for (s = 1; s <= sessions[r]; ++s) {
        fresh = newBest[r, s] || newItem[r, s]
        if (!fresh) ++quiet
        streak = fresh ? 0 : streak + 1
        if (streak > longest) longest = streak
        wall = newBest[r, s] ? 0 : wall + 1
        if (wall > longestWall) longestWall = wall
    }
    passDay = (r in passFullAt) ? "day " dayOf(passFullAt[r]) : "not yet"
    claimedDay = (r in claimedAt) ? "day " dayOf(claimedAt[r]) : "not yet: " (mostClaimed[r] + 0) " of " passTop
    fewest = -1
    for (week = 0; week * 7 * sessionsPerDay < sessions[r]; ++week) {
        n = (week + 1) * 7 * sessionsPerDay
        if (n > sessions[r]) break
        weekGems = carried(r, n, "gems-earned") - carried(r, week * 7 * sessionsPerDay, "gems-earned")
        if (fewest < 0 || weekGems < fewest) fewest = weekGems
    }
    worst = 0
    for (n = 1; n <= rebirthCount[r]; ++n) {
        if (!((r, n) in backAt)) continue
        # The time it took to reach the old best the first time, from the rebirth before, against the time back.
        took = bestReachedBefore(r, n) - rebirthAt[r, n - 1]
        back = backAt[r, n] - rebirthAt[r, n]
        if (took > 0 && back / took > worst) worst = back / took
    }
    return sprintf("%d | %d | %d | %s | %s | %s | %s | %s | %s | %.0f %%", quiet, longest, longestWall, passDay, claimedDay,
                   fewest < 0 ? "-" : fewest, upperDay(r, "gun-grade"), upperDay(r, "pet-grade"),
                   upperDay(r, "fish-grade"), 100 * worst)
}

function bestReachedBefore(r, n) { return firstBestAt[r, rebirthBest[r, n]] }

function upperDay(r, event) { return ((r, event) in upperAt) ? "day " dayOf(upperAt[r, event]) : "not yet" }

# The first moment that each best was reached.
event == "best" && !((run, value) in firstBestAt) { firstBestAt[run, value] = seconds }

END {
    printDays(1)
    print ""
    print "| Seed | Sessions with nothing new | Longest run without anything new | Longest run without a new best | Pass level full | Every pass slot claimed | Fewest gems in a week | Gun grade " gunUpper " | Pet grade " petUpper " | Fish grade " fishUpper " | Slowest return to the best |"
    print "|---|---|---|---|---|---|---|---|---|---|---|"
    for (r = 1; r <= run; ++r) print "| " r " | " checks(r) " |"
    print ""
    print "Pass slots 3, 6 ... 24 cost an ad, and each slot waits for the one before: without ads the track stops at slot 2."
    print "Once every slot is claimed, the player starts the next season, and the pass level starts over."
    print "Relics stay at 0: they are drawn in the adventure, which the lobby does not offer yet."
}
