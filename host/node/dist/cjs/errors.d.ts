import type { CallsenseReport } from "./generated/schemas.js";
export type Program = "callsense" | "roomcode" | "noticeplay";
/**
 * Why a helper gave no result.
 *
 * - `SPAWN_FAILED`: the program could not be started (missing, not executable).
 * - `TIMEOUT`: it ran past its time limit and was stopped.
 * - `ABORTED`: the caller's AbortSignal stopped it, or aborted before it could start.
 * - `INTERRUPTED`: someone else sent it SIGTERM or SIGINT and it exited by its own
 *   handler (130 or 143), after putting back what it had changed.
 * - `KILLED`: it died by a signal that nobody here sent (a crash, a kill from outside).
 * - `ENCODE_FAILED`: it could not encode its own result (`callsense` status 1,
 *   `roomcode` status 3); for `callsense` the fallback report it printed, if any, is in
 *   `fallbackReport`.
 * - `MALFORMED_OUTPUT`: standard output was not exactly one line of JSON matching the
 *   program's schema, or did not agree with the exit status or, for `callsense`'s
 *   `microphone` key, with the command line.
 * - `UNEXPECTED_EXIT`: an exit status the program does not use for this outcome.
 * - `VERSION_MISMATCH`: the program's `--version` names another version than the
 *   client's, or is not the program's answer at all; nothing else was run.
 * - `INVALID_OPTIONS`: an option of the client or of the call cannot work (thrown by
 *   `createHelpers` itself for the client's options); nothing was run.
 */
export type HelperErrorCode = "SPAWN_FAILED" | "TIMEOUT" | "ABORTED" | "INTERRUPTED" | "KILLED" | "ENCODE_FAILED" | "MALFORMED_OUTPUT" | "UNEXPECTED_EXIT" | "VERSION_MISMATCH" | "INVALID_OPTIONS";
export interface HelperErrorDetails {
    /** Left out for a client's option, which belongs to no one program. */
    program?: Program;
    args?: readonly string[];
    exitCode?: number | null;
    signal?: NodeJS.Signals | null;
    stdout?: string;
    stderr?: string;
    fallbackReport?: CallsenseReport;
    cause?: unknown;
}
export declare class HelperError extends Error {
    readonly name: string;
    readonly code: HelperErrorCode;
    /** The program that was run or was to be run; null for an option of the client. */
    readonly program: Program | null;
    /** Its arguments, without the program's path. */
    readonly args: readonly string[];
    /** The exit status, or null when the process ended by a signal. */
    readonly exitCode: number | null;
    /** The signal that ended the process, if one did. */
    readonly signal: NodeJS.Signals | null;
    /** Standard output as printed (also when it was not a valid line). */
    readonly stdout: string;
    /** The start of standard error (at most 64 KiB). */
    readonly stderr: string;
    /** For `ENCODE_FAILED` of `callsense`: the fallback report it printed, if any. */
    readonly fallbackReport: CallsenseReport | undefined;
    static [Symbol.hasInstance](value: unknown): boolean;
    constructor(code: HelperErrorCode, message: string, details?: HelperErrorDetails);
}
export declare function isHelperError(value: unknown, code?: HelperErrorCode): value is HelperError;
