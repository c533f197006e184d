// @ts-check
// electron-builder's signing step for this app (mac.sign in electron-builder.yml).
//
// The usual pass signs every nested file with the inherited entitlements, which the helpers
// must not have: they load only system libraries and need nothing under the hardened runtime.
// So this signs them first, with the hardened runtime and no entitlements, and then runs the
// usual pass with the same options, told to leave them alone; that pass signs the app itself
// last. Re-signing the helpers afterwards (afterSign) would break the app's seal, which records
// their signatures; afterPack runs before the signing identity and keychain are known.
"use strict";

const { execFile } = require("node:child_process");
const path = require("node:path");
const { promisify } = require("node:util");
const { signAsync } = require("@electron/osx-sign");

const HELPERS = ["callsense", "roomcode", "noticeplay"];

/**
 * @param {import("@electron/osx-sign").SignOptions["ignore"]} ignore
 * @param {string} file
 */
function ignoredAnyway(ignore, file) {
    if (typeof ignore === "function") return ignore(file);
    return [ignore ?? []].flat().some((pattern) => file.match(pattern) !== null);
}

/** @param {import("@electron/osx-sign").SignOptions} options what electron-builder signs the app with */
exports.sign = async function sign(options) {
    const { identity, keychain } = options;
    if (identity === undefined) throw new Error("electron-builder found no signing identity");
    const helpers = HELPERS.map((name) => path.resolve(options.app, "Contents", "Helpers", name));
    const timestamp = options.optionsForFile?.(options.app).timestamp;
    for (const helper of helpers) {
        await promisify(execFile)("codesign", [
            "--sign",
            identity,
            "--force",
            "--options",
            "runtime",
            timestamp ? `--timestamp=${timestamp}` : "--timestamp",
            ...(keychain ? ["--keychain", keychain] : []),
            helper,
        ]);
    }
    await signAsync({
        ...options,
        ignore: (file) => helpers.includes(path.resolve(file)) || ignoredAnyway(options.ignore, file),
    });
};
