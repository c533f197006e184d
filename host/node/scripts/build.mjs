// Builds dist/: the client as ES modules (dist/esm) and as CommonJS (dist/cjs), each with its
// declarations, from the same sources. An Electron main process is often CommonJS or bundled,
// and Node before 20.19 cannot require() an ES module, so both are shipped; each folder says
// its module kind in a package.json of its own, so its files mean the same whichever
// package.json is above them.
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const root = join(dirname(fileURLToPath(import.meta.url)), "..");
const tsc = createRequire(import.meta.url).resolve("typescript/bin/tsc");
const run = (...args) => execFileSync(process.execPath, args, { cwd: root, stdio: "inherit" });

run(join(root, "scripts", "generate.mjs"));
rmSync(join(root, "dist"), { recursive: true, force: true });
for (const [config, folder, type] of [
    ["tsconfig.json", "esm", "module"],
    ["tsconfig.cjs.json", "cjs", "commonjs"],
]) {
    run(tsc, "-p", config);
    mkdirSync(join(root, "dist", folder), { recursive: true });
    writeFileSync(join(root, "dist", folder, "package.json"), `${JSON.stringify({ type })}\n`);
}

// npm installs a git dependency from the repository's root and cannot be pointed at a folder
// in it, so the root carries a manifest of this same package whose paths lead here. It is
// written from this one, which stays the only place to change.
const manifest = JSON.parse(readFileSync(join(root, "package.json"), "utf8"));
const here = "host/node";
const rebase = (value) =>
    typeof value === "string"
        ? value.replace(/^\.\//, `./${here}/`)
        : Object.fromEntries(Object.entries(value).map(([key, inner]) => [key, rebase(inner)]));
const { scripts, devDependencies, files, ...published } = manifest;
const atRoot = {
    ...published,
    exports: Object.fromEntries(
        Object.entries(manifest.exports).map(([key, value]) => [key, key === "./package.json" ? value : rebase(value)]),
    ),
    main: rebase(manifest.main),
    types: rebase(manifest.types),
    files: files.map((file) => `${here}/${file}`),
};
writeFileSync(
    join(root, "..", "..", "package.json"),
    `${JSON.stringify(atRoot, null, 2)}\n`,
);
