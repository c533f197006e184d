// The package as a host application gets it: installed into a fresh project from its folder
// and from a packed tarball, loaded as an ES module and through require(), compiled against
// with TypeScript's module settings for Node and for CommonJS, and run on scenes.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdirSync, readFileSync, symlinkSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { describe, test } from "node:test";
import { fileURLToPath } from "node:url";

import { binDir, loadScene, sceneDir, temporaryDir } from "./support.js";

const packageDir = fileURLToPath(new URL("../..", import.meta.url));
const require = createRequire(import.meta.url);
const tsc = require.resolve("typescript/bin/tsc");
const typesDir = join(packageDir, "node_modules", "@types");

function run(command: string, args: string[], cwd: string): string {
    return execFileSync(command, args, { cwd, encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] });
}

function npm(args: string[], cwd: string): string {
    return run("npm", [...args, "--no-audit", "--no-fund", "--loglevel=error"], cwd);
}

/** A fresh project of the given module kind with the client installed from `source`. */
function project(name: string, type: "module" | "commonjs", source: string): string {
    const dir = join(temporaryDir(name), "app");
    mkdirSync(dir);
    writeFileSync(join(dir, "package.json"), JSON.stringify({ name: "host-app", private: true, type }));
    npm(["install", source, "--offline"], dir);
    // Node's type definitions, as an Electron project has them through electron's own.
    mkdirSync(join(dir, "node_modules", "@types"), { recursive: true });
    symlinkSync(join(typesDir, "node"), join(dir, "node_modules", "@types", "node"));
    return dir;
}

// The calls a host makes, each on a scene whose first run of that command line gives the
// line the call must resolve to.
const calls = [
    { call: "detectCall", scene: "callsense-zoom-trusted.json", run: 0 },
    { call: "focusPoint", scene: "callsense-zoom-trusted.json", run: 1 },
    { call: "readMeetingId", scene: "roomcode-info-popover.json", run: 0 },
    { call: "playNotice", scene: "noticeplay-already-default.json", run: 0 },
].map(({ call, scene, run }) => {
    const printed = loadScene(scene).json.runs![run]!;
    return {
        call,
        scene: join(sceneDir, scene),
        args: call === "playNotice" ? [printed.args![2]!] : [],
        expected: JSON.parse(printed.stdout) as unknown,
    };
});

// A host's own module, in the syntax each setting takes; `load` is how it gets the package.
function hostModule(load: string): string {
    return `${load}
import type { CallEvent, CallsenseReport, EvidenceTag, HelperErrorCode, NoticeplayErrorCode, RoomcodeCode, SessionFamily } from "@meeting-helpers/host";

const family: SessionFamily = "zoom";
const tag: EvidenceTag = "inputRunning";
const codes: [RoomcodeCode, NoticeplayErrorCode, HelperErrorCode] = ["screen_sharing", "PLAY_STALLED", "VERSION_MISMATCH"];
const heard = (report: CallsenseReport): boolean => report.evidence.includes("inputRunning");
const ended = (event: CallEvent): string | undefined =>
    event.type === "callEnded" ? event.call.meetingFingerprint : undefined;

async function main(): Promise<void> {
    const calls = ${JSON.stringify(calls)};
    process.chdir(${JSON.stringify(sceneDir)});
    const results: unknown[] = [];
    for (const { call, scene, args } of calls) {
        const helpers = host.createHelpers({ binDir: ${JSON.stringify(binDir)}, scene });
        const method = helpers[call as "readMeetingId"] as (...a: unknown[]) => Promise<unknown>;
        results.push(await method.apply(helpers, args));
    }
    let refused = "";
    try {
        host.createHelpers({ binDir: "relative" });
    } catch (error) {
        if (host.isHelperError(error, "INVALID_OPTIONS")) refused = error.code;
    }
    console.log(JSON.stringify({ version: host.version, results, refused, typed: [family, tag, codes, heard, ended].length }));
}
void main();
`;
}

const esmImport = `import * as host from "@meeting-helpers/host";`;
const cjsImport = `import host = require("@meeting-helpers/host");`;

function expectRuns(dir: string, entry: string): void {
    const printed = JSON.parse(run(process.execPath, [entry], dir)) as {
        version: string;
        results: unknown[];
        refused: string;
    };
    assert.deepEqual(printed.results, calls.map((c) => c.expected));
    assert.equal(printed.refused, "INVALID_OPTIONS");
}

describe("installed into a host's project", () => {
    const packed = temporaryDir("packed");
    test("the packed tarball holds the built client and nothing else", () => {
        const [listing] = JSON.parse(npm(["pack", "--dry-run", "--json"], packageDir)) as {
            files: { path: string }[];
        }[];
        const files = listing!.files.map((f) => f.path).sort();
        assert.ok(files.includes("dist/esm/index.js") && files.includes("dist/cjs/index.js"), files.join(" "));
        assert.ok(files.includes("dist/esm/index.d.ts") && files.includes("dist/cjs/index.d.ts"), files.join(" "));
        assert.deepEqual(
            files.filter((f) => !f.startsWith("dist/")),
            ["README.md", "package.json"],
        );
        // Validation was generated at build time: nothing is compiled, or loaded, at run time.
        const manifest = JSON.parse(readFileSync(join(packageDir, "package.json"), "utf8")) as Record<string, unknown>;
        assert.equal(manifest["dependencies"], undefined);
        for (const file of files.filter((f) => f.endsWith(".js"))) {
            assert.doesNotMatch(readFileSync(join(packageDir, file), "utf8"), /\bajv\b|new Function|\beval\(/, file);
        }
    });

    const tarball = () => {
        npm(["pack", "--pack-destination", packed], packageDir);
        const name = JSON.parse(readFileSync(join(packageDir, "package.json"), "utf8")) as { version: string };
        return join(packed, `meeting-helpers-host-${name.version}.tgz`);
    };

    // npm takes a git dependency from the repository's root: a repository of the files the
    // project commits there stands in for a clone of this one.
    const gitRepository = () => {
        const repository = temporaryDir("repository");
        const root = join(packageDir, "..", "..");
        for (const path of ["package.json", "README.md", "host/node/README.md", "host/node/dist"]) {
            cpSync(join(root, path), join(repository, path), { recursive: true });
        }
        const git = (...args: string[]) => run("git", ["-c", "user.name=host", "-c", "user.email=host@example.com", ...args], repository);
        git("init", "-q");
        git("add", "-A");
        git("commit", "-q", "-m", "the client");
        return `git+file://${repository}`;
    };

    for (const [source, from] of [
        ["its folder", () => packageDir],
        ["a packed tarball", tarball],
        ["a git URL", gitRepository],
    ] as const) {
        test(`from ${source}: loaded as an ES module and through require(), it runs every program on scenes`, () => {
            const dir = project("install", "commonjs", from());
            const body = `const { createHelpers, isHelperError, version } = HOST;
const calls = ${JSON.stringify(calls)};
process.chdir(${JSON.stringify(sceneDir)});
(async () => {
    const results = [];
    for (const { call, scene, args } of calls) {
        results.push(await createHelpers({ binDir: ${JSON.stringify(binDir)}, scene })[call](...args));
    }
    let refused = "";
    try { createHelpers({ binDir: "relative" }); } catch (error) { if (isHelperError(error, "INVALID_OPTIONS")) refused = error.code; }
    console.log(JSON.stringify({ version, results, refused }));
})();
`;
            writeFileSync(join(dir, "esm.mjs"), body.replace("HOST", `await import("@meeting-helpers/host")`));
            writeFileSync(join(dir, "cjs.cjs"), body.replace("HOST", `require("@meeting-helpers/host")`));
            expectRuns(dir, "esm.mjs");
            expectRuns(dir, "cjs.cjs");
        });
    }

    // Each TypeScript setting a host may compile with, in a project of the module kind it
    // implies, and the way of loading that setting takes.
    const settings: [string, "module" | "commonjs", Record<string, string>, string][] = [
        ["NodeNext, an ES module project", "module", { module: "NodeNext" }, esmImport],
        ["NodeNext, a CommonJS project", "commonjs", { module: "NodeNext" }, cjsImport],
        ["Node16, a CommonJS project", "commonjs", { module: "Node16" }, esmImport],
        ["CommonJS", "commonjs", { module: "CommonJS", moduleResolution: "Node10" }, cjsImport],
        ["ESNext for a bundler", "module", { module: "ESNext", moduleResolution: "Bundler" }, esmImport],
    ];
    for (const [name, type, options, load] of settings) {
        test(`TypeScript with ${name} compiles against it, strictly, and the result runs`, () => {
            const dir = project("typescript", type, packageDir);
            writeFileSync(join(dir, "host.ts"), hostModule(load));
            writeFileSync(
                join(dir, "tsconfig.json"),
                JSON.stringify({
                    compilerOptions: { ...options, target: "ES2022", strict: true, skipLibCheck: false, types: ["node"], outDir: "out" },
                    files: ["host.ts"],
                }),
            );
            run(process.execPath, [tsc, "-p", "tsconfig.json"], dir);
            expectRuns(dir, join("out", "host.js"));
        });
    }
});

describe("one copy or two", () => {
    test("an error made by the CommonJS copy is a HelperError of the ES module copy, and the other way round", async () => {
        const esm = (await import(join(packageDir, "dist", "esm", "index.js"))) as typeof import("../src/index.js");
        const cjs = require(join(packageDir, "dist", "cjs", "index.js")) as typeof import("../src/index.js");
        assert.notEqual(esm.HelperError, cjs.HelperError);
        for (const [make, check] of [
            [cjs, esm],
            [esm, cjs],
        ] as const) {
            assert.throws(
                () => make.createHelpers({ binDir: "relative" }),
                (e: unknown) => e instanceof check.HelperError && check.isHelperError(e, "INVALID_OPTIONS"),
            );
        }
    });
});
