# Draws stage against time as SVG, with a line for each playtest timeline and the unlocks of the first.
BEGIN {
    FS = "\t"
    width = 900; height = 440; left = 50; right = 20; top = 44; bottom = 46
    if (!unit) unit = 60
    if (!unitName) unitName = "minutes played"
    colorCount = split("#e4572e #2e86ab #4c9f38 #9b5de5 #f2a541 #6b7280", colors, " ")
}

FNR == 1 { at[++run, 0] = 0; stage[run, 0] = 1 }

$2 == "round" {
    n = ++points[run]
    at[run, n] = $1 + 0
    stage[run, n] = $3 / 5 + 1
    if (stage[run, n] > topStage) topStage = stage[run, n]
}

run == 1 && $2 ~ /^open-/ { unlock[++unlocks] = substr($2, 6); unlockAt[unlocks] = $1 + 0 }

function x(time) { return left + (width - left - right) * time / seconds }

function y(value) { return height - bottom - (height - top - bottom) * value / topStage }

function line(x1, y1, x2, y2, style) {
    printf "<path d=\"M%.0f %.0fL%.0f %.0f\" %s/>\n", x1, y1, x2, y2, style
}

function label(px, py, anchor, text) {
    printf "<text x=\"%.0f\" y=\"%.0f\" text-anchor=\"%s\">%s</text>\n", px, py, anchor, text
}

function drawAxes(    value, time) {
    for (value = 0; value <= topStage; value += stageStep) {
        line(left, y(value), width - right, y(value), "stroke=\"#e5e7eb\"")
        label(left - 8, y(value) + 4, "end", value)
    }
    for (time = 0; time <= seconds; time += seconds / 6) label(x(time), height - bottom + 18, "middle", time / unit)
    label(width / 2, height - 8, "middle", unitName)
    label(8, 16, "start", "stage")
}

function drawRun(r,    n) {
    printf "<polyline fill=\"none\" stroke=\"%s\" stroke-width=\"%s\" points=\"", colors[(r - 1) % colorCount + 1],
           r == 1 ? 2.4 : 1
    for (n = 0; n <= points[r] && at[r, n] <= seconds; ++n) {
        if (n > 0 && stage[r, n] == 1) printf "%.0f,%.0f ", x(at[r, n]), y(stage[r, n - 1])
        printf "%.0f,%.0f ", x(at[r, n]), y(stage[r, n])
    }
    print "\"/>"
}

END {
    stageStep = 5 * (int(topStage / 50) + 1)
    topStage = stageStep * (int(topStage / stageStep) + 1)
    printf "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %d %d\" ", width, height
    print "font-family=\"sans-serif\" font-size=\"13\" fill=\"#374151\">"
    print "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>"
    drawAxes()
    for (u = 1; u <= unlocks; ++u) {
        line(x(unlockAt[u]), top, x(unlockAt[u]), y(0), "stroke=\"#9ca3af\" stroke-dasharray=\"3 4\"")
        label(x(unlockAt[u]), top - 6 - 16 * (u % 2), "middle", unlock[u])
    }
    for (r = run; r >= 1; --r) drawRun(r)
    print "</svg>"
}
