// Builds dist/: the client as ES modules (dist/esm) and as CommonJS (dist/cjs), each with its
// declarations, from the same sources. An Electron main process is often CommonJS or bundled,
// and Node before 20.19 cannot require() an ES module, so both are shipped; each folder says
// its module kind in a package.json of its own, so its files mean the same whichever
// package.json is above them.
import { execFileSync } from "node:child_process";
import { mkdirSync, rmSync, writeFileSync } from "node:fs";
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
