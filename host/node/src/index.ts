import { statSync } from "node:fs";
import { isAbsolute, join, resolve, sep } from "node:path";

import { HelperError } from "./errors.js";
import type { Program } from "./errors.js";
import type {
    CallsenseFocusPoint,
    CallsenseMicrophone,
    CallsenseReport,
    NoticeplayResponse,
    RoomcodeResult,
} from "./generated/schemas.js";
import { version } from "./generated/version.js";
import { abnormalEnd, failure, readLine, runProgram } from "./run.js";
import type { Finished } from "./run.js";
import { watchCalls } from "./watch.js";
import type { CallEvent, WatchOptions } from "./watch.js";

export { HelperError, isHelperError } from "./errors.js";
export type { HelperErrorCode, Program } from "./errors.js";
export type * from "./generated/schemas.js";
export { version } from "./generated/version.js";

/** Every result code of `roomcode`: `meeting_id_found`, or why there is no ID. */
export type RoomcodeCode = RoomcodeResult["code"];
/** Every `errorCode` of `noticeplay`, `ENCODE_FAILED` included. */
export type NoticeplayErrorCode = Extract<NoticeplayResponse, { ok: false }>["errorCode"];
export {
    callsenseFocusPointSchema,
    callsenseReportSchema,
    noticeplayResponseSchema,
    roomcodeResultSchema,
} from "./generated/schemas.js";
export { callVerdict } from "./watch.js";
export type { CallEvent, CallIdentity, CallVerdict, WatchOptions } from "./watch.js";

/** Time limits in milliseconds. */
export interface Timeouts {
    /** `callsense`: its walk deadline (2.5 s) plus one messaging time-out (6 s), plus start-up. */
    callsenseMs: number;
    /** `callsense --focus-point`: five requests of at most 6 s each, plus start-up. */
    focusPointMs: number;
    /**
     * `roomcode`: it has no single deadline; a hung client costs at most 2 s, and a slow
     * one a few walks of at most 3 s each (live-meeting test, information surfaces, the
     * reader) plus the waits after a press and a close.
     */
    roomcodeMs: number;
    /** `noticeplay`: the notice's length plus the switch, the restore and the stall bound. */
    noticeplayMs: number;
    /**
     * Between SIGTERM and SIGKILL: long enough for roomcode to close its popover (one
     * 0.25 s request and the close, at most 3 s) and for noticeplay to put the audio
     * output back, with room for a busy machine.
     */
    graceMs: number;
}

export const defaultTimeouts: Readonly<Timeouts> = Object.freeze({
    callsenseMs: 9_500,
    focusPointMs: 31_000,
    roomcodeMs: 30_000,
    noticeplayMs: 60_000,
    graceMs: 5_000,
});

export interface HelperOptions {
    /**
     * The absolute path of the folder holding `callsense`, `roomcode` and `noticeplay`: in a
     * packaged app `Contents/Helpers`, outside the app.asar archive.
     */
    binDir: string;
    /** The programs' environment; the process's own when left out. */
    env?: NodeJS.ProcessEnv;
    /** Time limits in milliseconds, each more than 0 and at most 2147483647 (about 24.8 days). */
    timeouts?: Partial<Timeouts>;
    /** Standard output beyond this many bytes stops the program and counts as malformed (default 64 MiB). */
    maxOutputBytes?: number;
    /** Called with the process id of every program started, e.g. for logging. */
    onSpawn?: (program: Program, pid: number) => void;
    /**
     * For a host's own tests: a scene file that the programs of the simulated-desktop build
     * in `binDir` run on instead of a Mac's desktop. Programs built for macOS are refused
     * (`INVALID_OPTIONS`), so a test never touches a real desktop.
     */
    scene?: string;
}

export interface CallOptions {
    /** Stops the call: the program gets SIGTERM, and the rejection's `cause` is the signal's reason. */
    signal?: AbortSignal;
    /** This call's time limit instead of the client's, in milliseconds. */
    timeoutMs?: number;
    /** This call's scene instead of the client's; see HelperOptions.scene. */
    scene?: string;
}

export interface DetectCallOptions extends CallOptions {
    /**
     * Runs `callsense --microphone-users`: the report then ends with `microphone`, the
     * processes whose input is running and the call they make.
     */
    microphoneUsers?: boolean;
}

/** A report of `callsense --microphone-users`. */
export type CallsenseReportWithMicrophone = CallsenseReport & { microphone: CallsenseMicrophone };

export interface Helpers {
    /** The `callsense --microphone-users` report, exactly as printed, `microphone` last. */
    detectCall(options: DetectCallOptions & { microphoneUsers: true }): Promise<CallsenseReportWithMicrophone>;
    /** The `callsense` report, exactly as printed (same keys, same values). */
    detectCall(options?: DetectCallOptions): Promise<CallsenseReport>;
    /** The centre of the frontmost window, or null when there is none to read (exit status 1). */
    focusPoint(options?: CallOptions): Promise<CallsenseFocusPoint | null>;
    /** The `roomcode` result; `ok` false with a `code` is an answer, not an error. */
    readMeetingId(options?: CallOptions): Promise<RoomcodeResult>;
    /**
     * Plays a notice through the built-in speakers. The response's `ok` tells success from
     * a reported failure. Calls on one client take turns: a call waits until the notice
     * before it has finished (an aborted waiting call never starts).
     */
    playNotice(path: string, options?: CallOptions): Promise<NoticeplayResponse>;
    /** Polls `callsense` and yields call transitions; see WatchOptions. */
    watchCalls(options: WatchOptions): AsyncGenerator<CallEvent, void, undefined>;
}

function unexpectedExit(finished: Finished): HelperError {
    const how = finished.signal !== null ? `ended by ${finished.signal}` : `exit status ${finished.exitCode}`;
    const detail = finished.stderr.trim() === "" ? "" : `: ${finished.stderr.trim().slice(0, 500)}`;
    return failure("UNEXPECTED_EXIT", `${how}${detail}`, finished);
}

// A run that was stopped here may still have finished on its own just before; a complete,
// valid line with the program's own exit status is then its answer.
function endedOnItsOwn(finished: Finished, statuses: readonly number[]): boolean {
    return (
        finished.signal === null &&
        finished.exitCode !== null &&
        statuses.includes(finished.exitCode) &&
        finished.stoppedFor !== "output"
    );
}

// The schema allows `microphone` in any report, so only the command line tells whether this
// one must carry it: a callsense from before the argument ignores it and prints the plain
// report, which would leave the host without the answer it asked for.
function interpretReport(finished: Finished, microphoneUsers: boolean): CallsenseReport {
    if (!endedOnItsOwn(finished, [0, 1])) throw abnormalEnd(finished) ?? unexpectedExit(finished);
    const line = readLine("report", finished);
    if (finished.exitCode === 0) {
        if (!line.printed) throw failure("MALFORMED_OUTPUT", "exit status 0 without a report", finished);
        const carried = "microphone" in line.value;
        if (microphoneUsers && !carried) {
            throw failure("MALFORMED_OUTPUT", "a report without the microphone key it was asked for", finished);
        }
        if (!microphoneUsers && carried) {
            throw failure("MALFORMED_OUTPUT", "a microphone key it was not asked for", finished);
        }
        return line.value;
    }
    if (line.printed && "microphone" in line.value) {
        throw failure("MALFORMED_OUTPUT", "a fallback report with a microphone key", finished);
    }
    throw failure("ENCODE_FAILED", "could not encode its report", finished, {
        ...(line.printed ? { fallbackReport: line.value } : {}),
    });
}

function interpretFocusPoint(finished: Finished): CallsenseFocusPoint | null {
    if (!endedOnItsOwn(finished, [0, 1])) throw abnormalEnd(finished) ?? unexpectedExit(finished);
    const line = readLine("focusPoint", finished);
    if (finished.exitCode === 0) {
        if (!line.printed) throw failure("MALFORMED_OUTPUT", "exit status 0 without a focus point", finished);
        return line.value;
    }
    if (line.printed) throw failure("MALFORMED_OUTPUT", "printed a focus point with exit status 1", finished);
    return null;
}

function interpretRoomcode(finished: Finished): RoomcodeResult {
    if (!endedOnItsOwn(finished, [0, 3])) throw abnormalEnd(finished) ?? unexpectedExit(finished);
    const line = readLine("roomcode", finished);
    if (finished.exitCode === 3) {
        if (line.printed) throw failure("MALFORMED_OUTPUT", "printed a result with exit status 3", finished);
        throw failure("ENCODE_FAILED", "could not encode its result", finished);
    }
    if (!line.printed) throw failure("MALFORMED_OUTPUT", "exit status 0 without a result", finished);
    return line.value;
}

function interpretNotice(finished: Finished): NoticeplayResponse {
    if (!endedOnItsOwn(finished, [0, 1])) throw abnormalEnd(finished) ?? unexpectedExit(finished);
    const line = readLine("noticeplay", finished);
    if (!line.printed) throw failure("MALFORMED_OUTPUT", `exit status ${finished.exitCode} without a response`, finished);
    if (line.value.ok !== (finished.exitCode === 0)) {
        throw failure("MALFORMED_OUTPUT", `"ok":${line.value.ok} with exit status ${finished.exitCode}`, finished);
    }
    return line.value;
}

/** Resolves when `work` does, or rejects with `aborted()` at once when the signal aborts first. */
function unlessAborted<T>(work: Promise<T>, signal: AbortSignal | undefined, aborted: () => HelperError): Promise<T> {
    if (!signal) return work;
    if (signal.aborted) return Promise.reject(aborted());
    return new Promise((resolve, reject) => {
        const onAbort = () => reject(aborted());
        signal.addEventListener("abort", onAbort, { once: true });
        work.then(
            (value) => {
                signal.removeEventListener("abort", onAbort);
                resolve(value);
            },
            (error: unknown) => {
                signal.removeEventListener("abort", onAbort);
                reject(error);
            },
        );
    });
}

const maxTimerMs = 2_147_483_647;

function invalid(message: string): HelperError {
    return new HelperError("INVALID_OPTIONS", message);
}

// setTimeout fires at once for a time that is not a number from 1 to 2^31 - 1 ms, so such a
// limit would stop every program as soon as it started.
function checkedTime(name: string, value: unknown): number {
    if (typeof value !== "number" || !Number.isFinite(value) || value <= 0 || value > maxTimerMs) {
        throw invalid(`${name} must be a number of milliseconds from 1 to ${maxTimerMs}, not ${String(value)}`);
    }
    return value;
}

function checkedTimeouts(given: unknown): Timeouts {
    if (given === undefined) return { ...defaultTimeouts };
    if (typeof given !== "object" || given === null) throw invalid("timeouts must be an object");
    const timeouts: Timeouts = { ...defaultTimeouts };
    for (const [name, value] of Object.entries(given)) {
        if (!(name in defaultTimeouts)) {
            throw invalid(`timeouts has no limit named ${name}; they are ${Object.keys(defaultTimeouts).join(", ")}`);
        }
        if (value !== undefined) timeouts[name as keyof Timeouts] = checkedTime(`timeouts.${name}`, value);
    }
    return timeouts;
}

// The programs cannot run from inside an app.asar archive (Electron reads it for fs, but a
// process cannot be started from it), and a relative folder would depend on the working
// directory, which in a packaged app is "/".
function checkedBinDir(binDir: unknown): string {
    if (typeof binDir !== "string" || binDir === "") throw invalid(`binDir must be a folder's path, not ${String(binDir)}`);
    if (!isAbsolute(binDir)) throw invalid(`binDir must be an absolute path, not ${binDir}`);
    if (binDir.split(/[\\/]/).some((part) => part.endsWith(".asar"))) {
        throw invalid(`binDir ${binDir} is inside an asar archive, from which no program can run; put the programs in Contents/Helpers`);
    }
    let isFolder: boolean;
    try {
        isFolder = statSync(binDir).isDirectory();
    } catch (cause) {
        throw new HelperError("INVALID_OPTIONS", `binDir ${binDir} cannot be read: ${(cause as Error).message}`, { cause });
    }
    if (!isFolder) throw invalid(`binDir ${binDir} is not a folder`);
    return binDir;
}

function checkedScene(scene: unknown, name: string): string | undefined {
    if (scene === undefined) return undefined;
    if (typeof scene !== "string" || scene === "") throw invalid(`${name} must be a scene file's path`);
    const path = resolve(scene);
    let isFile = false;
    try {
        isFile = statSync(path).isFile();
    } catch {
        // Reported below with the path.
    }
    if (!isFile) throw invalid(`${name} ${path} is not a file`);
    return path;
}

function checkedOptions(options: HelperOptions) {
    if (typeof options !== "object" || options === null) throw invalid("createHelpers needs an options object with binDir");
    if (options.env !== undefined && (typeof options.env !== "object" || options.env === null)) {
        throw invalid("env must be an object of variables");
    }
    if (options.onSpawn !== undefined && typeof options.onSpawn !== "function") throw invalid("onSpawn must be a function");
    const maxOutputBytes = options.maxOutputBytes ?? 64 * 1024 * 1024;
    if (!Number.isSafeInteger(maxOutputBytes) || maxOutputBytes <= 0) {
        throw invalid(`maxOutputBytes must be a whole number of bytes above 0, not ${String(maxOutputBytes)}`);
    }
    return {
        binDir: checkedBinDir(options.binDir),
        timeouts: checkedTimeouts(options.timeouts),
        maxOutputBytes,
        scene: checkedScene(options.scene, "scene"),
    };
}

const versionLine = /^(callsense|roomcode|noticeplay) (\d+\.\d+\.\d+)( \(simulated desktop\))?\n$/;
const versionTimeoutMs = 10_000;

/** What a program said of itself for `--version`. */
interface ProgramBuild {
    simulated: boolean;
}

/**
 * The client accepts programs of exactly its own version: the lines are checked against
 * closed schemas, so a program of another version may print a value this client would
 * refuse, or lack one it expects.
 */
function interpretVersion(program: Program, finished: Finished): ProgramBuild {
    const answer = abnormalEnd(finished);
    if (answer !== undefined) throw answer;
    const text = finished.stdout.toString("utf8");
    const match = finished.exitCode === 0 ? versionLine.exec(text) : null;
    if (match === null || match[1] !== program) {
        const printed = text.trim().slice(0, 200);
        throw failure(
            "VERSION_MISMATCH",
            `the client is version ${version}, and ${finished.request.path} gave no version for --version ` +
                `(exit status ${finished.exitCode}${printed === "" ? "" : `, printed ${JSON.stringify(printed)}`}); ` +
                `it is older than the client or not this program`,
            finished,
        );
    }
    if (match[2] !== version) {
        throw failure(
            "VERSION_MISMATCH",
            `the client is version ${version}, and ${finished.request.path} is version ${match[2]}; ` +
                `install the client and the programs of one version`,
            finished,
        );
    }
    return { simulated: match[3] !== undefined };
}

export function createHelpers(options: HelperOptions): Helpers {
    const { binDir, timeouts, maxOutputBytes, scene } = checkedOptions(options);

    const start = (
        program: Program,
        args: readonly string[],
        timeoutMs: number,
        call: CallOptions,
        env: NodeJS.ProcessEnv | undefined,
    ) =>
        runProgram({
            path: join(binDir, program),
            env,
            program,
            args,
            timeoutMs,
            graceMs: timeouts.graceMs,
            maxOutputBytes,
            signal: call.signal,
            onSpawn: options.onSpawn,
        });

    // Each program's version is asked once, by the first call that runs it; the answer (or a
    // mismatch) then holds for the client's life. A program that could not be started is
    // asked again by the next call.
    const builds = new Map<Program, Promise<ProgramBuild>>();
    const checkVersion = (program: Program): Promise<ProgramBuild> => {
        let build = builds.get(program);
        if (build === undefined) {
            build = start(program, ["--version"], versionTimeoutMs, {}, options.env).then((finished) =>
                interpretVersion(program, finished),
            );
            builds.set(program, build);
            build.catch((error: unknown) => {
                if (error instanceof HelperError && error.code !== "VERSION_MISMATCH") builds.delete(program);
            });
        }
        return build;
    };
    // A roomcode from before --version would take the argument for a run and might press
    // Zoom's information button, so callsense, which only reads, is asked first: programs of
    // one folder come from one build.
    const checkBuild = async (program: Program): Promise<ProgramBuild> => {
        if (program === "roomcode") {
            try {
                await checkVersion("callsense");
            } catch (error) {
                if (!(error instanceof HelperError && error.code === "SPAWN_FAILED")) throw error;
            }
        }
        return checkVersion(program);
    };

    const run = async (program: Program, args: string[], defaultTimeoutMs: number, call: CallOptions) => {
        const timeoutMs = call.timeoutMs === undefined ? defaultTimeoutMs : checkedTime("timeoutMs", call.timeoutMs);
        const callScene = call.scene === undefined ? scene : checkedScene(call.scene, "scene");
        const aborted = () =>
            new HelperError("ABORTED", "aborted before it started", { program, args, cause: call.signal?.reason });
        if (call.signal?.aborted) throw aborted();
        const build = await unlessAborted(checkBuild(program), call.signal, aborted);
        let env = options.env;
        if (callScene !== undefined) {
            if (!build.simulated) {
                throw new HelperError(
                    "INVALID_OPTIONS",
                    `a scene needs the programs of the simulated-desktop build, and ${join(binDir, program)} is built for macOS`,
                    { program, args },
                );
            }
            env = { ...(options.env ?? process.env), DESKTOP_SCENE: callScene };
        }
        return start(program, args, timeoutMs, call, env);
    };

    // Each notice switches the default output and records the one it found as the user's.
    // A second notice started meanwhile would record the first one's switch (the speakers)
    // as the user's choice and "restore" to it, so notices take turns.
    let lastNotice: Promise<void> = Promise.resolve();

    function detectCall(call: DetectCallOptions & { microphoneUsers: true }): Promise<CallsenseReportWithMicrophone>;
    function detectCall(call?: DetectCallOptions): Promise<CallsenseReport>;
    async function detectCall(call: DetectCallOptions = {}): Promise<CallsenseReport> {
        const microphoneUsers = call.microphoneUsers === true;
        const args = microphoneUsers ? ["--microphone-users"] : [];
        return interpretReport(await run("callsense", args, timeouts.callsenseMs, call), microphoneUsers);
    }

    const helpers: Helpers = {
        detectCall,
        async focusPoint(call = {}) {
            return interpretFocusPoint(await run("callsense", ["--focus-point"], timeouts.focusPointMs, call));
        },
        async readMeetingId(call = {}) {
            return interpretRoomcode(await run("roomcode", [], timeouts.roomcodeMs, call));
        },
        async playNotice(path, call = {}) {
            const before = lastNotice;
            let done!: () => void;
            const mine = new Promise<void>((resolve) => (done = resolve));
            // The next notice waits for this one and for every one before it, even when this
            // one gives up its turn early.
            lastNotice = before.then(() => mine);
            try {
                await unlessAborted(before, call.signal, () =>
                    new HelperError("ABORTED", "aborted while waiting for the notice before it", {
                        program: "noticeplay",
                        args: ["play-speakers", "--file", path],
                        cause: call.signal?.reason,
                    }),
                );
                const args = ["play-speakers", "--file", path];
                return interpretNotice(await run("noticeplay", args, timeouts.noticeplayMs, call));
            } finally {
                done();
            }
        },
        watchCalls(watch) {
            return watchCalls((call) => helpers.detectCall(call), watch);
        },
    };
    return helpers;
}
