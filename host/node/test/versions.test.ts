import assert from "node:assert/strict";
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, test } from "node:test";

import { createHelpers, version } from "../src/index.js";
import { binDir, loadScene, projectVersion, rejection, sceneDir, temporaryDir, writeProgram } from "./support.js";

const noLiveMeeting = `printf '%s\\n' '{"ok":false,"code":"no_live_meeting"}'`;

describe("the client and the programs carry one version", () => {
    test("the client's version is the project's", () => {
        assert.equal(version, projectVersion);
        const manifest = JSON.parse(readFileSync(new URL("../../package.json", import.meta.url), "utf8"));
        assert.equal(manifest.version, projectVersion);
    });

    test("the real programs answer --version with it, and their calls pass the check", async () => {
        const helpers = createHelpers({ binDir, scene: join(sceneDir, "roomcode-zoom-not-running.json") });
        assert.equal((await helpers.readMeetingId()).code, "zoom_not_running");
    });

    // Stand-in programs: what each says for --version, and what the call must give.
    const cases: [string, string | null, string, RegExp][] = [
        ["another version", "0.1.9", noLiveMeeting, new RegExp(`version ${version}.*version 0\\.1\\.9`)],
        ["a program from before --version, which ignores it and runs", null, noLiveMeeting, /gave no version/],
        ["a program that fails --version", null, "exit 64", /gave no version/],
    ];
    for (const [name, answer, body, message] of cases) {
        test(name, async () => {
            const dir = temporaryDir("versions");
            writeProgram(dir, "callsense", body, answer);
            writeProgram(dir, "roomcode", `echo ran >> "${dir}/roomcode-ran"\n${body}`, answer);
            const helpers = createHelpers({ binDir: dir });
            for (const call of [() => helpers.detectCall(), () => helpers.readMeetingId()]) {
                const error = await rejection(call());
                assert.equal(error.code, "VERSION_MISMATCH");
                assert.match(error.message, message);
            }
            // callsense, which only reads, is asked before roomcode, which may press: a
            // roomcode of unknown age never runs.
            assert.equal(existsSync(join(dir, "roomcode-ran")), false);
        });
    }

    test("each program's version is asked once, before its first call", async () => {
        const dir = temporaryDir("asked-once");
        // Answers --version itself, after logging it.
        writeProgram(
            dir,
            "roomcode",
            `echo "$*" >> "${dir}/args"\n[ "$*" = --version ] && { echo "roomcode ${version}"; exit 0; }\n${noLiveMeeting}`,
            null,
        );
        const helpers = createHelpers({ binDir: dir });
        await Promise.all([helpers.readMeetingId(), helpers.readMeetingId()]);
        await helpers.readMeetingId();
        const args = readFileSync(join(dir, "args"), "utf8").split("\n").slice(0, -1);
        assert.deepEqual(args, ["--version", "", "", ""]);
    });
});

describe("a host's tests run the simulated-desktop programs on a scene", () => {
    test("a scene for the client, and another for one call", async () => {
        const client = loadScene("roomcode-info-popover.json");
        const other = loadScene("roomcode-zoom-not-running.json");
        const helpers = createHelpers({ binDir, scene: client.path });
        const stdout = (scene: typeof client) => JSON.parse(scene.json.runs![0]!.stdout);
        assert.deepEqual(await helpers.readMeetingId(), stdout(client));
        assert.deepEqual(await helpers.readMeetingId({ scene: other.path }), stdout(other));
    });

    test("programs built for macOS refuse a scene, and never run", async () => {
        const dir = temporaryDir("real-build");
        // Answers as a build for macOS does.
        writeProgram(
            dir,
            "callsense",
            `[ "$*" = --version ] && { echo "callsense ${version}"; exit 0; }\necho ran >> "${dir}/ran"\nexit 1`,
            null,
        );
        const helpers = createHelpers({ binDir: dir, scene: join(sceneDir, "roomcode-zoom-not-running.json") });
        const error = await rejection(helpers.detectCall());
        assert.equal(error.code, "INVALID_OPTIONS");
        assert.match(error.message, /simulated-desktop build/);
        assert.equal(existsSync(join(dir, "ran")), false);
    });
});
