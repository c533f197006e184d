import { HelperError } from "./errors.js";
import type { HelperErrorCode, Program } from "./errors.js";
import { validators } from "./validate.js";
import type { LineKind } from "./validate.js";
export interface RunRequest {
    /** The program's full path. */
    path: string;
    env: NodeJS.ProcessEnv | undefined;
    program: Program;
    args: readonly string[];
    timeoutMs: number;
    graceMs: number;
    maxOutputBytes: number;
    signal: AbortSignal | undefined;
    onSpawn: ((program: Program, pid: number) => void) | undefined;
}
/** How a run ended, before its exit status and output are interpreted. */
export interface Finished {
    request: RunRequest;
    exitCode: number | null;
    signal: NodeJS.Signals | null;
    stdout: Buffer;
    stderr: string;
    /** Set when this side stopped the program: its time ran out, or the caller aborted. */
    stoppedFor: "timeout" | "abort" | "output" | undefined;
    /** The program outlived the grace period after SIGTERM and was killed. */
    escalated: boolean;
    /**
     * The run was given up with its output still open: the program had exited but something
     * it started held standard output, or it did not end even after SIGKILL.
     */
    abandoned: boolean;
}
/**
 * Starts one program without a shell and waits for it to exit and close its output.
 *
 * Stopping (time-out, abort, runaway output) sends SIGTERM first: roomcode then closes a
 * popover it opened and noticeplay puts the user's audio output back before exiting.
 * SIGKILL follows only when the program is still there after the grace period, because a
 * killed program restores nothing.
 */
export declare function runProgram(request: RunRequest): Promise<Finished>;
/** The one line a program printed: absent when it printed nothing. */
export type PrintedLine<T> = {
    printed: false;
} | {
    printed: true;
    value: T;
};
export declare function failure(code: HelperErrorCode, message: string, finished: Finished, extra?: object): HelperError;
/**
 * Reads standard output as exactly one line of UTF-8 JSON ending in one line feed and
 * checks it against its schema. Anything else is malformed: a host must not act on a
 * half-written or foreign line.
 */
export declare function readLine<K extends LineKind>(kind: K, finished: Finished): PrintedLine<ValidatedLine<K>>;
export type ValidatedLine<K extends LineKind> = (typeof validators)[K] extends (value: unknown) => value is infer T ? T : never;
/**
 * The error for a run that did not end on its own terms: stopped here, interrupted by
 * someone else's SIGTERM/SIGINT (the program's handler exits 143/130), or killed.
 */
export declare function abnormalEnd(finished: Finished): HelperError | undefined;
