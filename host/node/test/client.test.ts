import assert from "node:assert/strict";
import { readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { describe, test } from "node:test";

import { createHelpers, HelperError } from "../src/index.js";
import type { HelperErrorCode, HelperOptions, Helpers } from "../src/index.js";
import {
    allScenes,
    binDir,
    readJournal,
    rejection,
    journalReaches,
    sceneDir,
    sceneEnv,
    temporaryDir,
    writeProgram,
    writeScene,
} from "./support.js";
import type { SceneRun } from "./support.js";

// Scenes name their audio files relative to their own folder.
process.chdir(sceneDir);

/** The client call that starts exactly the command line of a scene's run, if there is one. */
function callFor(run: SceneRun): ((h: Helpers) => Promise<unknown>) | undefined {
    const args = run.args ?? [];
    if (run.signal !== undefined) return undefined;
    if (run.tool === "callsense" && args.length === 0) return (h) => h.detectCall();
    if (run.tool === "callsense" && args.length === 1 && args[0] === "--focus-point") return (h) => h.focusPoint();
    if (run.tool === "roomcode" && args.length === 0) return (h) => h.readMeetingId();
    if (run.tool === "noticeplay" && args.length === 3 && args[0] === "play-speakers" && args[1] === "--file") {
        const path = args[2]!;
        return (h) => h.playNotice(path);
    }
    return undefined;
}

describe("on every scene, the client gives what the program printed", () => {
    for (const scene of allScenes()) {
        const runs = (scene.json.runs ?? []).filter((r) => callFor(r) !== undefined);
        if (runs.length === 0) continue;
        test(scene.file, async () => {
            const helpers = createHelpers({ binDir, env: sceneEnv(scene.path) });
            for (const run of runs) {
                const outcome = callFor(run)!(helpers);
                const status = run.exitStatus ?? 0;
                const where = `${scene.file}: ${run.tool} ${(run.args ?? []).join(" ")}`;
                if (run.stdout === "" && run.tool === "callsense") {
                    assert.equal(await outcome, null, where);
                } else if (run.tool === "callsense" && status === 1) {
                    const error = await rejection(outcome);
                    assert.equal(error.code, "ENCODE_FAILED", where);
                    assert.deepEqual(error.fallbackReport, JSON.parse(run.stdout), where);
                } else {
                    const value = await outcome;
                    const expected = JSON.parse(run.stdout) as object;
                    assert.deepEqual(value, expected, where);
                    // Same keys in the same order as printed, nothing added or left out.
                    assert.deepEqual(Object.keys(value as object), Object.keys(expected), where);
                }
            }
        });
    }
});

describe("options are checked when the client is created", () => {
    const folder = temporaryDir("options");
    const file = join(folder, "a-file");
    writeFileSync(file, "");
    const cases: [string, Record<string, unknown>][] = [
        ["no binDir", {}],
        ["binDir undefined", { binDir: undefined }],
        ["an empty binDir", { binDir: "" }],
        ["a relative binDir", { binDir: "build/bin" }],
        ["a binDir that is a file", { binDir: file }],
        ["a binDir that does not exist", { binDir: join(folder, "missing") }],
        ["a binDir inside an asar archive", { binDir: join(folder, "app.asar", "Helpers") }],
        ["an infinite time limit", { binDir: folder, timeouts: { callsenseMs: Infinity } }],
        ["a negative time limit", { binDir: folder, timeouts: { roomcodeMs: -1 } }],
        ["no time at all", { binDir: folder, timeouts: { graceMs: 0 } }],
        ["not a number", { binDir: folder, timeouts: { noticeplayMs: Number.NaN } }],
        ["beyond what a timer can wait", { binDir: folder, timeouts: { focusPointMs: 2 ** 31 } }],
        ["a limit that does not exist", { binDir: folder, timeouts: { callsense: 5000 } }],
        ["no room for output", { binDir: folder, maxOutputBytes: 0 }],
        ["a scene that does not exist", { binDir: folder, scene: join(folder, "missing.json") }],
    ];
    for (const [name, options] of cases) {
        test(name, () => {
            assert.throws(
                () => createHelpers(options as unknown as HelperOptions),
                (e: unknown) => e instanceof HelperError && e.code === "INVALID_OPTIONS" && e.program === null,
            );
        });
    }

    test("a call's own time limit is checked before anything starts", async () => {
        let started = 0;
        const helpers = createHelpers({ binDir, onSpawn: () => (started += 1) });
        for (const timeoutMs of [Infinity, -1, 0]) {
            const error = await rejection(helpers.detectCall({ timeoutMs }));
            assert.equal(error.code, "INVALID_OPTIONS", String(timeoutMs));
        }
        assert.equal(started, 0);
    });
});

describe("outcomes that are not an answer are typed errors", () => {
    test("every failure to start is SPAWN_FAILED, naming the path", async () => {
        const dir = temporaryDir("no-programs");
        writeFileSync(join(dir, "roomcode"), "#!/bin/sh\n"); // not executable
        const helpers = createHelpers({ binDir: dir });
        for (const [call, program, errno] of [
            [helpers.detectCall(), "callsense", "ENOENT"],
            [helpers.readMeetingId(), "roomcode", "EACCES"],
            [helpers.playNotice("/tmp/n.wav"), "noticeplay", "ENOENT"],
        ] as const) {
            const error = await rejection(call);
            assert.equal(error.code, "SPAWN_FAILED");
            assert.ok(error.message.includes(join(dir, program)), error.message);
            assert.equal((error.cause as NodeJS.ErrnoException).code, errno);
        }
        // Node throws at once, not by an event, when a folder on the path is a file.
        const moved = temporaryDir("moved");
        const movedHelpers = createHelpers({ binDir: moved });
        rmSync(moved, { recursive: true });
        writeFileSync(moved, "");
        const error = await rejection(movedHelpers.detectCall());
        assert.equal(error.code, "SPAWN_FAILED");
        assert.ok(error.message.includes(join(moved, "callsense")), error.message);
        assert.equal((error.cause as NodeJS.ErrnoException).code, "ENOTDIR");
    });

    test("an abort's reason is the rejection's cause, wherever the call was", async () => {
        const dir = temporaryDir("abort");
        writeProgram(dir, "callsense", "exec sleep 30");
        const helpers = createHelpers({ binDir: dir });
        const reason = new Error("the user closed the window");
        const before = await rejection(helpers.detectCall({ signal: AbortSignal.abort(reason) }));
        const controller = new AbortController();
        const running = helpers.detectCall({ signal: controller.signal });
        setTimeout(() => controller.abort(reason), 200);
        const during = await rejection(running);
        for (const error of [before, during]) {
            assert.equal(error.code, "ABORTED");
            assert.equal(error.cause, reason);
        }
        assert.equal(during.signal, "SIGTERM");
    });

    test("a run settles even when something the program started holds its output open", async () => {
        const dir = temporaryDir("held");
        const line = '{"ok":false,"code":"no_live_meeting"}';
        // The background sleep inherits standard output and keeps it open for 30 s.
        writeProgram(dir, "roomcode", `sleep 30 &\nprintf '%s\\n' '${line}'\nexit 0`);
        // This one also ignores SIGTERM: SIGKILL ends it, and its child still holds the output.
        writeProgram(dir, "callsense", "sleep 30 &\ntrap '' TERM\nwhile :; do sleep 1; done");
        const helpers = createHelpers({ binDir: dir, timeouts: { callsenseMs: 200, graceMs: 300 } });
        let started = Date.now();
        // It exited on its own with its whole line: that is its answer.
        assert.deepEqual(await helpers.readMeetingId(), JSON.parse(line));
        assert.ok(Date.now() - started < 5000, "waited for the output to close");
        started = Date.now();
        const error = await rejection(helpers.detectCall());
        assert.equal(error.code, "TIMEOUT");
        assert.ok(Date.now() - started < 5000, "waited for the output to close");
    });

    // Stand-in programs that print what a broken or foreign binary might.
    const cases: [string, "callsense" | "roomcode" | "noticeplay", string, HelperErrorCode][] = [
        ["text that is not JSON", "callsense", "echo 'callLikely=true'", "MALFORMED_OUTPUT"],
        ["two lines", "roomcode", `printf '{"ok":false,"code":"no_live_meeting"}\\n{"ok":false,"code":"no_live_meeting"}\\n'`, "MALFORMED_OUTPUT"],
        ["a line without its line feed", "roomcode", `printf '{"ok":false,"code":"no_live_meeting"}'`, "MALFORMED_OUTPUT"],
        ["a line that breaks the schema", "roomcode", `printf '{"ok":true,"code":"meeting_id_found"}\\n'`, "MALFORMED_OUTPUT"],
        ["bytes that are not UTF-8", "roomcode", `printf '{"ok":false,"code":"\\377"}\\n'`, "MALFORMED_OUTPUT"],
        ["nothing on status 0", "callsense", "exit 0", "MALFORMED_OUTPUT"],
        ["success with a failure status", "noticeplay",
            `printf '{"deviceName":"Speakers","ok":true,"restoredDefault":true}\\n'; exit 1`, "MALFORMED_OUTPUT"],
        ["a status the program never uses", "roomcode", "exit 2", "UNEXPECTED_EXIT"],
        ["roomcode's status 3", "roomcode", "echo encode_failed >&2; exit 3", "ENCODE_FAILED"],
        ["callsense's status 1 without a fallback line", "callsense", "exit 1", "ENCODE_FAILED"],
        ["noticeplay's own SIGTERM exit", "noticeplay", "exit 143", "INTERRUPTED"],
        ["a crash", "callsense", "kill -SEGV $$", "KILLED"],
    ];
    test("broken programs", async () => {
        for (const [name, program, body, code] of cases) {
            const dir = temporaryDir("broken");
            writeProgram(dir, program, body);
            const helpers = createHelpers({ binDir: dir });
            const call =
                program === "callsense"
                    ? helpers.detectCall()
                    : program === "roomcode"
                      ? helpers.readMeetingId()
                      : helpers.playNotice("/tmp/n.wav");
            const error = await rejection(call);
            assert.equal(error.code, code, `${name}: ${error.message}`);
        }
    });

    test("runaway output stops the program", async () => {
        const dir = temporaryDir("runaway");
        writeProgram(dir, "callsense", "exec yes");
        const error = await rejection(createHelpers({ binDir: dir, maxOutputBytes: 4096 }).detectCall());
        assert.equal(error.code, "MALFORMED_OUTPUT");
        assert.equal(error.signal, "SIGTERM");
    });
});

describe("microphoneUsers", () => {
    const scene = join(sceneDir, "callsense-zoom-trusted.json");
    const plain = (JSON.parse(readFileSync(scene, "utf8")) as { runs: SceneRun[] }).runs[0]!.stdout;

    test("the real callsense: the same report, and the microphone at its end", async () => {
        const helpers = createHelpers({ binDir, env: sceneEnv(scene) });
        const report = await helpers.detectCall({ microphoneUsers: true });
        const { microphone, ...rest } = report;
        assert.deepEqual(rest, JSON.parse(plain));
        assert.deepEqual(Object.keys(report), [...Object.keys(JSON.parse(plain) as object), "microphone"]);
        assert.equal(typeof microphone.available, "boolean");
        // Without the option, the report as before.
        assert.deepEqual(Object.keys(await helpers.detectCall()), Object.keys(JSON.parse(plain) as object));
    });

    // A callsense that logs its arguments and prints a chosen line with a chosen status.
    function printing(line: string, status = 0): { helpers: Helpers; args: () => string[] } {
        const dir = temporaryDir("microphone-users");
        writeFileSync(join(dir, "line"), line);
        writeProgram(dir, "callsense", `echo "$*" >> "${dir}/args"\ncat "${dir}/line"\nexit ${status}`);
        return {
            helpers: createHelpers({ binDir: dir }),
            args: () => readFileSync(join(dir, "args"), "utf8").split("\n").slice(0, -1),
        };
    }
    const microphone = {
        available: true, callLikely: true, sessionFamily: "teams",
        users: [{ pid: 702, bundleIdentifier: "com.microsoft.teams2.modulehost", kind: "meeting",
            sessionFamily: "teams", outputRunning: true }],
    };
    const asked = `${plain.slice(0, -2)},"microphone":${JSON.stringify(microphone)}}\n`;
    const fallback = {
        inputRunning: false, meetingUiLikely: false, browserFrontmost: false, callLikely: false,
        subtitle: "Microphone", alertTitle: "Meeting detected", accessibilityTrusted: false, confidence: "none",
        evidence: [], frontmostOwner: "Unknown", sessionFamily: "unknown",
    };

    test("--microphone-users is passed only when asked for", async () => {
        const { helpers, args } = printing(plain);
        await helpers.detectCall();
        await helpers.detectCall({ microphoneUsers: false });
        await helpers.detectCall({ timeoutMs: 5_000 });
        assert.deepEqual(args(), ["", "", ""]);

        const withMicrophone = printing(asked);
        const report = await withMicrophone.helpers.detectCall({ microphoneUsers: true, timeoutMs: 5_000 });
        assert.deepEqual(withMicrophone.args(), ["--microphone-users"]);
        assert.deepEqual(report, JSON.parse(asked));
    });

    test("the microphone key agrees with the command line", async () => {
        const cases: [string, boolean, string, number, HelperErrorCode][] = [
            ["asked, a report without it (a callsense from before the argument)", true, plain, 0, "MALFORMED_OUTPUT"],
            ["not asked, a report with it", false, asked, 0, "MALFORMED_OUTPUT"],
            ["asked, a fallback report with it", true,
                `${JSON.stringify({ ...fallback, microphone: { available: false } })}\n`, 1, "MALFORMED_OUTPUT"],
            ["asked, the fallback report", true, `${JSON.stringify(fallback)}\n`, 1, "ENCODE_FAILED"],
        ];
        for (const [name, microphoneUsers, line, status, code] of cases) {
            const error = await rejection(printing(line, status).helpers.detectCall({ microphoneUsers }));
            assert.equal(error.code, code, `${name}: ${error.message}`);
            assert.deepEqual(error.args, microphoneUsers ? ["--microphone-users"] : [], name);
            if (code === "ENCODE_FAILED") assert.deepEqual(error.fallbackReport, fallback, name);
        }
    });
});

describe("time limits and signals", () => {
    const dir = temporaryDir("clock");
    const realClock = (file: string) =>
        writeScene(dir, file, (scene) => {
            scene["clock"] = "real";
        });

    test("a hung application: callsense is stopped at its time limit", async () => {
        // Every request waits out the 6 s messaging time-out in real time.
        const helpers = createHelpers({ binDir, env: sceneEnv(realClock("hostile-hung-client.json")) });
        const started = Date.now();
        const error = await rejection(helpers.detectCall({ timeoutMs: 300 }));
        assert.equal(error.code, "TIMEOUT");
        assert.equal(error.signal, "SIGTERM");
        assert.ok(Date.now() - started < 3000, "stopped long before the hang would end");
    });

    test("a hung Zoom client: roomcode is stopped at its time limit", async () => {
        // Listing windows and then hanging costs roomcode 2 s of real time. Stopped with
        // SIGTERM it dies by the signal, or exits 143 where it handles it: the same time-out.
        const helpers = createHelpers({ binDir, env: sceneEnv(realClock("hostile-hung-after-window-list.json")) });
        const error = await rejection(helpers.readMeetingId({ timeoutMs: 300 }));
        assert.equal(error.code, "TIMEOUT");
        assert.ok(error.signal === "SIGTERM" || error.exitCode === 143, error.message);
    });

    test("roomcode aborted while its popover is open", async () => {
        const journal = join(dir, "popover.journal");
        const helpers = createHelpers({ binDir, env: sceneEnv(realClock("roomcode-info-popover.json"), journal) });
        const controller = new AbortController();
        const reading = helpers.readMeetingId({ signal: controller.signal });
        await journalReaches(journal, "perform");
        controller.abort();
        const error = await rejection(reading);
        assert.equal(error.code, "ABORTED");
        assert.equal(error.name, "AbortError");
        const presses = readJournal(journal).filter((e) => e.event === "perform");
        // Where roomcode handles SIGTERM it closes what it opened before it exits.
        if (error.exitCode === 143) assert.equal(presses.length % 2, 0, JSON.stringify(presses));
    });

    test("a program that ignores SIGTERM is killed after the grace period", async () => {
        const bin = temporaryDir("stubborn");
        writeProgram(bin, "roomcode", "trap '' TERM\nexec sleep 30");
        const helpers = createHelpers({ binDir: bin, timeouts: { roomcodeMs: 200, graceMs: 300 } });
        const started = Date.now();
        const error = await rejection(helpers.readMeetingId());
        assert.equal(error.code, "TIMEOUT");
        assert.equal(error.signal, "SIGKILL");
        assert.ok(Date.now() - started >= 500, "SIGKILL came before the grace period ended");
        assert.ok(Date.now() - started < 5000);
    });

    test("a helper killed from outside", async () => {
        let spawns = 0;
        const helpers = createHelpers({
            binDir,
            env: sceneEnv(realClock("hostile-hung-client.json")),
            // The first start is the version check, which ends on its own.
            onSpawn: (_program, pid) => {
                spawns += 1;
                if (spawns === 2) setTimeout(() => process.kill(pid, "SIGKILL"), 100);
            },
        });
        const error = await rejection(helpers.detectCall());
        assert.equal(error.code, "KILLED");
        assert.equal(error.signal, "SIGKILL");
    });

    test("an abort before the start starts nothing", async () => {
        let started = 0;
        const helpers = createHelpers({ binDir, onSpawn: () => (started += 1) });
        const error = await rejection(helpers.detectCall({ signal: AbortSignal.abort() }));
        assert.equal(error.code, "ABORTED");
        assert.equal(started, 0);
    });
});
