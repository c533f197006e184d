import type { Program } from "./errors.js";
import type { CallsenseFocusPoint, CallsenseMicrophone, CallsenseReport, NoticeplayResponse, RoomcodeResult } from "./generated/schemas.js";
import type { CallEvent, WatchOptions } from "./watch.js";
export { HelperError, isHelperError } from "./errors.js";
export type { HelperErrorCode, Program } from "./errors.js";
export type * from "./generated/schemas.js";
export { version } from "./generated/version.js";
/** Every result code of `roomcode`: `meeting_id_found`, or why there is no ID. */
export type RoomcodeCode = RoomcodeResult["code"];
/** Every `errorCode` of `noticeplay`, `ENCODE_FAILED` included. */
export type NoticeplayErrorCode = Extract<NoticeplayResponse, {
    ok: false;
}>["errorCode"];
export { callsenseFocusPointSchema, callsenseReportSchema, noticeplayResponseSchema, roomcodeResultSchema, } from "./generated/schemas.js";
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
export declare const defaultTimeouts: Readonly<Timeouts>;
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
export type CallsenseReportWithMicrophone = CallsenseReport & {
    microphone: CallsenseMicrophone;
};
export interface Helpers {
    /** The `callsense --microphone-users` report, exactly as printed, `microphone` last. */
    detectCall(options: DetectCallOptions & {
        microphoneUsers: true;
    }): Promise<CallsenseReportWithMicrophone>;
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
export declare function createHelpers(options: HelperOptions): Helpers;
