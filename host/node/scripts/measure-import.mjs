// How long loading the client takes a host, as ES module and through require(): the median
// of fresh Node processes, each timing its own import. Run after a build:
//   node scripts/measure-import.mjs [RUNS] [ENTRY]
// ENTRY, a built index.js, measures another build of the client, e.g. an older one.
import { execFileSync } from "node:child_process";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const runs = Number(process.argv[2] ?? 21);
const root = join(fileURLToPath(new URL(".", import.meta.url)), "..");
const entries = process.argv[3]
    ? [["given", resolve(process.argv[3])]]
    : [
          ["ES module", join(root, "dist", "esm", "index.js")],
          ["require()", join(root, "dist", "cjs", "index.js")],
      ];

const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
for (const [name, entry] of entries) {
    const load = name === "require()" ? `require(${JSON.stringify(entry)})` : `await import(${JSON.stringify(entry)})`;
    const script = `const t = performance.now(); ${load}; console.log(performance.now() - t);`;
    const args = name === "require()" ? ["-e", script] : ["--input-type=module", "-e", script];
    const times = Array.from({ length: runs }, () => Number(execFileSync(process.execPath, args, { encoding: "utf8" })));
    console.log(`${name}: median ${median(times).toFixed(1)} ms of ${runs} runs (${process.version})`);
}
