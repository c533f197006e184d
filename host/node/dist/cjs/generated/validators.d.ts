/** A generated validator: true when the value matches; `errors` says why it did not. */
export type GeneratedValidator = ((value: unknown) => boolean) & {
    errors?: readonly {
        instancePath: string;
        message?: string;
    }[] | null;
};
export declare const report: GeneratedValidator;
export declare const focusPoint: GeneratedValidator;
export declare const roomcode: GeneratedValidator;
export declare const noticeplay: GeneratedValidator;
