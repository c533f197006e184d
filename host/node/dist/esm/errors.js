// The package loads once as ESM and once as CommonJS when an app uses both, and each copy
// has its own class; the brand lets `instanceof` and isHelperError see errors of either.
const brand = Symbol.for("@meeting-helpers/host.HelperError");
export class HelperError extends Error {
    name;
    code;
    /** The program that was run or was to be run; null for an option of the client. */
    program;
    /** Its arguments, without the program's path. */
    args;
    /** The exit status, or null when the process ended by a signal. */
    exitCode;
    /** The signal that ended the process, if one did. */
    signal;
    /** Standard output as printed (also when it was not a valid line). */
    stdout;
    /** The start of standard error (at most 64 KiB). */
    stderr;
    /** For `ENCODE_FAILED` of `callsense`: the fallback report it printed, if any. */
    fallbackReport;
    static [Symbol.hasInstance](value) {
        return typeof value === "object" && value !== null && value[brand] === true;
    }
    constructor(code, message, details = {}) {
        const where = details.program ?? "@meeting-helpers/host";
        super(`${where}: ${message}`, details.cause === undefined ? undefined : { cause: details.cause });
        Object.defineProperty(this, brand, { value: true });
        // ABORTED keeps the name other abortable APIs use, so `err.name === "AbortError"` checks work.
        this.name = code === "ABORTED" ? "AbortError" : "HelperError";
        this.code = code;
        this.program = details.program ?? null;
        this.args = details.args ?? [];
        this.exitCode = details.exitCode ?? null;
        this.signal = details.signal ?? null;
        this.stdout = details.stdout ?? "";
        this.stderr = details.stderr ?? "";
        this.fallbackReport = details.fallbackReport;
    }
}
export function isHelperError(value, code) {
    return value instanceof HelperError && (code === undefined || value.code === code);
}
