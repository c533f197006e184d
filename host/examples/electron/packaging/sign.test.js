// @ts-check
// Runs the signing hook on a hand-built app bundle, with a codesign on PATH that only records
// how it was called, so the order and the arguments can be checked anywhere.
"use strict";

const assert = require("node:assert/strict");
const { chmod, mkdir, mkdtemp, readFile, rm, writeFile } = require("node:fs/promises");
const os = require("node:os");
const path = require("node:path");
const { test } = require("node:test");

const { sign } = require("./sign.js");

// isbinaryfile, which decides what the usual pass signs, takes a NUL byte for a binary.
const MACH_O = Buffer.from([0xcf, 0xfa, 0xed, 0xfe, 0, 0, 0, 0]);

/** @param {string} root */
async function buildApp(root) {
    const app = path.join(root, "Example.app");
    const files = [
        "Contents/MacOS/Example",
        "Contents/Frameworks/Example Helper (Renderer).app/Contents/MacOS/Example Helper (Renderer)",
        "Contents/Helpers/callsense",
        "Contents/Helpers/roomcode",
        "Contents/Helpers/noticeplay",
        "Contents/Resources/app.asar.unpacked/node_modules/native/build/addon.node",
    ];
    for (const file of files) {
        await mkdir(path.dirname(path.join(app, file)), { recursive: true });
        await writeFile(path.join(app, file), MACH_O);
    }
    await writeFile(path.join(app, "Contents/Info.plist"), '<?xml version="1.0"?><plist version="1.0"><dict/></plist>');
    return app;
}

/** @param {string} root the folder of the fake codesign, and its log: one JSON array of arguments a line */
async function fakeCodesign(root) {
    const bin = path.join(root, "bin");
    await mkdir(bin);
    const log = path.join(root, "codesign.log");
    const script = `#!${process.execPath}\nrequire("node:fs").appendFileSync(${JSON.stringify(log)}, JSON.stringify(process.argv.slice(2)) + "\\n");\n`;
    await writeFile(path.join(bin, "codesign"), script);
    await chmod(path.join(bin, "codesign"), 0o755);
    await writeFile(log, "");
    return { bin, log };
}

test("the helpers are signed once each, with the hardened runtime and no entitlements, before the app", async (t) => {
    const root = await mkdtemp(path.join(os.tmpdir(), "sign-"));
    const originalPath = process.env["PATH"];
    t.after(async () => {
        process.env["PATH"] = originalPath;
        await rm(root, { recursive: true, force: true });
    });
    const app = await buildApp(root);
    const { bin, log } = await fakeCodesign(root);
    process.env["PATH"] = `${bin}${path.delimiter}${originalPath}`;
    const entitlements = path.join(root, "entitlements.plist");
    await writeFile(entitlements, '<?xml version="1.0"?><plist version="1.0"><dict/></plist>');

    // As electron-builder calls it: its own ignore function, per-file options for the rest.
    await sign({
        app,
        identity: "0123456789ABCDEF0123456789ABCDEF01234567",
        keychain: "/tmp/build.keychain",
        platform: "darwin",
        identityValidation: false,
        ignore: (file) => file.includes("/node_modules/native/"),
        optionsForFile: () => ({ entitlements, hardenedRuntime: true, timestamp: "http://timestamp.example" }),
    });

    const calls = (await readFile(log, "utf8"))
        .trim()
        .split("\n")
        .map((line) => /** @type {string[]} */ (JSON.parse(line)));
    const signings = calls.filter((args) => args.includes("--sign"));
    const signed = signings.map((args) => args.at(-1));

    for (const name of ["callsense", "roomcode", "noticeplay"]) {
        const helper = path.join(app, "Contents/Helpers", name);
        const own = signings.filter((args) => args.at(-1) === helper);
        assert.equal(own.length, 1, `${name} is signed exactly once`);
        assert.deepEqual(own[0], [
            "--sign",
            "0123456789ABCDEF0123456789ABCDEF01234567",
            "--force",
            "--options",
            "runtime",
            "--timestamp=http://timestamp.example",
            "--keychain",
            "/tmp/build.keychain",
            helper,
        ]);
        assert.ok(signed.indexOf(helper) < signed.indexOf(app), `${name} is signed before the app`);
    }
    assert.equal(signed.at(-1), app, "the app is signed last");

    // The usual pass still signs Electron's own code, with the entitlements it was given.
    const renderer = path.join(app, "Contents/Frameworks/Example Helper (Renderer).app");
    for (const file of [path.join(app, "Contents/MacOS/Example"), renderer, app]) {
        const own = signings.filter((args) => args.at(-1) === file);
        assert.equal(own.length, 1, `${path.basename(file)} is signed once`);
        assert.ok(own[0]?.includes(entitlements), `${path.basename(file)} keeps its entitlements`);
    }
    // And what electron-builder told it to skip stays skipped.
    assert.ok(!signed.some((file) => file?.includes("/node_modules/native/")));
});
