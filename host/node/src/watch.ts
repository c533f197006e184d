import { setTimeout as sleep } from "node:timers/promises";

import { HelperError } from "./errors.js";
import type { HelperErrorCode } from "./errors.js";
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
export function callVerdict(report: CallsenseReport): CallVerdict {
    const microphone = report.microphone;
    const verdict: CallVerdict =
        microphone?.available === true
            ? { callLikely: microphone.callLikely, sessionFamily: microphone.sessionFamily }
            : { callLikely: report.callLikely, sessionFamily: report.sessionFamily };
    // The fingerprint names a meeting of the product the windows showed; once the
    // microphone puts the call on another product it says nothing about which meeting that
    // is, and keeping it would make a meeting in the window behind look like a new call.
    if (report.meetingFingerprint !== undefined && verdict.sessionFamily === report.sessionFamily) {
        verdict.meetingFingerprint = report.meetingFingerprint;
    }
    return verdict;
}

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
export type CallEvent =
    | { type: "callStarted"; call: CallIdentity; report: CallsenseReport }
    | {
          type: "callChanged";
          call: CallIdentity;
          report: CallsenseReport;
          previousCall: CallIdentity;
          previous: CallsenseReport;
      }
    | { type: "callEnded"; call: CallIdentity; report: CallsenseReport };

function identityOf(verdict: CallVerdict): CallIdentity {
    return verdict.meetingFingerprint === undefined
        ? { sessionFamily: verdict.sessionFamily }
        : { sessionFamily: verdict.sessionFamily, meetingFingerprint: verdict.meetingFingerprint };
}

/** How a report of a call bears on the call going on. */
function bearing(call: CallIdentity, next: CallVerdict): "same" | "silent" | "other" {
    if (call.sessionFamily !== next.sessionFamily) return "other";
    if (next.meetingFingerprint === undefined) return "silent";
    return next.meetingFingerprint === call.meetingFingerprint ? "same" : "other";
}

function key(identity: CallIdentity): string {
    return `${identity.sessionFamily}\u0000${identity.meetingFingerprint ?? ""}`;
}

const fatal: ReadonlySet<HelperErrorCode> = new Set(["SPAWN_FAILED", "VERSION_MISMATCH", "INVALID_OPTIONS"]);

/**
 * Runs `detect` one run at a time, with `intervalMs` between the end of a run and the
 * start of the next, so a slow run (a hung application can hold callsense for 8.5 s)
 * never overlaps the next one.
 */
export async function* watchCalls(
    detect: (options: { signal?: AbortSignal; microphoneUsers?: boolean }) => Promise<CallsenseReport>,
    options: WatchOptions,
): AsyncGenerator<CallEvent, void, undefined> {
    const { intervalMs, signal } = options;
    const hysteresis = options.hysteresis ?? 2;
    if (!Number.isFinite(intervalMs) || intervalMs < 0) throw new RangeError("intervalMs must be 0 or more");
    if (!Number.isInteger(hysteresis) || hysteresis < 1) throw new RangeError("hysteresis must be 1 or more");

    const detectOptions = {
        ...(signal ? { signal } : {}),
        ...(options.microphoneUsers === true ? { microphoneUsers: true } : {}),
    };

    // The call in progress: its latest report, and the identity it started or changed with.
    let call: { report: CallsenseReport; identity: CallIdentity } | undefined;
    let misses = 0;
    // Reports in a row that named one other call.
    let candidate: { key: string; count: number } | undefined;

    while (!signal?.aborted) {
        let report: CallsenseReport | undefined;
        try {
            report = await detect(detectOptions);
        } catch (error) {
            if (signal?.aborted) return;
            // A program that cannot be started will not start on the next poll either, and
            // options or versions that are wrong stay wrong.
            if (!(error instanceof HelperError) || fatal.has(error.code)) throw error;
        }

        const verdict = report === undefined ? undefined : callVerdict(report);
        if (report !== undefined && verdict?.callLikely) {
            misses = 0;
            if (call === undefined) {
                call = { report, identity: identityOf(verdict) };
                candidate = undefined;
                yield { type: "callStarted", call: call.identity, report };
            } else {
                const previous = call;
                call = { ...call, report };
                const how = bearing(previous.identity, verdict);
                if (how === "same") candidate = undefined;
                if (how === "other") {
                    const identity = identityOf(verdict);
                    const k = key(identity);
                    candidate = candidate?.key === k ? { key: k, count: candidate.count + 1 } : { key: k, count: 1 };
                    if (candidate.count >= hysteresis) {
                        call = { report, identity };
                        candidate = undefined;
                        yield {
                            type: "callChanged",
                            call: identity,
                            report,
                            previousCall: previous.identity,
                            previous: previous.report,
                        };
                    }
                }
            }
        } else if (call !== undefined) {
            candidate = undefined;
            misses += 1;
            if (misses >= hysteresis) {
                const ended = call;
                call = undefined;
                misses = 0;
                yield { type: "callEnded", call: ended.identity, report: ended.report };
            }
        }

        try {
            await sleep(intervalMs, undefined, signal ? { signal } : {});
        } catch {
            return;
        }
    }
}
