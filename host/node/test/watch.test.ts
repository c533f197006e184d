import assert from "node:assert/strict";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { describe, test } from "node:test";

import { callVerdict, createHelpers, HelperError } from "../src/index.js";
import type { CallEvent, CallIdentity, CallsenseMicrophone, CallsenseReport, WatchOptions } from "../src/index.js";
import { binDir, sceneDir, temporaryDir, writeProgram } from "./support.js";

/**
 * A `callsense` that runs the real one on the next scene of a list at every start, so a
 * watch sees the desktop change from poll to poll. It logs each start and end, which
 * shows whether two runs ever overlapped. "garbage" makes a run print a foreign line.
 */
function desktopSequence(scenes: string[]): { dir: string; log: () => string[] } {
    const dir = temporaryDir("watch");
    writeFileSync(join(dir, "count"), "0\n");
    writeFileSync(join(dir, "scenes"), scenes.map((s) => (s === "garbage" ? s : join(sceneDir, s))).join("\n") + "\n");
    const idle = join(sceneDir, "callsense-microphone-only.json");
    writeProgram(
        dir,
        "callsense",
        `dir="${dir}"
n=$(cat "$dir/count"); echo $((n + 1)) > "$dir/count"
echo "start $n" >> "$dir/log"
scene=$(sed -n "$((n + 1))p" "$dir/scenes")
[ -n "$scene" ] || scene="${idle}"
if [ "$scene" = garbage ]; then echo garbage; rc=0; else DESKTOP_SCENE="$scene" "${join(binDir, "callsense")}" "$@"; rc=$?; fi
echo "end $n" >> "$dir/log"
exit $rc`,
    );
    return { dir, log: () => readFileSync(join(dir, "log"), "utf8").trim().split("\n") };
}

/**
 * A `callsense` that prints the next report of a list at every start, with its microphone
 * key at the end when asked for it as the real one does, and logs its arguments. After the
 * list it keeps printing the last one.
 */
function printedSequence(steps: [CallsenseReport, CallsenseMicrophone][]): { dir: string; args: () => string[] } {
    const dir = temporaryDir("watch-microphone");
    writeFileSync(join(dir, "count"), "0\n");
    writeFileSync(join(dir, "plain"), steps.map(([report]) => JSON.stringify(report)).join("\n") + "\n");
    writeFileSync(
        join(dir, "asked"),
        steps.map(([report, microphone]) => JSON.stringify({ ...report, microphone })).join("\n") + "\n",
    );
    writeProgram(
        dir,
        "callsense",
        `dir="${dir}"
n=$(cat "$dir/count"); echo $((n + 1)) > "$dir/count"
echo "$*" >> "$dir/args"
lines="$dir/plain"
for a in "$@"; do [ "$a" = --microphone-users ] && lines="$dir/asked"; done
line=$(sed -n "$((n + 1))p" "$lines")
[ -n "$line" ] || line=$(tail -n 1 "$lines")
printf '%s\n' "$line"`,
    );
    return { dir, args: () => readFileSync(join(dir, "args"), "utf8").split("\n").slice(0, -1) };
}

function printed(scene: string): CallsenseReport {
    return JSON.parse(JSON.parse(readFileSync(join(sceneDir, scene), "utf8")).runs[0].stdout);
}

const named = (call: CallIdentity) => `${call.sessionFamily} ${call.meetingFingerprint ?? "-"}`;

// The call each event names, which with the microphone's verdict need not be the report's own
// family. The events of one call must name it alike, so this is all a host needs to match them.
const summary = (e: CallEvent) =>
    e.type === "callChanged" ? `${e.type} ${named(e.previousCall)} -> ${named(e.call)}` : `${e.type} ${named(e.call)}`;

/**
 * Watches the programs in `dir` until `stopAfter` events, or until `maxRuns` runs have
 * passed, so a watch that misses an event gives a short list instead of running forever.
 */
async function watchIn(
    dir: string,
    stopAfter: number,
    maxRuns: number,
    options: Omit<WatchOptions, "intervalMs" | "signal"> = {},
) {
    const controller = new AbortController();
    const events: string[] = [];
    let runs = 0;
    const helpers = createHelpers({
        binDir: dir,
        onSpawn: () => {
            runs += 1;
            if (runs > maxRuns) controller.abort();
        },
    });
    for await (const event of helpers.watchCalls({ ...options, intervalMs: 0, signal: controller.signal })) {
        events.push(summary(event));
        if (events.length === stopAfter) controller.abort();
    }
    return events;
}

async function watch(scenes: string[], stopAfter: number, hysteresis?: number) {
    const { dir, log } = desktopSequence(scenes);
    const events = await watchIn(dir, stopAfter, scenes.length + 4, hysteresis === undefined ? {} : { hysteresis });
    return { events, log: log() };
}

describe("watchCalls", () => {
    test("one odd report neither ends nor changes a call; two in a row do", async () => {
        const { events, log } = await watch(
            [
                "callsense-zoom-trusted.json",
                "callsense-microphone-only.json", // one report without a call
                "callsense-zoom-trusted.json",
                "garbage", // a failed run counts as a report without a call
                "callsense-zoom-trusted.json",
                "callsense-zoom-trusted-no-link.json", // no fingerprint: the same meeting
                "callsense-teams.json", // one report of another product
                "callsense-zoom-trusted.json",
                "callsense-teams.json",
                "callsense-teams.json",
                "callsense-microphone-only.json",
                "callsense-microphone-only.json",
            ],
            3,
        );
        const zoom = `zoom ${printed("callsense-zoom-trusted.json").meetingFingerprint}`;
        const teams = `teams ${printed("callsense-teams.json").meetingFingerprint ?? "-"}`;
        assert.deepEqual(events, [`callStarted ${zoom}`, `callChanged ${zoom} -> ${teams}`, `callEnded ${teams}`]);
        // Every run ended before the next began.
        log.forEach((entry, i) => assert.equal(entry, `${i % 2 === 0 ? "start" : "end"} ${Math.floor(i / 2)}`));
    });

    test("with a hysteresis of one, every report counts", async () => {
        const { events } = await watch(
            ["callsense-zoom-trusted.json", "callsense-microphone-only.json", "callsense-teams.json",
                "callsense-zoom-trusted.json"],
            4,
            1,
        );
        assert.deepEqual(events.map((e) => e.split(" ")[0]), ["callStarted", "callEnded", "callStarted", "callChanged"]);
    });

    describe("with microphoneUsers", () => {
        const zoom = printed("callsense-zoom-trusted.json");
        const otherZoomMeeting = { ...zoom, meetingFingerprint: "zoom:987654321" };
        const facetimeTitle = printed("callsense-facetime.json"); // a call by its window title alone
        const nothing = printed("callsense-microphone-only.json");
        const unavailable: CallsenseMicrophone = { available: false };
        const heldBy = (family: "zoom" | "teams"): CallsenseMicrophone => ({
            available: true,
            callLikely: true,
            sessionFamily: family,
            users: [{ pid: 702, bundleIdentifier: `${family}.helper`, kind: "meeting", sessionFamily: family,
                outputRunning: true }],
        });
        const dictationOnly: CallsenseMicrophone = {
            available: true,
            callLikely: false,
            sessionFamily: "unknown",
            users: [{ bundleIdentifier: "com.apple.CoreSpeech", kind: "dictation", sessionFamily: "unknown",
                outputRunning: false }],
        };
        const fingerprint = zoom.meetingFingerprint!;

        test("follows the microphone's verdict while Core Audio answers, the report's otherwise", async () => {
            const desktop: [CallsenseReport, CallsenseMicrophone][] = [
                [nothing, heldBy("teams")], // Teams holds the microphone behind other windows
                [nothing, heldBy("teams")],
                [facetimeTitle, dictationOnly], // a call's title while only dictation listens
                [facetimeTitle, dictationOnly],
                [zoom, unavailable],
                [nothing, unavailable],
                [nothing, unavailable],
            ];
            const asked = printedSequence(desktop);
            assert.deepEqual(await watchIn(asked.dir, 4, desktop.length + 4, { microphoneUsers: true }), [
                "callStarted teams -",
                "callEnded teams -",
                `callStarted zoom ${fingerprint}`,
                `callEnded zoom ${fingerprint}`,
            ]);
            assert.ok(asked.args().every((a) => a === "--microphone-users"), asked.args().join(" | "));

            // The same desktop watched without the option: the windows' verdict alone.
            const plain = printedSequence(desktop);
            assert.deepEqual(await watchIn(plain.dir, 2, desktop.length + 4), [
                "callStarted facetime -",
                "callEnded facetime -",
            ]);
            assert.ok(plain.args().every((a) => a === ""), plain.args().join(" | "));
        });

        test("a meeting fingerprint tells calls apart only within the product the microphone names", async () => {
            const cases: [string, [CallsenseReport, CallsenseMicrophone][], string[]][] = [
                [
                    "Zoom meetings in the window while Teams holds the microphone",
                    [[zoom, heldBy("teams")], [otherZoomMeeting, heldBy("teams")], [otherZoomMeeting, heldBy("teams")],
                        [nothing, dictationOnly]],
                    ["callStarted teams -", "callEnded teams -"],
                ],
                [
                    "another Zoom meeting while Zoom holds the microphone",
                    [[zoom, heldBy("zoom")], [otherZoomMeeting, heldBy("zoom")], [otherZoomMeeting, heldBy("zoom")]],
                    [`callStarted zoom ${fingerprint}`, `callChanged zoom ${fingerprint} -> zoom zoom:987654321`],
                ],
            ];
            for (const [name, desktop, expected] of cases) {
                const { dir } = printedSequence(desktop);
                const events = await watchIn(dir, expected.length, desktop.length + 4, { microphoneUsers: true });
                assert.deepEqual(events, expected, name);
            }
        });
    });

    test("every event names its call, also when the reports that end or change it lack the fingerprint", async () => {
        const zoom = printed("callsense-zoom-trusted.json");
        const { meetingFingerprint: first, ...withoutLink } = zoom;
        const next = { ...zoom, meetingFingerprint: "zoom:987654321" };
        const nothing = printed("callsense-microphone-only.json");
        const unread: CallsenseMicrophone = { available: false };
        // The walk reaches the meeting link only every other time, so the new meeting never
        // shows twice in a row; the reports without it say nothing against it.
        const reports = [zoom, withoutLink, next, withoutLink, next, withoutLink, nothing, nothing];
        const { dir } = printedSequence(reports.map((r) => [r, unread]));
        assert.deepEqual(await watchIn(dir, 3, reports.length + 4), [
            `callStarted zoom ${first}`,
            `callChanged zoom ${first} -> zoom zoom:987654321`,
            "callEnded zoom zoom:987654321",
        ]);
    });

    test("a program that cannot be started ends the watch with its error", async () => {
        const helpers = createHelpers({ binDir: temporaryDir("empty") });
        await assert.rejects(
            async () => {
                for await (const _ of helpers.watchCalls({ intervalMs: 0 })) assert.fail("no event expected");
            },
            (e: unknown) => e instanceof HelperError && e.code === "SPAWN_FAILED",
        );
    });
});
