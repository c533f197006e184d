import type { CallsenseFocusPoint, CallsenseReport, NoticeplayResponse, RoomcodeResult } from "./generated/schemas.js";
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
/** The validators of the four printed lines, by the line they check. */
export declare const validators: {
    readonly report: Validator<CallsenseReport>;
    readonly focusPoint: Validator<CallsenseFocusPoint>;
    readonly roomcode: Validator<RoomcodeResult>;
    readonly noticeplay: Validator<NoticeplayResponse>;
};
export type LineKind = keyof typeof validators;
/** Why a value failed its schema, in one line for an error message. */
export declare function describeErrors(errors: readonly SchemaError[] | null | undefined): string;
