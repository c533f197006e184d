import type { CallsenseFocusPoint, CallsenseReport, NoticeplayResponse, RoomcodeResult } from "./generated/schemas.js";
import * as generated from "./generated/validators.js";

/** Where a value broke its schema, as the validators report it. */
export interface SchemaError {
    instancePath: string;
    message?: string;
}

/** A validator of one printed line; `errors` says why the last value it refused failed. */
export interface Validator<T> {
    (value: unknown): value is T;
    errors?: readonly SchemaError[] | null;
}

// The validators were generated from the schemas at build time, so importing the client
// compiles nothing; each checks exactly the schema its type was generated from, which is what
// makes it a type guard.
/** The validators of the four printed lines, by the line they check. */
export const validators = {
    report: generated.report as unknown as Validator<CallsenseReport>,
    focusPoint: generated.focusPoint as unknown as Validator<CallsenseFocusPoint>,
    roomcode: generated.roomcode as unknown as Validator<RoomcodeResult>,
    noticeplay: generated.noticeplay as unknown as Validator<NoticeplayResponse>,
} as const;

export type LineKind = keyof typeof validators;

/** Why a value failed its schema, in one line for an error message. */
export function describeErrors(errors: readonly SchemaError[] | null | undefined): string {
    if (!errors || errors.length === 0) return "does not match its schema";
    return errors.map((e) => `${e.instancePath || "/"} ${e.message ?? "is invalid"}`).join("; ");
}
