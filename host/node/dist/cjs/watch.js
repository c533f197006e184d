"use strict";
Object.defineProperty(exports, "__esModule", { value: true });
exports.callVerdict = callVerdict;
exports.watchCalls = watchCalls;
const promises_1 = require("node:timers/promises");
const errors_js_1 = require("./errors.js");
/**
 * The call a report says: its `microphone`'s verdict and family when it carries an
 * available one, else its own `callLikely` and `sessionFamily`. The fingerprint is kept
 * only while it belongs to that family.
 */
function callVerdict(report) {
    const microphone = report.microphone;
    const verdict = microphone?.available === true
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
function identityOf(verdict) {
    return verdict.meetingFingerprint === undefined
        ? { sessionFamily: verdict.sessionFamily }
        : { sessionFamily: verdict.sessionFamily, meetingFingerprint: verdict.meetingFingerprint };
}
/** How a report of a call bears on the call going on. */
function bearing(call, next) {
    if (call.sessionFamily !== next.sessionFamily)
        return "other";
    if (next.meetingFingerprint === undefined)
        return "silent";
    return next.meetingFingerprint === call.meetingFingerprint ? "same" : "other";
}
function key(identity) {
    return `${identity.sessionFamily}\u0000${identity.meetingFingerprint ?? ""}`;
}
const fatal = new Set(["SPAWN_FAILED", "VERSION_MISMATCH", "INVALID_OPTIONS"]);
/**
 * Runs `detect` one run at a time, with `intervalMs` between the end of a run and the
 * start of the next, so a slow run (a hung application can hold callsense for 8.5 s)
 * never overlaps the next one.
 */
async function* watchCalls(detect, options) {
    const { intervalMs, signal } = options;
    const hysteresis = options.hysteresis ?? 2;
    if (!Number.isFinite(intervalMs) || intervalMs < 0)
        throw new RangeError("intervalMs must be 0 or more");
    if (!Number.isInteger(hysteresis) || hysteresis < 1)
        throw new RangeError("hysteresis must be 1 or more");
    const detectOptions = {
        ...(signal ? { signal } : {}),
        ...(options.microphoneUsers === true ? { microphoneUsers: true } : {}),
    };
    // The call in progress: its latest report, and the identity it started or changed with.
    let call;
    let misses = 0;
    // Reports in a row that named one other call.
    let candidate;
    while (!signal?.aborted) {
        let report;
        try {
            report = await detect(detectOptions);
        }
        catch (error) {
            if (signal?.aborted)
                return;
            // A program that cannot be started will not start on the next poll either, and
            // options or versions that are wrong stay wrong.
            if (!(error instanceof errors_js_1.HelperError) || fatal.has(error.code))
                throw error;
        }
        const verdict = report === undefined ? undefined : callVerdict(report);
        if (report !== undefined && verdict?.callLikely) {
            misses = 0;
            if (call === undefined) {
                call = { report, identity: identityOf(verdict) };
                candidate = undefined;
                yield { type: "callStarted", call: call.identity, report };
            }
            else {
                const previous = call;
                call = { ...call, report };
                const how = bearing(previous.identity, verdict);
                if (how === "same")
                    candidate = undefined;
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
        }
        else if (call !== undefined) {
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
            await (0, promises_1.setTimeout)(intervalMs, undefined, signal ? { signal } : {});
        }
        catch {
            return;
        }
    }
}
