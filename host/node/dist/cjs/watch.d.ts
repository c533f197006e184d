import type { CallsenseReport, SessionFamily } from "./generated/schemas.js";
export interface WatchOptions {
    /** The pause between the end of one run and the start of the next. */
    intervalMs: number;
    /** Stops watching; the iteration then ends without an error. */
    signal?: AbortSignal;
    /**
     * How many reports in a row it takes to end a call or to change it (default 2), so that
     * one odd report (a walk that timed out, a window briefly in front) changes nothing.
     * A failed run counts as a report without a call. A call starts at its first report.
     */
    hysteresis?: number;
    /**
     * Runs `callsense --microphone-users` and follows the call its `microphone` says,
     * whenever Core Audio's list of processes could be read; see callVerdict.
     */
    microphoneUsers?: boolean;
}
/** The call a report says, as a watch follows it. */
export interface CallVerdict {
    callLikely: boolean;
    sessionFamily: SessionFamily;
    meetingFingerprint?: string;
}
/**
 * The call a report says: its `microphone`'s verdict and family when it carries an
 * available one, else its own `callLikely` and `sessionFamily`. The fingerprint is kept
 * only while it belongs to that family.
 */
export declare function callVerdict(report: CallsenseReport): CallVerdict;
/** The call an event belongs to: its product family and, once known, its meeting. */
export interface CallIdentity {
    sessionFamily: SessionFamily;
    /** The meeting's fingerprint as the call started or last changed; absent while unknown. */
    meetingFingerprint?: string;
}
/**
 * A transition of the call the user is in, as callVerdict reads each report. Every event
 * carries `call`, the call it belongs to as it started or last changed, so a `callEnded`
 * matches its `callStarted` (or its last `callChanged`) by `call` alone.
 *
 * - `callStarted`: the first report that says a call is likely, when no call was going on.
 * - `callChanged`: `hysteresis` reports in a row name one other call than the one going on:
 *   another product family, or, in the same family, another meeting fingerprint (also the
 *   first fingerprint of a call that started without one). A report of the same family
 *   without a fingerprint (the walk did not reach the link this time) names no other call
 *   and does not break that row; a report of the call going on does. `previousCall` and
 *   `previous` (its latest report) are the call before.
 * - `callEnded`: `hysteresis` reports in a row said no call (a failed run counts as one);
 *   `report` is the last report of the call.
 */
export type CallEvent = {
    type: "callStarted";
    call: CallIdentity;
    report: CallsenseReport;
} | {
    type: "callChanged";
    call: CallIdentity;
    report: CallsenseReport;
    previousCall: CallIdentity;
    previous: CallsenseReport;
} | {
    type: "callEnded";
    call: CallIdentity;
    report: CallsenseReport;
};
/**
 * Runs `detect` one run at a time, with `intervalMs` between the end of a run and the
 * start of the next, so a slow run (a hung application can hold callsense for 8.5 s)
 * never overlaps the next one.
 */
export declare function watchCalls(detect: (options: {
    signal?: AbortSignal;
    microphoneUsers?: boolean;
}) => Promise<CallsenseReport>, options: WatchOptions): AsyncGenerator<CallEvent, void, undefined>;
