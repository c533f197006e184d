"use strict";
Object.defineProperty(exports, "__esModule", { value: true });
exports.validators = void 0;
exports.describeErrors = describeErrors;
const generated = require("./generated/validators.js");
// The validators were generated from the schemas at build time, so importing the client
// compiles nothing; each checks exactly the schema its type was generated from, which is what
// makes it a type guard.
/** The validators of the four printed lines, by the line they check. */
exports.validators = {
    report: generated.report,
    focusPoint: generated.focusPoint,
    roomcode: generated.roomcode,
    noticeplay: generated.noticeplay,
};
/** Why a value failed its schema, in one line for an error message. */
function describeErrors(errors) {
    if (!errors || errors.length === 0)
        return "does not match its schema";
    return errors.map((e) => `${e.instancePath || "/"} ${e.message ?? "is invalid"}`).join("; ");
}
