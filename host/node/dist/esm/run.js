import { spawn } from "node:child_process";
import { HelperError } from "./errors.js";
import { describeErrors, validators } from "./validate.js";
// How long to wait for the output to close after the process has exited, or for the process
// to end after SIGKILL, before the run is settled without them: output held by a process it
// started stays open for as long as that one lives, and a process that SIGKILL does not end
// at once is stuck in the kernel.
const settleMarginMs = 1_000;
const stderrLimit = 64 * 1024;
/**
 * Starts one program without a shell and waits for it to exit and close its output.
 *
 * Stopping (time-out, abort, runaway output) sends SIGTERM first: roomcode then closes a
 * popover it opened and noticeplay puts the user's audio output back before exiting.
 * SIGKILL follows only when the program is still there after the grace period, because a
 * killed program restores nothing.
 */
export function runProgram(request) {
    return new Promise((resolve, reject) => {
        const { program, args } = request;
        if (request.signal?.aborted) {
            reject(new HelperError("ABORTED", "aborted before it started", {
                program,
                args,
                cause: request.signal.reason,
            }));
            return;
        }
        const spawnFailed = (error) => new HelperError("SPAWN_FAILED", `could not start ${request.path}: ${describeSpawnError(error)}`, {
            program,
            args,
            cause: error,
        });
        let child;
        try {
            child = spawn(request.path, args, {
                env: request.env,
                stdio: ["ignore", "pipe", "pipe"],
                shell: false,
                windowsHide: true,
            });
        }
        catch (error) {
            // Node throws at once for some failures (ENOTDIR: a folder in the path is a file,
            // as inside an app.asar archive) and reports the others as an "error" event.
            reject(spawnFailed(error));
            return;
        }
        const stdoutChunks = [];
        let stdoutBytes = 0;
        let stderr = "";
        let stoppedFor;
        let escalated = false;
        let abandoned = false;
        let exited = false;
        let killTimer;
        let deadline;
        let settled = false;
        const finish = (exitCode, signal) => {
            if (settled)
                return;
            cleanUp();
            resolve({
                request,
                exitCode,
                signal,
                stdout: Buffer.concat(stdoutChunks),
                stderr,
                stoppedFor,
                escalated,
                abandoned,
            });
        };
        // Settles without waiting for the output to close; what was read so far is kept.
        const abandon = () => {
            abandoned = true;
            child.stdout.destroy();
            child.stderr.destroy();
            finish(child.exitCode, child.signalCode);
        };
        const stop = (reason) => {
            // A program that has exited ended on its own; its output closes within the margin.
            if (stoppedFor !== undefined || exited || settled)
                return;
            stoppedFor = reason;
            child.kill("SIGTERM");
            killTimer = setTimeout(() => {
                escalated = true;
                child.kill("SIGKILL");
                deadline = setTimeout(abandon, settleMarginMs);
            }, request.graceMs);
        };
        const onAbort = () => stop("abort");
        const timer = setTimeout(() => stop("timeout"), request.timeoutMs);
        request.signal?.addEventListener("abort", onAbort, { once: true });
        function cleanUp() {
            settled = true;
            clearTimeout(timer);
            clearTimeout(killTimer);
            clearTimeout(deadline);
            request.signal?.removeEventListener("abort", onAbort);
        }
        child.stdout.on("data", (chunk) => {
            stdoutBytes += chunk.length;
            if (stdoutBytes > request.maxOutputBytes) {
                stop("output");
                return;
            }
            stdoutChunks.push(chunk);
        });
        child.stderr.setEncoding("utf8");
        child.stderr.on("data", (chunk) => {
            if (stderr.length < stderrLimit)
                stderr += chunk.slice(0, stderrLimit - stderr.length);
        });
        child.once("spawn", () => {
            if (child.pid !== undefined)
                request.onSpawn?.(program, child.pid);
        });
        child.once("error", (error) => {
            // After a successful start the only errors are failed kills of a process that is
            // already gone; "close" still reports how it ended.
            if (child.pid !== undefined || settled)
                return;
            cleanUp();
            reject(spawnFailed(error));
        });
        child.once("exit", () => {
            exited = true;
            clearTimeout(killTimer);
            // Its output closes with it, unless a process it started holds it: that one may
            // live on for as long as it likes, so the run is settled without it.
            clearTimeout(deadline);
            deadline = setTimeout(abandon, settleMarginMs);
        });
        child.once("close", (exitCode, signal) => finish(exitCode, signal));
    });
}
const spawnErrors = {
    ENOENT: "no such file",
    EACCES: "not executable, or a folder on its path cannot be searched",
    ENOTDIR: "a folder on its path is a file (programs cannot run from inside an app.asar archive)",
    ENOEXEC: "not a program for this machine",
};
function describeSpawnError(error) {
    const code = error.code ?? "";
    const meaning = spawnErrors[code];
    return meaning === undefined ? error.message : `${code}, ${meaning}`;
}
export function failure(code, message, finished, extra = {}) {
    const abandoned = finished.abandoned ? " (given up with its output still open)" : "";
    return new HelperError(code, `${message}${abandoned}`, {
        program: finished.request.program,
        args: finished.request.args,
        exitCode: finished.exitCode,
        signal: finished.signal,
        stdout: finished.stdout.toString("utf8"),
        stderr: finished.stderr,
        ...extra,
    });
}
const utf8 = new TextDecoder("utf-8", { fatal: true });
/**
 * Reads standard output as exactly one line of UTF-8 JSON ending in one line feed and
 * checks it against its schema. Anything else is malformed: a host must not act on a
 * half-written or foreign line.
 */
export function readLine(kind, finished) {
    const bytes = finished.stdout;
    if (bytes.length === 0)
        return { printed: false };
    const newline = bytes.indexOf(0x0a);
    if (newline !== bytes.length - 1) {
        throw failure("MALFORMED_OUTPUT", "standard output is not exactly one line", finished);
    }
    let text;
    try {
        text = utf8.decode(bytes.subarray(0, newline));
    }
    catch (cause) {
        throw failure("MALFORMED_OUTPUT", "standard output is not UTF-8", finished, { cause });
    }
    let value;
    try {
        value = JSON.parse(text);
    }
    catch (cause) {
        throw failure("MALFORMED_OUTPUT", "standard output is not JSON", finished, { cause });
    }
    const validate = validators[kind];
    if (!validate(value)) {
        throw failure("MALFORMED_OUTPUT", `the printed line ${describeErrors(validate.errors)}`, finished);
    }
    return { printed: true, value: value };
}
/**
 * The error for a run that did not end on its own terms: stopped here, interrupted by
 * someone else's SIGTERM/SIGINT (the program's handler exits 143/130), or killed.
 */
export function abnormalEnd(finished) {
    const { exitCode, signal } = finished;
    const bySignal = signal !== null || exitCode === 130 || exitCode === 143;
    if (finished.stoppedFor !== undefined) {
        const how = finished.escalated
            ? "and was killed after it outlived the grace period"
            : signal !== null
                ? `(ended by ${signal})`
                : `(exit status ${exitCode})`;
        switch (finished.stoppedFor) {
            case "timeout":
                return failure("TIMEOUT", `ran longer than ${finished.request.timeoutMs} ms ${how}`, finished);
            case "abort":
                return failure("ABORTED", `aborted ${how}`, finished, { cause: finished.request.signal?.reason });
            case "output":
                return failure("MALFORMED_OUTPUT", `printed more than ${finished.request.maxOutputBytes} bytes ${how}`, finished);
        }
    }
    if (!bySignal)
        return undefined;
    if (signal !== null)
        return failure("KILLED", `ended by ${signal}`, finished);
    return failure("INTERRUPTED", `ended by ${exitCode === 130 ? "SIGINT" : "SIGTERM"} (exit status ${exitCode})`, finished);
}
