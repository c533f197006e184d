function equalJson(a, b) {
    if (a === b)
        return true;
    if (typeof a !== "object" || typeof b !== "object" || a === null || b === null)
        return false;
    if (Array.isArray(a) !== Array.isArray(b))
        return false;
    const keys = Object.keys(a);
    if (keys.length !== Object.keys(b).length)
        return false;
    return keys.every((key) => Object.prototype.hasOwnProperty.call(b, key) && equalJson(a[key], b[key]));
}
function codePointLength(text) {
    let length = 0;
    for (const _ of text)
        length += 1;
    return length;
}
export const report = validate20;
const schema31 = { "$schema": "https://json-schema.org/draft/2020-12/schema", "title": "CallsenseReport", "description": "The one line `callsense` prints without arguments, or with `--microphone-users`: exit status 0, or 1 for the fallback report. Keys are printed in the order listed under properties, at every depth.", "type": "object", "properties": { "inputRunning": { "description": "The default input device (microphone) is running.", "type": "boolean" }, "meetingUiLikely": { "description": "The window-list scan judged a meeting window frontmost.", "type": "boolean" }, "browserFrontmost": { "description": "The frontmost application is a browser.", "type": "boolean" }, "callLikely": { "description": "The final verdict: a call or meeting is going on.", "type": "boolean" }, "subtitle": { "description": "Short label of the meeting application, for display.", "type": "string" }, "alertTitle": { "description": "Sentence for the host to show.", "type": "string" }, "accessibilityTrusted": { "description": "The process that started callsense holds the Accessibility permission.", "type": "boolean" }, "confidence": { "title": "Confidence", "description": "How sure the verdict is: none exactly when no call is likely, else medium or high.", "type": "string", "enum": ["high", "medium", "none"] }, "evidence": { "description": "Evidence tags, each at most once, always in the order meetingUrlOrTitle, callControlsPresent, inputRunning.", "type": "array", "items": { "title": "EvidenceTag", "description": "One kind of evidence: a meeting link or title, in-call controls on screen, or the running microphone.", "type": "string", "enum": ["meetingUrlOrTitle", "callControlsPresent", "inputRunning"] }, "enum": [[], ["meetingUrlOrTitle"], ["callControlsPresent"], ["inputRunning"], ["meetingUrlOrTitle", "callControlsPresent"], ["meetingUrlOrTitle", "inputRunning"], ["callControlsPresent", "inputRunning"], ["meetingUrlOrTitle", "callControlsPresent", "inputRunning"]] }, "frontmostOwner": { "description": "Localized name of the frontmost application; \"Unknown\" when there is none or it has no name.", "type": "string", "minLength": 1 }, "sessionFamily": { "description": "The product of the call, or of the frontmost meeting application; unknown when none is known.", "$ref": "#/$defs/sessionFamily" }, "meetingFingerprint": { "description": "Which meeting: \"meet:\" and a Google Meet code, or \"zoom:\" and a Zoom meeting number of nine or more decimal digits (of any script). Left out when unknown.", "type": "string", "pattern": "^(?:meet:[a-z]{3}-[a-z]{4}-[a-z]{3}|zoom:\\p{Nd}{9,})$" }, "microphone": { "description": "Who holds the microphone, and the call that makes; only with `--microphone-users`, never in the fallback report.", "title": "CallsenseMicrophone", "oneOf": [{ "title": "CallsenseMicrophoneUnavailable", "description": "Core Audio's list of processes could not be read; nothing else is said.", "type": "object", "properties": { "available": { "description": "False: the list of processes could not be read.", "const": false } }, "required": ["available"], "additionalProperties": false }, { "title": "CallsenseMicrophoneAvailable", "type": "object", "properties": { "available": { "description": "True: the processes were read.", "const": true }, "callLikely": { "description": "The report's verdict once the microphone's users are known: a meeting application capturing input makes a call, dictation alone makes none.", "type": "boolean" }, "sessionFamily": { "description": "The product of that call, as the report names products.", "$ref": "#/$defs/sessionFamily" }, "users": { "description": "The processes whose input is running, as Core Audio lists them.", "type": "array", "items": { "$ref": "#/$defs/microphoneUser" } } }, "required": ["available", "callLikely", "sessionFamily", "users"], "additionalProperties": false }] } }, "required": ["inputRunning", "meetingUiLikely", "browserFrontmost", "callLikely", "subtitle", "alertTitle", "accessibilityTrusted", "confidence", "evidence", "frontmostOwner", "sessionFamily"], "additionalProperties": false, "$defs": { "sessionFamily": { "title": "SessionFamily", "description": "A meeting product: Slack huddles, Zoom, Microsoft Teams, Webex, FaceTime, Google Meet, or unknown.", "type": "string", "enum": ["slack", "zoom", "teams", "webex", "facetime", "meet", "unknown"] }, "microphoneUser": { "title": "CallsenseMicrophoneUser", "description": "A process whose input is running. Keys are printed in the order listed under properties.", "type": "object", "properties": { "pid": { "description": "Its process id; left out when it cannot be read.", "type": "integer", "minimum": -2147483648, "maximum": 2147483647 }, "bundleIdentifier": { "description": "Its bundle identifier; left out when it cannot be read or is empty.", "type": "string", "minLength": 1 }, "kind": { "description": "What its bundle identifier says it is.", "type": "string", "enum": ["meeting", "browser", "dictation", "other"] }, "sessionFamily": { "description": "The product its bundle identifier names, as the report names products.", "$ref": "#/$defs/sessionFamily" }, "outputRunning": { "description": "It is also playing sound.", "type": "boolean" } }, "required": ["kind", "sessionFamily", "outputRunning"], "additionalProperties": false } }, "allOf": [{ "description": "A call is likely exactly when the confidence is not none; a report of no call carries the neutral labels.", "if": { "properties": { "callLikely": { "const": false } } }, "then": { "properties": { "confidence": { "const": "none" }, "subtitle": { "const": "Microphone" }, "alertTitle": { "const": "Meeting detected" } } }, "else": { "properties": { "confidence": { "enum": ["high", "medium"] } } } }, { "description": "The inputRunning tag is only ever given for a running microphone.", "if": { "properties": { "inputRunning": { "const": false } } }, "then": { "properties": { "evidence": { "type": "array", "items": { "not": { "const": "inputRunning" } } } } } }, { "description": "Without the Accessibility permission the report comes from the window list alone: no fingerprint, and one of two fixed verdicts.", "if": { "properties": { "accessibilityTrusted": { "const": false } } }, "then": { "properties": { "meetingFingerprint": false }, "oneOf": [{ "properties": { "meetingUiLikely": { "const": true }, "callLikely": { "const": true }, "confidence": { "const": "medium" }, "evidence": { "const": ["meetingUrlOrTitle"] } } }, { "properties": { "meetingUiLikely": { "const": false }, "callLikely": { "const": false }, "sessionFamily": { "const": "unknown" }, "evidence": { "enum": [[], ["inputRunning"]] } }, "if": { "properties": { "inputRunning": { "const": true } } }, "then": { "properties": { "evidence": { "const": ["inputRunning"] } } }, "else": { "properties": { "evidence": { "const": [] } } } }] } }], "$id": "callsense-report.schema.json" };
const schema32 = { "title": "SessionFamily", "description": "A meeting product: Slack huddles, Zoom, Microsoft Teams, Webex, FaceTime, Google Meet, or unknown.", "type": "string", "enum": ["slack", "zoom", "teams", "webex", "facetime", "meet", "unknown"] };
const func0 = equalJson;
const func5 = Object.prototype.hasOwnProperty;
const func7 = codePointLength;
const pattern4 = new RegExp("^(?:meet:[a-z]{3}-[a-z]{4}-[a-z]{3}|zoom:\\p{Nd}{9,})$", "u");
const schema34 = { "title": "CallsenseMicrophoneUser", "description": "A process whose input is running. Keys are printed in the order listed under properties.", "type": "object", "properties": { "pid": { "description": "Its process id; left out when it cannot be read.", "type": "integer", "minimum": -2147483648, "maximum": 2147483647 }, "bundleIdentifier": { "description": "Its bundle identifier; left out when it cannot be read or is empty.", "type": "string", "minLength": 1 }, "kind": { "description": "What its bundle identifier says it is.", "type": "string", "enum": ["meeting", "browser", "dictation", "other"] }, "sessionFamily": { "description": "The product its bundle identifier names, as the report names products.", "$ref": "#/$defs/sessionFamily" }, "outputRunning": { "description": "It is also playing sound.", "type": "boolean" } }, "required": ["kind", "sessionFamily", "outputRunning"], "additionalProperties": false };
function validate21(data, { instancePath = "", parentData, parentDataProperty, rootData = data, dynamicAnchors = {} } = {}) { let vErrors = null; let errors = 0; const evaluated0 = validate21.evaluated; if (evaluated0.dynamicProps) {
    evaluated0.props = undefined;
} if (evaluated0.dynamicItems) {
    evaluated0.items = undefined;
} if (data && typeof data == "object" && !Array.isArray(data)) {
    if (data.kind === undefined) {
        const err0 = { instancePath, schemaPath: "#/required", keyword: "required", params: { missingProperty: "kind" }, message: "must have required property '" + "kind" + "'" };
        if (vErrors === null) {
            vErrors = [err0];
        }
        else {
            vErrors.push(err0);
        }
        errors++;
    }
    if (data.sessionFamily === undefined) {
        const err1 = { instancePath, schemaPath: "#/required", keyword: "required", params: { missingProperty: "sessionFamily" }, message: "must have required property '" + "sessionFamily" + "'" };
        if (vErrors === null) {
            vErrors = [err1];
        }
        else {
            vErrors.push(err1);
        }
        errors++;
    }
    if (data.outputRunning === undefined) {
        const err2 = { instancePath, schemaPath: "#/required", keyword: "required", params: { missingProperty: "outputRunning" }, message: "must have required property '" + "outputRunning" + "'" };
        if (vErrors === null) {
            vErrors = [err2];
        }
        else {
            vErrors.push(err2);
        }
        errors++;
    }
    for (const key0 in data) {
        if (!(((((key0 === "pid") || (key0 === "bundleIdentifier")) || (key0 === "kind")) || (key0 === "sessionFamily")) || (key0 === "outputRunning"))) {
            const err3 = { instancePath, schemaPath: "#/additionalProperties", keyword: "additionalProperties", params: { additionalProperty: key0 }, message: "must NOT have additional properties" };
            if (vErrors === null) {
                vErrors = [err3];
            }
            else {
                vErrors.push(err3);
            }
            errors++;
        }
    }
    if (data.pid !== undefined) {
        let data0 = data.pid;
        if (!(((typeof data0 == "number") && (!(data0 % 1) && !isNaN(data0))) && (isFinite(data0)))) {
            const err4 = { instancePath: instancePath + "/pid", schemaPath: "#/properties/pid/type", keyword: "type", params: { type: "integer" }, message: "must be integer" };
            if (vErrors === null) {
                vErrors = [err4];
            }
            else {
                vErrors.push(err4);
            }
            errors++;
        }
        if ((typeof data0 == "number") && (isFinite(data0))) {
            if (data0 > 2147483647 || isNaN(data0)) {
                const err5 = { instancePath: instancePath + "/pid", schemaPath: "#/properties/pid/maximum", keyword: "maximum", params: { comparison: "<=", limit: 2147483647 }, message: "must be <= 2147483647" };
                if (vErrors === null) {
                    vErrors = [err5];
                }
                else {
                    vErrors.push(err5);
                }
                errors++;
            }
            if (data0 < -2147483648 || isNaN(data0)) {
                const err6 = { instancePath: instancePath + "/pid", schemaPath: "#/properties/pid/minimum", keyword: "minimum", params: { comparison: ">=", limit: -2147483648 }, message: "must be >= -2147483648" };
                if (vErrors === null) {
                    vErrors = [err6];
                }
                else {
                    vErrors.push(err6);
                }
                errors++;
            }
        }
    }
    if (data.bundleIdentifier !== undefined) {
        let data1 = data.bundleIdentifier;
        if (typeof data1 === "string") {
            if (func7(data1) < 1) {
                const err7 = { instancePath: instancePath + "/bundleIdentifier", schemaPath: "#/properties/bundleIdentifier/minLength", keyword: "minLength", params: { limit: 1 }, message: "must NOT have fewer than 1 characters" };
                if (vErrors === null) {
                    vErrors = [err7];
                }
                else {
                    vErrors.push(err7);
                }
                errors++;
            }
        }
        else {
            const err8 = { instancePath: instancePath + "/bundleIdentifier", schemaPath: "#/properties/bundleIdentifier/type", keyword: "type", params: { type: "string" }, message: "must be string" };
            if (vErrors === null) {
                vErrors = [err8];
            }
            else {
                vErrors.push(err8);
            }
            errors++;
        }
    }
    if (data.kind !== undefined) {
        let data2 = data.kind;
        if (typeof data2 !== "string") {
            const err9 = { instancePath: instancePath + "/kind", schemaPath: "#/properties/kind/type", keyword: "type", params: { type: "string" }, message: "must be string" };
            if (vErrors === null) {
                vErrors = [err9];
            }
            else {
                vErrors.push(err9);
            }
            errors++;
        }
        if (!((((data2 === "meeting") || (data2 === "browser")) || (data2 === "dictation")) || (data2 === "other"))) {
            const err10 = { instancePath: instancePath + "/kind", schemaPath: "#/properties/kind/enum", keyword: "enum", params: { allowedValues: schema34.properties.kind.enum }, message: "must be equal to one of the allowed values" };
            if (vErrors === null) {
                vErrors = [err10];
            }
            else {
                vErrors.push(err10);
            }
            errors++;
        }
    }
    if (data.sessionFamily !== undefined) {
        let data3 = data.sessionFamily;
        if (typeof data3 !== "string") {
            const err11 = { instancePath: instancePath + "/sessionFamily", schemaPath: "#/$defs/sessionFamily/type", keyword: "type", params: { type: "string" }, message: "must be string" };
            if (vErrors === null) {
                vErrors = [err11];
            }
            else {
                vErrors.push(err11);
            }
            errors++;
        }
        if (!(((((((data3 === "slack") || (data3 === "zoom")) || (data3 === "teams")) || (data3 === "webex")) || (data3 === "facetime")) || (data3 === "meet")) || (data3 === "unknown"))) {
            const err12 = { instancePath: instancePath + "/sessionFamily", schemaPath: "#/$defs/sessionFamily/enum", keyword: "enum", params: { allowedValues: schema32.enum }, message: "must be equal to one of the allowed values" };
            if (vErrors === null) {
                vErrors = [err12];
            }
            else {
                vErrors.push(err12);
            }
            errors++;
        }
    }
    if (data.outputRunning !== undefined) {
        if (typeof data.outputRunning !== "boolean") {
            const err13 = { instancePath: instancePath + "/outputRunning", schemaPath: "#/properties/outputRunning/type", keyword: "type", params: { type: "boolean" }, message: "must be boolean" };
            if (vErrors === null) {
                vErrors = [err13];
            }
            else {
                vErrors.push(err13);
            }
            errors++;
        }
    }
}
else {
    const err14 = { instancePath, schemaPath: "#/type", keyword: "type", params: { type: "object" }, message: "must be object" };
    if (vErrors === null) {
        vErrors = [err14];
    }
    else {
        vErrors.push(err14);
    }
    errors++;
} validate21.errors = vErrors; return errors === 0; }
validate21.evaluated = { "props": true, "dynamicProps": false, "dynamicItems": false };
function validate20(data, { instancePath = "", parentData, parentDataProperty, rootData = data, dynamicAnchors = {} } = {}) { /*# sourceURL="callsense-report.schema.json" */ ; let vErrors = null; let errors = 0; const evaluated0 = validate20.evaluated; if (evaluated0.dynamicProps) {
    evaluated0.props = undefined;
} if (evaluated0.dynamicItems) {
    evaluated0.items = undefined;
} const _errs2 = errors; let valid1 = true; const _errs3 = errors; if (data && typeof data == "object" && !Array.isArray(data)) {
    if (data.callLikely !== undefined) {
        if (false !== data.callLikely) {
            const err0 = {};
            if (vErrors === null) {
                vErrors = [err0];
            }
            else {
                vErrors.push(err0);
            }
            errors++;
        }
    }
} var _valid0 = _errs3 === errors; errors = _errs2; if (vErrors !== null) {
    if (_errs2) {
        vErrors.length = _errs2;
    }
    else {
        vErrors = null;
    }
} let ifClause0; if (_valid0) {
    const _errs5 = errors;
    if (data && typeof data == "object" && !Array.isArray(data)) {
        if (data.confidence !== undefined) {
            if ("none" !== data.confidence) {
                const err1 = { instancePath: instancePath + "/confidence", schemaPath: "#/allOf/0/then/properties/confidence/const", keyword: "const", params: { allowedValue: "none" }, message: "must be equal to constant" };
                if (vErrors === null) {
                    vErrors = [err1];
                }
                else {
                    vErrors.push(err1);
                }
                errors++;
            }
        }
        if (data.subtitle !== undefined) {
            if ("Microphone" !== data.subtitle) {
                const err2 = { instancePath: instancePath + "/subtitle", schemaPath: "#/allOf/0/then/properties/subtitle/const", keyword: "const", params: { allowedValue: "Microphone" }, message: "must be equal to constant" };
                if (vErrors === null) {
                    vErrors = [err2];
                }
                else {
                    vErrors.push(err2);
                }
                errors++;
            }
        }
        if (data.alertTitle !== undefined) {
            if ("Meeting detected" !== data.alertTitle) {
                const err3 = { instancePath: instancePath + "/alertTitle", schemaPath: "#/allOf/0/then/properties/alertTitle/const", keyword: "const", params: { allowedValue: "Meeting detected" }, message: "must be equal to constant" };
                if (vErrors === null) {
                    vErrors = [err3];
                }
                else {
                    vErrors.push(err3);
                }
                errors++;
            }
        }
    }
    var _valid0 = _errs5 === errors;
    valid1 = _valid0;
    if (valid1) {
        var props0 = {};
        props0.confidence = true;
        props0.subtitle = true;
        props0.alertTitle = true;
        props0.callLikely = true;
    }
    ifClause0 = "then";
}
else {
    const _errs9 = errors;
    if (data && typeof data == "object" && !Array.isArray(data)) {
        if (data.confidence !== undefined) {
            let data4 = data.confidence;
            if (!((data4 === "high") || (data4 === "medium"))) {
                const err4 = { instancePath: instancePath + "/confidence", schemaPath: "#/allOf/0/else/properties/confidence/enum", keyword: "enum", params: { allowedValues: schema31.allOf[0].else.properties.confidence.enum }, message: "must be equal to one of the allowed values" };
                if (vErrors === null) {
                    vErrors = [err4];
                }
                else {
                    vErrors.push(err4);
                }
                errors++;
            }
        }
    }
    var _valid0 = _errs9 === errors;
    valid1 = _valid0;
    if (valid1) {
        if (props0 !== true) {
            props0 = props0 || {};
            props0.confidence = true;
        }
    }
    ifClause0 = "else";
} if (!valid1) {
    const err5 = { instancePath, schemaPath: "#/allOf/0/if", keyword: "if", params: { failingKeyword: ifClause0 }, message: "must match \"" + ifClause0 + "\" schema" };
    if (vErrors === null) {
        vErrors = [err5];
    }
    else {
        vErrors.push(err5);
    }
    errors++;
} const _errs12 = errors; let valid5 = true; const _errs13 = errors; if (data && typeof data == "object" && !Array.isArray(data)) {
    if (data.inputRunning !== undefined) {
        if (false !== data.inputRunning) {
            const err6 = {};
            if (vErrors === null) {
                vErrors = [err6];
            }
            else {
                vErrors.push(err6);
            }
            errors++;
        }
    }
} var _valid1 = _errs13 === errors; errors = _errs12; if (vErrors !== null) {
    if (_errs12) {
        vErrors.length = _errs12;
    }
    else {
        vErrors = null;
    }
} if (_valid1) {
    const _errs15 = errors;
    if (data && typeof data == "object" && !Array.isArray(data)) {
        if (data.evidence !== undefined) {
            let data6 = data.evidence;
            if (Array.isArray(data6)) {
                const len0 = data6.length;
                for (let i0 = 0; i0 < len0; i0++) {
                    const _errs19 = errors;
                    const _errs20 = errors;
                    if ("inputRunning" !== data6[i0]) {
                        const err7 = {};
                        if (vErrors === null) {
                            vErrors = [err7];
                        }
                        else {
                            vErrors.push(err7);
                        }
                        errors++;
                    }
                    var valid10 = _errs20 === errors;
                    if (valid10) {
                        const err8 = { instancePath: instancePath + "/evidence/" + i0, schemaPath: "#/allOf/1/then/properties/evidence/items/not", keyword: "not", params: {}, message: "must NOT be valid" };
                        if (vErrors === null) {
                            vErrors = [err8];
                        }
                        else {
                            vErrors.push(err8);
                        }
                        errors++;
                    }
                    else {
                        errors = _errs19;
                        if (vErrors !== null) {
                            if (_errs19) {
                                vErrors.length = _errs19;
                            }
                            else {
                                vErrors = null;
                            }
                        }
                    }
                }
            }
            else {
                const err9 = { instancePath: instancePath + "/evidence", schemaPath: "#/allOf/1/then/properties/evidence/type", keyword: "type", params: { type: "array" }, message: "must be array" };
                if (vErrors === null) {
                    vErrors = [err9];
                }
                else {
                    vErrors.push(err9);
                }
                errors++;
            }
        }
    }
    var _valid1 = _errs15 === errors;
    valid5 = _valid1;
    if (valid5) {
        var props1 = {};
        props1.evidence = true;
        props1.inputRunning = true;
    }
} if (!valid5) {
    const err10 = { instancePath, schemaPath: "#/allOf/1/if", keyword: "if", params: { failingKeyword: "then" }, message: "must match \"then\" schema" };
    if (vErrors === null) {
        vErrors = [err10];
    }
    else {
        vErrors.push(err10);
    }
    errors++;
} if (props0 !== true && props1 !== undefined) {
    if (props1 === true) {
        props0 = true;
    }
    else {
        props0 = props0 || {};
        Object.assign(props0, props1);
    }
} const _errs22 = errors; let valid11 = true; const _errs23 = errors; if (data && typeof data == "object" && !Array.isArray(data)) {
    if (data.accessibilityTrusted !== undefined) {
        if (false !== data.accessibilityTrusted) {
            const err11 = {};
            if (vErrors === null) {
                vErrors = [err11];
            }
            else {
                vErrors.push(err11);
            }
            errors++;
        }
    }
} var _valid2 = _errs23 === errors; errors = _errs22; if (vErrors !== null) {
    if (_errs22) {
        vErrors.length = _errs22;
    }
    else {
        vErrors = null;
    }
} if (_valid2) {
    const _errs25 = errors;
    const _errs26 = errors;
    let valid13 = false;
    let passing0 = null;
    const _errs27 = errors;
    if (data && typeof data == "object" && !Array.isArray(data)) {
        if (data.meetingUiLikely !== undefined) {
            if (true !== data.meetingUiLikely) {
                const err12 = { instancePath: instancePath + "/meetingUiLikely", schemaPath: "#/allOf/2/then/oneOf/0/properties/meetingUiLikely/const", keyword: "const", params: { allowedValue: true }, message: "must be equal to constant" };
                if (vErrors === null) {
                    vErrors = [err12];
                }
                else {
                    vErrors.push(err12);
                }
                errors++;
            }
        }
        if (data.callLikely !== undefined) {
            if (true !== data.callLikely) {
                const err13 = { instancePath: instancePath + "/callLikely", schemaPath: "#/allOf/2/then/oneOf/0/properties/callLikely/const", keyword: "const", params: { allowedValue: true }, message: "must be equal to constant" };
                if (vErrors === null) {
                    vErrors = [err13];
                }
                else {
                    vErrors.push(err13);
                }
                errors++;
            }
        }
        if (data.confidence !== undefined) {
            if ("medium" !== data.confidence) {
                const err14 = { instancePath: instancePath + "/confidence", schemaPath: "#/allOf/2/then/oneOf/0/properties/confidence/const", keyword: "const", params: { allowedValue: "medium" }, message: "must be equal to constant" };
                if (vErrors === null) {
                    vErrors = [err14];
                }
                else {
                    vErrors.push(err14);
                }
                errors++;
            }
        }
        if (data.evidence !== undefined) {
            if (!func0(data.evidence, schema31.allOf[2].then.oneOf[0].properties.evidence.const)) {
                const err15 = { instancePath: instancePath + "/evidence", schemaPath: "#/allOf/2/then/oneOf/0/properties/evidence/const", keyword: "const", params: { allowedValue: schema31.allOf[2].then.oneOf[0].properties.evidence.const }, message: "must be equal to constant" };
                if (vErrors === null) {
                    vErrors = [err15];
                }
                else {
                    vErrors.push(err15);
                }
                errors++;
            }
        }
    }
    var _valid3 = _errs27 === errors;
    if (_valid3) {
        valid13 = true;
        passing0 = 0;
        var props2 = {};
        props2.meetingUiLikely = true;
        props2.callLikely = true;
        props2.confidence = true;
        props2.evidence = true;
    }
    const _errs32 = errors;
    const _errs33 = errors;
    let valid15 = true;
    const _errs34 = errors;
    if (data && typeof data == "object" && !Array.isArray(data)) {
        if (data.inputRunning !== undefined) {
            if (true !== data.inputRunning) {
                const err16 = {};
                if (vErrors === null) {
                    vErrors = [err16];
                }
                else {
                    vErrors.push(err16);
                }
                errors++;
            }
        }
    }
    var _valid4 = _errs34 === errors;
    errors = _errs33;
    if (vErrors !== null) {
        if (_errs33) {
            vErrors.length = _errs33;
        }
        else {
            vErrors = null;
        }
    }
    let ifClause1;
    if (_valid4) {
        const _errs36 = errors;
        if (data && typeof data == "object" && !Array.isArray(data)) {
            if (data.evidence !== undefined) {
                if (!func0(data.evidence, schema31.allOf[2].then.oneOf[1].then.properties.evidence.const)) {
                    const err17 = { instancePath: instancePath + "/evidence", schemaPath: "#/allOf/2/then/oneOf/1/then/properties/evidence/const", keyword: "const", params: { allowedValue: schema31.allOf[2].then.oneOf[1].then.properties.evidence.const }, message: "must be equal to constant" };
                    if (vErrors === null) {
                        vErrors = [err17];
                    }
                    else {
                        vErrors.push(err17);
                    }
                    errors++;
                }
            }
        }
        var _valid4 = _errs36 === errors;
        valid15 = _valid4;
        if (valid15) {
            var props3 = {};
            props3.evidence = true;
            props3.inputRunning = true;
        }
        ifClause1 = "then";
    }
    else {
        const _errs38 = errors;
        if (data && typeof data == "object" && !Array.isArray(data)) {
            if (data.evidence !== undefined) {
                if (!func0(data.evidence, schema31.allOf[2].then.oneOf[1].else.properties.evidence.const)) {
                    const err18 = { instancePath: instancePath + "/evidence", schemaPath: "#/allOf/2/then/oneOf/1/else/properties/evidence/const", keyword: "const", params: { allowedValue: schema31.allOf[2].then.oneOf[1].else.properties.evidence.const }, message: "must be equal to constant" };
                    if (vErrors === null) {
                        vErrors = [err18];
                    }
                    else {
                        vErrors.push(err18);
                    }
                    errors++;
                }
            }
        }
        var _valid4 = _errs38 === errors;
        valid15 = _valid4;
        if (valid15) {
            if (props3 !== true) {
                props3 = props3 || {};
                props3.evidence = true;
            }
        }
        ifClause1 = "else";
    }
    if (!valid15) {
        const err19 = { instancePath, schemaPath: "#/allOf/2/then/oneOf/1/if", keyword: "if", params: { failingKeyword: ifClause1 }, message: "must match \"" + ifClause1 + "\" schema" };
        if (vErrors === null) {
            vErrors = [err19];
        }
        else {
            vErrors.push(err19);
        }
        errors++;
    }
    if (data && typeof data == "object" && !Array.isArray(data)) {
        if (props3 !== true) {
            props3 = props3 || {};
            props3.meetingUiLikely = true;
            props3.callLikely = true;
            props3.sessionFamily = true;
            props3.evidence = true;
        }
        if (data.meetingUiLikely !== undefined) {
            if (false !== data.meetingUiLikely) {
                const err20 = { instancePath: instancePath + "/meetingUiLikely", schemaPath: "#/allOf/2/then/oneOf/1/properties/meetingUiLikely/const", keyword: "const", params: { allowedValue: false }, message: "must be equal to constant" };
                if (vErrors === null) {
                    vErrors = [err20];
                }
                else {
                    vErrors.push(err20);
                }
                errors++;
            }
        }
        if (data.callLikely !== undefined) {
            if (false !== data.callLikely) {
                const err21 = { instancePath: instancePath + "/callLikely", schemaPath: "#/allOf/2/then/oneOf/1/properties/callLikely/const", keyword: "const", params: { allowedValue: false }, message: "must be equal to constant" };
                if (vErrors === null) {
                    vErrors = [err21];
                }
                else {
                    vErrors.push(err21);
                }
                errors++;
            }
        }
        if (data.sessionFamily !== undefined) {
            if ("unknown" !== data.sessionFamily) {
                const err22 = { instancePath: instancePath + "/sessionFamily", schemaPath: "#/allOf/2/then/oneOf/1/properties/sessionFamily/const", keyword: "const", params: { allowedValue: "unknown" }, message: "must be equal to constant" };
                if (vErrors === null) {
                    vErrors = [err22];
                }
                else {
                    vErrors.push(err22);
                }
                errors++;
            }
        }
        if (data.evidence !== undefined) {
            let data19 = data.evidence;
            const vSchema1 = schema31.allOf[2].then.oneOf[1].properties.evidence.enum;
            if (!((func0(data19, vSchema1[0])) || (func0(data19, vSchema1[1])))) {
                const err23 = { instancePath: instancePath + "/evidence", schemaPath: "#/allOf/2/then/oneOf/1/properties/evidence/enum", keyword: "enum", params: { allowedValues: schema31.allOf[2].then.oneOf[1].properties.evidence.enum }, message: "must be equal to one of the allowed values" };
                if (vErrors === null) {
                    vErrors = [err23];
                }
                else {
                    vErrors.push(err23);
                }
                errors++;
            }
        }
    }
    var _valid3 = _errs32 === errors;
    if (_valid3 && valid13) {
        valid13 = false;
        passing0 = [passing0, 1];
    }
    else {
        if (_valid3) {
            valid13 = true;
            passing0 = 1;
            if (props2 !== true && props3 !== undefined) {
                if (props3 === true) {
                    props2 = true;
                }
                else {
                    props2 = props2 || {};
                    Object.assign(props2, props3);
                }
            }
        }
    }
    if (!valid13) {
        const err24 = { instancePath, schemaPath: "#/allOf/2/then/oneOf", keyword: "oneOf", params: { passingSchemas: passing0 }, message: "must match exactly one schema in oneOf" };
        if (vErrors === null) {
            vErrors = [err24];
        }
        else {
            vErrors.push(err24);
        }
        errors++;
    }
    else {
        errors = _errs26;
        if (vErrors !== null) {
            if (_errs26) {
                vErrors.length = _errs26;
            }
            else {
                vErrors = null;
            }
        }
    }
    if (data && typeof data == "object" && !Array.isArray(data)) {
        if (props2 !== true) {
            props2 = props2 || {};
            props2.meetingFingerprint = true;
        }
        if (data.meetingFingerprint !== undefined) {
            const err25 = { instancePath: instancePath + "/meetingFingerprint", schemaPath: "#/allOf/2/then/properties/meetingFingerprint/false schema", keyword: "false schema", params: {}, message: "boolean schema is false" };
            if (vErrors === null) {
                vErrors = [err25];
            }
            else {
                vErrors.push(err25);
            }
            errors++;
        }
    }
    var _valid2 = _errs25 === errors;
    valid11 = _valid2;
    if (valid11) {
        if (props2 !== true) {
            props2 = props2 || {};
            props2.accessibilityTrusted = true;
        }
    }
} if (!valid11) {
    const err26 = { instancePath, schemaPath: "#/allOf/2/if", keyword: "if", params: { failingKeyword: "then" }, message: "must match \"then\" schema" };
    if (vErrors === null) {
        vErrors = [err26];
    }
    else {
        vErrors.push(err26);
    }
    errors++;
} if (props0 !== true && props2 !== undefined) {
    if (props2 === true) {
        props0 = true;
    }
    else {
        props0 = props0 || {};
        Object.assign(props0, props2);
    }
} if (data && typeof data == "object" && !Array.isArray(data)) {
    if (data.inputRunning === undefined) {
        const err27 = { instancePath, schemaPath: "#/required", keyword: "required", params: { missingProperty: "inputRunning" }, message: "must have required property '" + "inputRunning" + "'" };
        if (vErrors === null) {
            vErrors = [err27];
        }
        else {
            vErrors.push(err27);
        }
        errors++;
    }
    if (data.meetingUiLikely === undefined) {
        const err28 = { instancePath, schemaPath: "#/required", keyword: "required", params: { missingProperty: "meetingUiLikely" }, message: "must have required property '" + "meetingUiLikely" + "'" };
        if (vErrors === null) {
            vErrors = [err28];
        }
        else {
            vErrors.push(err28);
        }
        errors++;
    }
    if (data.browserFrontmost === undefined) {
        const err29 = { instancePath, schemaPath: "#/required", keyword: "required", params: { missingProperty: "browserFrontmost" }, message: "must have required property '" + "browserFrontmost" + "'" };
        if (vErrors === null) {
            vErrors = [err29];
        }
        else {
            vErrors.push(err29);
        }
        errors++;
    }
    if (data.callLikely === undefined) {
        const err30 = { instancePath, schemaPath: "#/required", keyword: "required", params: { missingProperty: "callLikely" }, message: "must have required property '" + "callLikely" + "'" };
        if (vErrors === null) {
            vErrors = [err30];
        }
        else {
            vErrors.push(err30);
        }
        errors++;
    }
    if (data.subtitle === undefined) {
        const err31 = { instancePath, schemaPath: "#/required", keyword: "required", params: { missingProperty: "subtitle" }, message: "must have required property '" + "subtitle" + "'" };
        if (vErrors === null) {
            vErrors = [err31];
        }
        else {
            vErrors.push(err31);
        }
        errors++;
    }
    if (data.alertTitle === undefined) {
        const err32 = { instancePath, schemaPath: "#/required", keyword: "required", params: { missingProperty: "alertTitle" }, message: "must have required property '" + "alertTitle" + "'" };
        if (vErrors === null) {
            vErrors = [err32];
        }
        else {
            vErrors.push(err32);
        }
        errors++;
    }
    if (data.accessibilityTrusted === undefined) {
        const err33 = { instancePath, schemaPath: "#/required", keyword: "required", params: { missingProperty: "accessibilityTrusted" }, message: "must have required property '" + "accessibilityTrusted" + "'" };
        if (vErrors === null) {
            vErrors = [err33];
        }
        else {
            vErrors.push(err33);
        }
        errors++;
    }
    if (data.confidence === undefined) {
        const err34 = { instancePath, schemaPath: "#/required", keyword: "required", params: { missingProperty: "confidence" }, message: "must have required property '" + "confidence" + "'" };
        if (vErrors === null) {
            vErrors = [err34];
        }
        else {
            vErrors.push(err34);
        }
        errors++;
    }
    if (data.evidence === undefined) {
        const err35 = { instancePath, schemaPath: "#/required", keyword: "required", params: { missingProperty: "evidence" }, message: "must have required property '" + "evidence" + "'" };
        if (vErrors === null) {
            vErrors = [err35];
        }
        else {
            vErrors.push(err35);
        }
        errors++;
    }
    if (data.frontmostOwner === undefined) {
        const err36 = { instancePath, schemaPath: "#/required", keyword: "required", params: { missingProperty: "frontmostOwner" }, message: "must have required property '" + "frontmostOwner" + "'" };
        if (vErrors === null) {
            vErrors = [err36];
        }
        else {
            vErrors.push(err36);
        }
        errors++;
    }
    if (data.sessionFamily === undefined) {
        const err37 = { instancePath, schemaPath: "#/required", keyword: "required", params: { missingProperty: "sessionFamily" }, message: "must have required property '" + "sessionFamily" + "'" };
        if (vErrors === null) {
            vErrors = [err37];
        }
        else {
            vErrors.push(err37);
        }
        errors++;
    }
    for (const key0 in data) {
        if (!(func5.call(schema31.properties, key0))) {
            const err38 = { instancePath, schemaPath: "#/additionalProperties", keyword: "additionalProperties", params: { additionalProperty: key0 }, message: "must NOT have additional properties" };
            if (vErrors === null) {
                vErrors = [err38];
            }
            else {
                vErrors.push(err38);
            }
            errors++;
        }
    }
    if (data.inputRunning !== undefined) {
        if (typeof data.inputRunning !== "boolean") {
            const err39 = { instancePath: instancePath + "/inputRunning", schemaPath: "#/properties/inputRunning/type", keyword: "type", params: { type: "boolean" }, message: "must be boolean" };
            if (vErrors === null) {
                vErrors = [err39];
            }
            else {
                vErrors.push(err39);
            }
            errors++;
        }
    }
    if (data.meetingUiLikely !== undefined) {
        if (typeof data.meetingUiLikely !== "boolean") {
            const err40 = { instancePath: instancePath + "/meetingUiLikely", schemaPath: "#/properties/meetingUiLikely/type", keyword: "type", params: { type: "boolean" }, message: "must be boolean" };
            if (vErrors === null) {
                vErrors = [err40];
            }
            else {
                vErrors.push(err40);
            }
            errors++;
        }
    }
    if (data.browserFrontmost !== undefined) {
        if (typeof data.browserFrontmost !== "boolean") {
            const err41 = { instancePath: instancePath + "/browserFrontmost", schemaPath: "#/properties/browserFrontmost/type", keyword: "type", params: { type: "boolean" }, message: "must be boolean" };
            if (vErrors === null) {
                vErrors = [err41];
            }
            else {
                vErrors.push(err41);
            }
            errors++;
        }
    }
    if (data.callLikely !== undefined) {
        if (typeof data.callLikely !== "boolean") {
            const err42 = { instancePath: instancePath + "/callLikely", schemaPath: "#/properties/callLikely/type", keyword: "type", params: { type: "boolean" }, message: "must be boolean" };
            if (vErrors === null) {
                vErrors = [err42];
            }
            else {
                vErrors.push(err42);
            }
            errors++;
        }
    }
    if (data.subtitle !== undefined) {
        if (typeof data.subtitle !== "string") {
            const err43 = { instancePath: instancePath + "/subtitle", schemaPath: "#/properties/subtitle/type", keyword: "type", params: { type: "string" }, message: "must be string" };
            if (vErrors === null) {
                vErrors = [err43];
            }
            else {
                vErrors.push(err43);
            }
            errors++;
        }
    }
    if (data.alertTitle !== undefined) {
        if (typeof data.alertTitle !== "string") {
            const err44 = { instancePath: instancePath + "/alertTitle", schemaPath: "#/properties/alertTitle/type", keyword: "type", params: { type: "string" }, message: "must be string" };
            if (vErrors === null) {
                vErrors = [err44];
            }
            else {
                vErrors.push(err44);
            }
            errors++;
        }
    }
    if (data.accessibilityTrusted !== undefined) {
        if (typeof data.accessibilityTrusted !== "boolean") {
            const err45 = { instancePath: instancePath + "/accessibilityTrusted", schemaPath: "#/properties/accessibilityTrusted/type", keyword: "type", params: { type: "boolean" }, message: "must be boolean" };
            if (vErrors === null) {
                vErrors = [err45];
            }
            else {
                vErrors.push(err45);
            }
            errors++;
        }
    }
    if (data.confidence !== undefined) {
        let data28 = data.confidence;
        if (typeof data28 !== "string") {
            const err46 = { instancePath: instancePath + "/confidence", schemaPath: "#/properties/confidence/type", keyword: "type", params: { type: "string" }, message: "must be string" };
            if (vErrors === null) {
                vErrors = [err46];
            }
            else {
                vErrors.push(err46);
            }
            errors++;
        }
        if (!(((data28 === "high") || (data28 === "medium")) || (data28 === "none"))) {
            const err47 = { instancePath: instancePath + "/confidence", schemaPath: "#/properties/confidence/enum", keyword: "enum", params: { allowedValues: schema31.properties.confidence.enum }, message: "must be equal to one of the allowed values" };
            if (vErrors === null) {
                vErrors = [err47];
            }
            else {
                vErrors.push(err47);
            }
            errors++;
        }
    }
    if (data.evidence !== undefined) {
        let data29 = data.evidence;
        const vSchema3 = schema31.properties.evidence.enum;
        if (!((((((((func0(data29, vSchema3[0])) || (func0(data29, vSchema3[1]))) || (func0(data29, vSchema3[2]))) || (func0(data29, vSchema3[3]))) || (func0(data29, vSchema3[4]))) || (func0(data29, vSchema3[5]))) || (func0(data29, vSchema3[6]))) || (func0(data29, vSchema3[7])))) {
            const err48 = { instancePath: instancePath + "/evidence", schemaPath: "#/properties/evidence/enum", keyword: "enum", params: { allowedValues: schema31.properties.evidence.enum }, message: "must be equal to one of the allowed values" };
            if (vErrors === null) {
                vErrors = [err48];
            }
            else {
                vErrors.push(err48);
            }
            errors++;
        }
        if (Array.isArray(data29)) {
            const len1 = data29.length;
            for (let i1 = 0; i1 < len1; i1++) {
                let data30 = data29[i1];
                if (typeof data30 !== "string") {
                    const err49 = { instancePath: instancePath + "/evidence/" + i1, schemaPath: "#/properties/evidence/items/type", keyword: "type", params: { type: "string" }, message: "must be string" };
                    if (vErrors === null) {
                        vErrors = [err49];
                    }
                    else {
                        vErrors.push(err49);
                    }
                    errors++;
                }
                if (!(((data30 === "meetingUrlOrTitle") || (data30 === "callControlsPresent")) || (data30 === "inputRunning"))) {
                    const err50 = { instancePath: instancePath + "/evidence/" + i1, schemaPath: "#/properties/evidence/items/enum", keyword: "enum", params: { allowedValues: schema31.properties.evidence.items.enum }, message: "must be equal to one of the allowed values" };
                    if (vErrors === null) {
                        vErrors = [err50];
                    }
                    else {
                        vErrors.push(err50);
                    }
                    errors++;
                }
            }
        }
        else {
            const err51 = { instancePath: instancePath + "/evidence", schemaPath: "#/properties/evidence/type", keyword: "type", params: { type: "array" }, message: "must be array" };
            if (vErrors === null) {
                vErrors = [err51];
            }
            else {
                vErrors.push(err51);
            }
            errors++;
        }
    }
    if (data.frontmostOwner !== undefined) {
        let data31 = data.frontmostOwner;
        if (typeof data31 === "string") {
            if (func7(data31) < 1) {
                const err52 = { instancePath: instancePath + "/frontmostOwner", schemaPath: "#/properties/frontmostOwner/minLength", keyword: "minLength", params: { limit: 1 }, message: "must NOT have fewer than 1 characters" };
                if (vErrors === null) {
                    vErrors = [err52];
                }
                else {
                    vErrors.push(err52);
                }
                errors++;
            }
        }
        else {
            const err53 = { instancePath: instancePath + "/frontmostOwner", schemaPath: "#/properties/frontmostOwner/type", keyword: "type", params: { type: "string" }, message: "must be string" };
            if (vErrors === null) {
                vErrors = [err53];
            }
            else {
                vErrors.push(err53);
            }
            errors++;
        }
    }
    if (data.sessionFamily !== undefined) {
        let data32 = data.sessionFamily;
        if (typeof data32 !== "string") {
            const err54 = { instancePath: instancePath + "/sessionFamily", schemaPath: "#/$defs/sessionFamily/type", keyword: "type", params: { type: "string" }, message: "must be string" };
            if (vErrors === null) {
                vErrors = [err54];
            }
            else {
                vErrors.push(err54);
            }
            errors++;
        }
        if (!(((((((data32 === "slack") || (data32 === "zoom")) || (data32 === "teams")) || (data32 === "webex")) || (data32 === "facetime")) || (data32 === "meet")) || (data32 === "unknown"))) {
            const err55 = { instancePath: instancePath + "/sessionFamily", schemaPath: "#/$defs/sessionFamily/enum", keyword: "enum", params: { allowedValues: schema32.enum }, message: "must be equal to one of the allowed values" };
            if (vErrors === null) {
                vErrors = [err55];
            }
            else {
                vErrors.push(err55);
            }
            errors++;
        }
    }
    if (data.meetingFingerprint !== undefined) {
        let data33 = data.meetingFingerprint;
        if (typeof data33 === "string") {
            if (!pattern4.test(data33)) {
                const err56 = { instancePath: instancePath + "/meetingFingerprint", schemaPath: "#/properties/meetingFingerprint/pattern", keyword: "pattern", params: { pattern: "^(?:meet:[a-z]{3}-[a-z]{4}-[a-z]{3}|zoom:\\p{Nd}{9,})$" }, message: "must match pattern \"" + "^(?:meet:[a-z]{3}-[a-z]{4}-[a-z]{3}|zoom:\\p{Nd}{9,})$" + "\"" };
                if (vErrors === null) {
                    vErrors = [err56];
                }
                else {
                    vErrors.push(err56);
                }
                errors++;
            }
        }
        else {
            const err57 = { instancePath: instancePath + "/meetingFingerprint", schemaPath: "#/properties/meetingFingerprint/type", keyword: "type", params: { type: "string" }, message: "must be string" };
            if (vErrors === null) {
                vErrors = [err57];
            }
            else {
                vErrors.push(err57);
            }
            errors++;
        }
    }
    if (data.microphone !== undefined) {
        let data34 = data.microphone;
        const _errs73 = errors;
        let valid25 = false;
        let passing1 = null;
        const _errs74 = errors;
        if (data34 && typeof data34 == "object" && !Array.isArray(data34)) {
            if (data34.available === undefined) {
                const err58 = { instancePath: instancePath + "/microphone", schemaPath: "#/properties/microphone/oneOf/0/required", keyword: "required", params: { missingProperty: "available" }, message: "must have required property '" + "available" + "'" };
                if (vErrors === null) {
                    vErrors = [err58];
                }
                else {
                    vErrors.push(err58);
                }
                errors++;
            }
            for (const key1 in data34) {
                if (!(key1 === "available")) {
                    const err59 = { instancePath: instancePath + "/microphone", schemaPath: "#/properties/microphone/oneOf/0/additionalProperties", keyword: "additionalProperties", params: { additionalProperty: key1 }, message: "must NOT have additional properties" };
                    if (vErrors === null) {
                        vErrors = [err59];
                    }
                    else {
                        vErrors.push(err59);
                    }
                    errors++;
                }
            }
            if (data34.available !== undefined) {
                if (false !== data34.available) {
                    const err60 = { instancePath: instancePath + "/microphone/available", schemaPath: "#/properties/microphone/oneOf/0/properties/available/const", keyword: "const", params: { allowedValue: false }, message: "must be equal to constant" };
                    if (vErrors === null) {
                        vErrors = [err60];
                    }
                    else {
                        vErrors.push(err60);
                    }
                    errors++;
                }
            }
        }
        else {
            const err61 = { instancePath: instancePath + "/microphone", schemaPath: "#/properties/microphone/oneOf/0/type", keyword: "type", params: { type: "object" }, message: "must be object" };
            if (vErrors === null) {
                vErrors = [err61];
            }
            else {
                vErrors.push(err61);
            }
            errors++;
        }
        var _valid5 = _errs74 === errors;
        if (_valid5) {
            valid25 = true;
            passing1 = 0;
            var props4 = true;
        }
        const _errs78 = errors;
        if (data34 && typeof data34 == "object" && !Array.isArray(data34)) {
            if (data34.available === undefined) {
                const err62 = { instancePath: instancePath + "/microphone", schemaPath: "#/properties/microphone/oneOf/1/required", keyword: "required", params: { missingProperty: "available" }, message: "must have required property '" + "available" + "'" };
                if (vErrors === null) {
                    vErrors = [err62];
                }
                else {
                    vErrors.push(err62);
                }
                errors++;
            }
            if (data34.callLikely === undefined) {
                const err63 = { instancePath: instancePath + "/microphone", schemaPath: "#/properties/microphone/oneOf/1/required", keyword: "required", params: { missingProperty: "callLikely" }, message: "must have required property '" + "callLikely" + "'" };
                if (vErrors === null) {
                    vErrors = [err63];
                }
                else {
                    vErrors.push(err63);
                }
                errors++;
            }
            if (data34.sessionFamily === undefined) {
                const err64 = { instancePath: instancePath + "/microphone", schemaPath: "#/properties/microphone/oneOf/1/required", keyword: "required", params: { missingProperty: "sessionFamily" }, message: "must have required property '" + "sessionFamily" + "'" };
                if (vErrors === null) {
                    vErrors = [err64];
                }
                else {
                    vErrors.push(err64);
                }
                errors++;
            }
            if (data34.users === undefined) {
                const err65 = { instancePath: instancePath + "/microphone", schemaPath: "#/properties/microphone/oneOf/1/required", keyword: "required", params: { missingProperty: "users" }, message: "must have required property '" + "users" + "'" };
                if (vErrors === null) {
                    vErrors = [err65];
                }
                else {
                    vErrors.push(err65);
                }
                errors++;
            }
            for (const key2 in data34) {
                if (!((((key2 === "available") || (key2 === "callLikely")) || (key2 === "sessionFamily")) || (key2 === "users"))) {
                    const err66 = { instancePath: instancePath + "/microphone", schemaPath: "#/properties/microphone/oneOf/1/additionalProperties", keyword: "additionalProperties", params: { additionalProperty: key2 }, message: "must NOT have additional properties" };
                    if (vErrors === null) {
                        vErrors = [err66];
                    }
                    else {
                        vErrors.push(err66);
                    }
                    errors++;
                }
            }
            if (data34.available !== undefined) {
                if (true !== data34.available) {
                    const err67 = { instancePath: instancePath + "/microphone/available", schemaPath: "#/properties/microphone/oneOf/1/properties/available/const", keyword: "const", params: { allowedValue: true }, message: "must be equal to constant" };
                    if (vErrors === null) {
                        vErrors = [err67];
                    }
                    else {
                        vErrors.push(err67);
                    }
                    errors++;
                }
            }
            if (data34.callLikely !== undefined) {
                if (typeof data34.callLikely !== "boolean") {
                    const err68 = { instancePath: instancePath + "/microphone/callLikely", schemaPath: "#/properties/microphone/oneOf/1/properties/callLikely/type", keyword: "type", params: { type: "boolean" }, message: "must be boolean" };
                    if (vErrors === null) {
                        vErrors = [err68];
                    }
                    else {
                        vErrors.push(err68);
                    }
                    errors++;
                }
            }
            if (data34.sessionFamily !== undefined) {
                let data38 = data34.sessionFamily;
                if (typeof data38 !== "string") {
                    const err69 = { instancePath: instancePath + "/microphone/sessionFamily", schemaPath: "#/$defs/sessionFamily/type", keyword: "type", params: { type: "string" }, message: "must be string" };
                    if (vErrors === null) {
                        vErrors = [err69];
                    }
                    else {
                        vErrors.push(err69);
                    }
                    errors++;
                }
                if (!(((((((data38 === "slack") || (data38 === "zoom")) || (data38 === "teams")) || (data38 === "webex")) || (data38 === "facetime")) || (data38 === "meet")) || (data38 === "unknown"))) {
                    const err70 = { instancePath: instancePath + "/microphone/sessionFamily", schemaPath: "#/$defs/sessionFamily/enum", keyword: "enum", params: { allowedValues: schema32.enum }, message: "must be equal to one of the allowed values" };
                    if (vErrors === null) {
                        vErrors = [err70];
                    }
                    else {
                        vErrors.push(err70);
                    }
                    errors++;
                }
            }
            if (data34.users !== undefined) {
                let data39 = data34.users;
                if (Array.isArray(data39)) {
                    const len2 = data39.length;
                    for (let i2 = 0; i2 < len2; i2++) {
                        if (!(validate21(data39[i2], { instancePath: instancePath + "/microphone/users/" + i2, parentData: data39, parentDataProperty: i2, rootData, dynamicAnchors }))) {
                            vErrors = vErrors === null ? validate21.errors : vErrors.concat(validate21.errors);
                            errors = vErrors.length;
                        }
                    }
                }
                else {
                    const err71 = { instancePath: instancePath + "/microphone/users", schemaPath: "#/properties/microphone/oneOf/1/properties/users/type", keyword: "type", params: { type: "array" }, message: "must be array" };
                    if (vErrors === null) {
                        vErrors = [err71];
                    }
                    else {
                        vErrors.push(err71);
                    }
                    errors++;
                }
            }
        }
        else {
            const err72 = { instancePath: instancePath + "/microphone", schemaPath: "#/properties/microphone/oneOf/1/type", keyword: "type", params: { type: "object" }, message: "must be object" };
            if (vErrors === null) {
                vErrors = [err72];
            }
            else {
                vErrors.push(err72);
            }
            errors++;
        }
        var _valid5 = _errs78 === errors;
        if (_valid5 && valid25) {
            valid25 = false;
            passing1 = [passing1, 1];
        }
        else {
            if (_valid5) {
                valid25 = true;
                passing1 = 1;
                if (props4 !== true) {
                    props4 = true;
                }
            }
        }
        if (!valid25) {
            const err73 = { instancePath: instancePath + "/microphone", schemaPath: "#/properties/microphone/oneOf", keyword: "oneOf", params: { passingSchemas: passing1 }, message: "must match exactly one schema in oneOf" };
            if (vErrors === null) {
                vErrors = [err73];
            }
            else {
                vErrors.push(err73);
            }
            errors++;
        }
        else {
            errors = _errs73;
            if (vErrors !== null) {
                if (_errs73) {
                    vErrors.length = _errs73;
                }
                else {
                    vErrors = null;
                }
            }
        }
    }
}
else {
    const err74 = { instancePath, schemaPath: "#/type", keyword: "type", params: { type: "object" }, message: "must be object" };
    if (vErrors === null) {
        vErrors = [err74];
    }
    else {
        vErrors.push(err74);
    }
    errors++;
} validate20.errors = vErrors; return errors === 0; }
validate20.evaluated = { "props": true, "dynamicProps": false, "dynamicItems": false };
export const focusPoint = validate23;
const schema36 = { "$schema": "https://json-schema.org/draft/2020-12/schema", "title": "CallsenseFocusPoint", "description": "The one line `callsense --focus-point` prints with exit status 0 (on exit status 1 it prints nothing): the centre of the frontmost application's window in global screen points, y growing downwards. Keys are printed in the order listed under properties.", "type": "object", "properties": { "x": { "description": "Horizontal coordinate of the window's centre; negative on a display left of the main one.", "type": "number" }, "y": { "description": "Vertical coordinate of the window's centre; negative on a display above the main one.", "type": "number" }, "pid": { "description": "Process id of the frontmost application.", "type": "integer", "minimum": -2147483648, "maximum": 2147483647 }, "bundleId": { "description": "Its bundle identifier; left out when the application has none.", "type": "string" } }, "required": ["x", "y", "pid"], "additionalProperties": false, "$id": "callsense-focus-point.schema.json" };
function validate23(data, { instancePath = "", parentData, parentDataProperty, rootData = data, dynamicAnchors = {} } = {}) { /*# sourceURL="callsense-focus-point.schema.json" */ ; let vErrors = null; let errors = 0; const evaluated0 = validate23.evaluated; if (evaluated0.dynamicProps) {
    evaluated0.props = undefined;
} if (evaluated0.dynamicItems) {
    evaluated0.items = undefined;
} if (data && typeof data == "object" && !Array.isArray(data)) {
    if (data.x === undefined) {
        const err0 = { instancePath, schemaPath: "#/required", keyword: "required", params: { missingProperty: "x" }, message: "must have required property '" + "x" + "'" };
        if (vErrors === null) {
            vErrors = [err0];
        }
        else {
            vErrors.push(err0);
        }
        errors++;
    }
    if (data.y === undefined) {
        const err1 = { instancePath, schemaPath: "#/required", keyword: "required", params: { missingProperty: "y" }, message: "must have required property '" + "y" + "'" };
        if (vErrors === null) {
            vErrors = [err1];
        }
        else {
            vErrors.push(err1);
        }
        errors++;
    }
    if (data.pid === undefined) {
        const err2 = { instancePath, schemaPath: "#/required", keyword: "required", params: { missingProperty: "pid" }, message: "must have required property '" + "pid" + "'" };
        if (vErrors === null) {
            vErrors = [err2];
        }
        else {
            vErrors.push(err2);
        }
        errors++;
    }
    for (const key0 in data) {
        if (!((((key0 === "x") || (key0 === "y")) || (key0 === "pid")) || (key0 === "bundleId"))) {
            const err3 = { instancePath, schemaPath: "#/additionalProperties", keyword: "additionalProperties", params: { additionalProperty: key0 }, message: "must NOT have additional properties" };
            if (vErrors === null) {
                vErrors = [err3];
            }
            else {
                vErrors.push(err3);
            }
            errors++;
        }
    }
    if (data.x !== undefined) {
        let data0 = data.x;
        if (!((typeof data0 == "number") && (isFinite(data0)))) {
            const err4 = { instancePath: instancePath + "/x", schemaPath: "#/properties/x/type", keyword: "type", params: { type: "number" }, message: "must be number" };
            if (vErrors === null) {
                vErrors = [err4];
            }
            else {
                vErrors.push(err4);
            }
            errors++;
        }
    }
    if (data.y !== undefined) {
        let data1 = data.y;
        if (!((typeof data1 == "number") && (isFinite(data1)))) {
            const err5 = { instancePath: instancePath + "/y", schemaPath: "#/properties/y/type", keyword: "type", params: { type: "number" }, message: "must be number" };
            if (vErrors === null) {
                vErrors = [err5];
            }
            else {
                vErrors.push(err5);
            }
            errors++;
        }
    }
    if (data.pid !== undefined) {
        let data2 = data.pid;
        if (!(((typeof data2 == "number") && (!(data2 % 1) && !isNaN(data2))) && (isFinite(data2)))) {
            const err6 = { instancePath: instancePath + "/pid", schemaPath: "#/properties/pid/type", keyword: "type", params: { type: "integer" }, message: "must be integer" };
            if (vErrors === null) {
                vErrors = [err6];
            }
            else {
                vErrors.push(err6);
            }
            errors++;
        }
        if ((typeof data2 == "number") && (isFinite(data2))) {
            if (data2 > 2147483647 || isNaN(data2)) {
                const err7 = { instancePath: instancePath + "/pid", schemaPath: "#/properties/pid/maximum", keyword: "maximum", params: { comparison: "<=", limit: 2147483647 }, message: "must be <= 2147483647" };
                if (vErrors === null) {
                    vErrors = [err7];
                }
                else {
                    vErrors.push(err7);
                }
                errors++;
            }
            if (data2 < -2147483648 || isNaN(data2)) {
                const err8 = { instancePath: instancePath + "/pid", schemaPath: "#/properties/pid/minimum", keyword: "minimum", params: { comparison: ">=", limit: -2147483648 }, message: "must be >= -2147483648" };
                if (vErrors === null) {
                    vErrors = [err8];
                }
                else {
                    vErrors.push(err8);
                }
                errors++;
            }
        }
    }
    if (data.bundleId !== undefined) {
        if (typeof data.bundleId !== "string") {
            const err9 = { instancePath: instancePath + "/bundleId", schemaPath: "#/properties/bundleId/type", keyword: "type", params: { type: "string" }, message: "must be string" };
            if (vErrors === null) {
                vErrors = [err9];
            }
            else {
                vErrors.push(err9);
            }
            errors++;
        }
    }
}
else {
    const err10 = { instancePath, schemaPath: "#/type", keyword: "type", params: { type: "object" }, message: "must be object" };
    if (vErrors === null) {
        vErrors = [err10];
    }
    else {
        vErrors.push(err10);
    }
    errors++;
} validate23.errors = vErrors; return errors === 0; }
validate23.evaluated = { "props": true, "dynamicProps": false, "dynamicItems": false };
export const roomcode = validate24;
const schema37 = { "$schema": "https://json-schema.org/draft/2020-12/schema", "title": "RoomcodeResult", "description": "The one line `roomcode` prints with exit status 0, whatever the outcome (on exit status 3 it prints nothing). Keys are printed in the order listed under properties.", "oneOf": [{ "title": "RoomcodeFound", "type": "object", "properties": { "ok": { "description": "True: the meeting ID was read.", "const": true }, "meetingId": { "description": "The meeting ID as 9 to 11 numeric characters (digits of any script, each with whatever marks the text gave it), no spaces or hyphens.", "type": "string", "pattern": "^(?:\\p{N}[\\p{M}\\p{Cf}\\u{1F3FB}-\\u{1F3FF}\\u{FF9E}\\u{FF9F}]*){9,11}$" }, "code": { "description": "Always meeting_id_found with an ID.", "const": "meeting_id_found" } }, "required": ["ok", "meetingId", "code"], "additionalProperties": false }, { "title": "RoomcodeFailure", "type": "object", "properties": { "ok": { "description": "False: no ID; code says why.", "const": false }, "code": { "title": "RoomcodeFailureCode", "description": "Why there is no ID.", "type": "string", "enum": ["accessibility_denied", "zoom_not_running", "no_live_meeting", "ambiguous_meeting", "meeting_id_unavailable", "screen_sharing", "temporary_failure"] } }, "required": ["ok", "code"], "additionalProperties": false }], "$id": "roomcode-result.schema.json" };
const pattern5 = new RegExp("^(?:\\p{N}[\\p{M}\\p{Cf}\\u{1F3FB}-\\u{1F3FF}\\u{FF9E}\\u{FF9F}]*){9,11}$", "u");
function validate24(data, { instancePath = "", parentData, parentDataProperty, rootData = data, dynamicAnchors = {} } = {}) { /*# sourceURL="roomcode-result.schema.json" */ ; let vErrors = null; let errors = 0; const evaluated0 = validate24.evaluated; if (evaluated0.dynamicProps) {
    evaluated0.props = undefined;
} if (evaluated0.dynamicItems) {
    evaluated0.items = undefined;
} const _errs0 = errors; let valid0 = false; let passing0 = null; const _errs1 = errors; if (data && typeof data == "object" && !Array.isArray(data)) {
    if (data.ok === undefined) {
        const err0 = { instancePath, schemaPath: "#/oneOf/0/required", keyword: "required", params: { missingProperty: "ok" }, message: "must have required property '" + "ok" + "'" };
        if (vErrors === null) {
            vErrors = [err0];
        }
        else {
            vErrors.push(err0);
        }
        errors++;
    }
    if (data.meetingId === undefined) {
        const err1 = { instancePath, schemaPath: "#/oneOf/0/required", keyword: "required", params: { missingProperty: "meetingId" }, message: "must have required property '" + "meetingId" + "'" };
        if (vErrors === null) {
            vErrors = [err1];
        }
        else {
            vErrors.push(err1);
        }
        errors++;
    }
    if (data.code === undefined) {
        const err2 = { instancePath, schemaPath: "#/oneOf/0/required", keyword: "required", params: { missingProperty: "code" }, message: "must have required property '" + "code" + "'" };
        if (vErrors === null) {
            vErrors = [err2];
        }
        else {
            vErrors.push(err2);
        }
        errors++;
    }
    for (const key0 in data) {
        if (!(((key0 === "ok") || (key0 === "meetingId")) || (key0 === "code"))) {
            const err3 = { instancePath, schemaPath: "#/oneOf/0/additionalProperties", keyword: "additionalProperties", params: { additionalProperty: key0 }, message: "must NOT have additional properties" };
            if (vErrors === null) {
                vErrors = [err3];
            }
            else {
                vErrors.push(err3);
            }
            errors++;
        }
    }
    if (data.ok !== undefined) {
        if (true !== data.ok) {
            const err4 = { instancePath: instancePath + "/ok", schemaPath: "#/oneOf/0/properties/ok/const", keyword: "const", params: { allowedValue: true }, message: "must be equal to constant" };
            if (vErrors === null) {
                vErrors = [err4];
            }
            else {
                vErrors.push(err4);
            }
            errors++;
        }
    }
    if (data.meetingId !== undefined) {
        let data1 = data.meetingId;
        if (typeof data1 === "string") {
            if (!pattern5.test(data1)) {
                const err5 = { instancePath: instancePath + "/meetingId", schemaPath: "#/oneOf/0/properties/meetingId/pattern", keyword: "pattern", params: { pattern: "^(?:\\p{N}[\\p{M}\\p{Cf}\\u{1F3FB}-\\u{1F3FF}\\u{FF9E}\\u{FF9F}]*){9,11}$" }, message: "must match pattern \"" + "^(?:\\p{N}[\\p{M}\\p{Cf}\\u{1F3FB}-\\u{1F3FF}\\u{FF9E}\\u{FF9F}]*){9,11}$" + "\"" };
                if (vErrors === null) {
                    vErrors = [err5];
                }
                else {
                    vErrors.push(err5);
                }
                errors++;
            }
        }
        else {
            const err6 = { instancePath: instancePath + "/meetingId", schemaPath: "#/oneOf/0/properties/meetingId/type", keyword: "type", params: { type: "string" }, message: "must be string" };
            if (vErrors === null) {
                vErrors = [err6];
            }
            else {
                vErrors.push(err6);
            }
            errors++;
        }
    }
    if (data.code !== undefined) {
        if ("meeting_id_found" !== data.code) {
            const err7 = { instancePath: instancePath + "/code", schemaPath: "#/oneOf/0/properties/code/const", keyword: "const", params: { allowedValue: "meeting_id_found" }, message: "must be equal to constant" };
            if (vErrors === null) {
                vErrors = [err7];
            }
            else {
                vErrors.push(err7);
            }
            errors++;
        }
    }
}
else {
    const err8 = { instancePath, schemaPath: "#/oneOf/0/type", keyword: "type", params: { type: "object" }, message: "must be object" };
    if (vErrors === null) {
        vErrors = [err8];
    }
    else {
        vErrors.push(err8);
    }
    errors++;
} var _valid0 = _errs1 === errors; if (_valid0) {
    valid0 = true;
    passing0 = 0;
    var props0 = true;
} const _errs8 = errors; if (data && typeof data == "object" && !Array.isArray(data)) {
    if (data.ok === undefined) {
        const err9 = { instancePath, schemaPath: "#/oneOf/1/required", keyword: "required", params: { missingProperty: "ok" }, message: "must have required property '" + "ok" + "'" };
        if (vErrors === null) {
            vErrors = [err9];
        }
        else {
            vErrors.push(err9);
        }
        errors++;
    }
    if (data.code === undefined) {
        const err10 = { instancePath, schemaPath: "#/oneOf/1/required", keyword: "required", params: { missingProperty: "code" }, message: "must have required property '" + "code" + "'" };
        if (vErrors === null) {
            vErrors = [err10];
        }
        else {
            vErrors.push(err10);
        }
        errors++;
    }
    for (const key1 in data) {
        if (!((key1 === "ok") || (key1 === "code"))) {
            const err11 = { instancePath, schemaPath: "#/oneOf/1/additionalProperties", keyword: "additionalProperties", params: { additionalProperty: key1 }, message: "must NOT have additional properties" };
            if (vErrors === null) {
                vErrors = [err11];
            }
            else {
                vErrors.push(err11);
            }
            errors++;
        }
    }
    if (data.ok !== undefined) {
        if (false !== data.ok) {
            const err12 = { instancePath: instancePath + "/ok", schemaPath: "#/oneOf/1/properties/ok/const", keyword: "const", params: { allowedValue: false }, message: "must be equal to constant" };
            if (vErrors === null) {
                vErrors = [err12];
            }
            else {
                vErrors.push(err12);
            }
            errors++;
        }
    }
    if (data.code !== undefined) {
        let data4 = data.code;
        if (typeof data4 !== "string") {
            const err13 = { instancePath: instancePath + "/code", schemaPath: "#/oneOf/1/properties/code/type", keyword: "type", params: { type: "string" }, message: "must be string" };
            if (vErrors === null) {
                vErrors = [err13];
            }
            else {
                vErrors.push(err13);
            }
            errors++;
        }
        if (!(((((((data4 === "accessibility_denied") || (data4 === "zoom_not_running")) || (data4 === "no_live_meeting")) || (data4 === "ambiguous_meeting")) || (data4 === "meeting_id_unavailable")) || (data4 === "screen_sharing")) || (data4 === "temporary_failure"))) {
            const err14 = { instancePath: instancePath + "/code", schemaPath: "#/oneOf/1/properties/code/enum", keyword: "enum", params: { allowedValues: schema37.oneOf[1].properties.code.enum }, message: "must be equal to one of the allowed values" };
            if (vErrors === null) {
                vErrors = [err14];
            }
            else {
                vErrors.push(err14);
            }
            errors++;
        }
    }
}
else {
    const err15 = { instancePath, schemaPath: "#/oneOf/1/type", keyword: "type", params: { type: "object" }, message: "must be object" };
    if (vErrors === null) {
        vErrors = [err15];
    }
    else {
        vErrors.push(err15);
    }
    errors++;
} var _valid0 = _errs8 === errors; if (_valid0 && valid0) {
    valid0 = false;
    passing0 = [passing0, 1];
}
else {
    if (_valid0) {
        valid0 = true;
        passing0 = 1;
        if (props0 !== true) {
            props0 = true;
        }
    }
} if (!valid0) {
    const err16 = { instancePath, schemaPath: "#/oneOf", keyword: "oneOf", params: { passingSchemas: passing0 }, message: "must match exactly one schema in oneOf" };
    if (vErrors === null) {
        vErrors = [err16];
    }
    else {
        vErrors.push(err16);
    }
    errors++;
}
else {
    errors = _errs0;
    if (vErrors !== null) {
        if (_errs0) {
            vErrors.length = _errs0;
        }
        else {
            vErrors = null;
        }
    }
} validate24.errors = vErrors; evaluated0.props = props0; return errors === 0; }
validate24.evaluated = { "dynamicProps": true, "dynamicItems": false };
export const noticeplay = validate25;
const schema38 = { "$schema": "https://json-schema.org/draft/2020-12/schema", "title": "NoticeplayResponse", "description": "The one line `noticeplay play-speakers --file <path>` prints: a success with exit status 0, a failure with exit status 1. After SIGTERM (143) or SIGINT (130) it prints nothing. Keys are printed in the order listed under properties (sorted, except in the fixed ENCODE_FAILED line).", "oneOf": [{ "title": "NoticeplayPlayed", "type": "object", "properties": { "deviceId": { "description": "The built-in speakers' device UID; left out when it cannot be read.", "type": "string" }, "deviceName": { "description": "The built-in speakers' device name.", "type": "string" }, "ok": { "description": "True: the notice played to its end.", "const": true }, "restoredDefault": { "description": "False only when switching the default output back was attempted and failed.", "type": "boolean" } }, "required": ["deviceName", "ok", "restoredDefault"], "additionalProperties": false }, { "title": "NoticeplayFailure", "type": "object", "properties": { "errorCode": { "title": "NoticeplayFailureCode", "description": "What failed.", "type": "string", "enum": ["USAGE", "MISSING_FILE", "FILE_NOT_FOUND", "SPEAKERS_NOT_FOUND", "DEFAULT_OUTPUT_UNKNOWN", "SWITCH_FAILED", "PLAY_FAILED", "PLAY_STALLED"] }, "errorMessage": { "description": "A sentence for a log, fixed for each code except USAGE and FILE_NOT_FOUND.", "type": "string" }, "ok": { "description": "False: the notice did not play to its end.", "const": false } }, "required": ["errorCode", "errorMessage", "ok"], "additionalProperties": false, "allOf": [{ "if": { "properties": { "errorCode": { "const": "USAGE" } } }, "then": { "properties": { "errorMessage": { "type": "string", "pattern": "^(?:Usage: noticeplay play-speakers --file <path>$|Unknown command: |Unexpected argument: )" } } } }, { "if": { "properties": { "errorCode": { "const": "MISSING_FILE" } } }, "then": { "properties": { "errorMessage": { "const": "Missing --file" } } } }, { "if": { "properties": { "errorCode": { "const": "FILE_NOT_FOUND" } } }, "then": { "properties": { "errorMessage": { "type": "string", "pattern": "^Audio file not found: [\\s\\S]" } } } }, { "if": { "properties": { "errorCode": { "const": "SPEAKERS_NOT_FOUND" } } }, "then": { "properties": { "errorMessage": { "const": "Built-in speakers device not found (headphones may have disabled it)" } } } }, { "if": { "properties": { "errorCode": { "const": "DEFAULT_OUTPUT_UNKNOWN" } } }, "then": { "properties": { "errorMessage": { "const": "Could not read the current default output device" } } } }, { "if": { "properties": { "errorCode": { "const": "SWITCH_FAILED" } } }, "then": { "properties": { "errorMessage": { "const": "Could not switch system default output to built-in speakers" } } } }, { "if": { "properties": { "errorCode": { "const": "PLAY_STALLED" } } }, "then": { "properties": { "errorMessage": { "const": "Playback did not finish" } } } }] }, { "title": "NoticeplayEncodeFailed", "description": "The fixed line printed when the response itself cannot be encoded.", "type": "object", "properties": { "ok": { "description": "False.", "const": false }, "errorCode": { "description": "The response could not be encoded.", "const": "ENCODE_FAILED" } }, "required": ["ok", "errorCode"], "additionalProperties": false }], "$id": "noticeplay-response.schema.json" };
const pattern6 = new RegExp("^(?:Usage: noticeplay play-speakers --file <path>$|Unknown command: |Unexpected argument: )", "u");
const pattern7 = new RegExp("^Audio file not found: [\\s\\S]", "u");
function validate25(data, { instancePath = "", parentData, parentDataProperty, rootData = data, dynamicAnchors = {} } = {}) { /*# sourceURL="noticeplay-response.schema.json" */ ; let vErrors = null; let errors = 0; const evaluated0 = validate25.evaluated; if (evaluated0.dynamicProps) {
    evaluated0.props = undefined;
} if (evaluated0.dynamicItems) {
    evaluated0.items = undefined;
} const _errs0 = errors; let valid0 = false; let passing0 = null; const _errs1 = errors; if (data && typeof data == "object" && !Array.isArray(data)) {
    if (data.deviceName === undefined) {
        const err0 = { instancePath, schemaPath: "#/oneOf/0/required", keyword: "required", params: { missingProperty: "deviceName" }, message: "must have required property '" + "deviceName" + "'" };
        if (vErrors === null) {
            vErrors = [err0];
        }
        else {
            vErrors.push(err0);
        }
        errors++;
    }
    if (data.ok === undefined) {
        const err1 = { instancePath, schemaPath: "#/oneOf/0/required", keyword: "required", params: { missingProperty: "ok" }, message: "must have required property '" + "ok" + "'" };
        if (vErrors === null) {
            vErrors = [err1];
        }
        else {
            vErrors.push(err1);
        }
        errors++;
    }
    if (data.restoredDefault === undefined) {
        const err2 = { instancePath, schemaPath: "#/oneOf/0/required", keyword: "required", params: { missingProperty: "restoredDefault" }, message: "must have required property '" + "restoredDefault" + "'" };
        if (vErrors === null) {
            vErrors = [err2];
        }
        else {
            vErrors.push(err2);
        }
        errors++;
    }
    for (const key0 in data) {
        if (!((((key0 === "deviceId") || (key0 === "deviceName")) || (key0 === "ok")) || (key0 === "restoredDefault"))) {
            const err3 = { instancePath, schemaPath: "#/oneOf/0/additionalProperties", keyword: "additionalProperties", params: { additionalProperty: key0 }, message: "must NOT have additional properties" };
            if (vErrors === null) {
                vErrors = [err3];
            }
            else {
                vErrors.push(err3);
            }
            errors++;
        }
    }
    if (data.deviceId !== undefined) {
        if (typeof data.deviceId !== "string") {
            const err4 = { instancePath: instancePath + "/deviceId", schemaPath: "#/oneOf/0/properties/deviceId/type", keyword: "type", params: { type: "string" }, message: "must be string" };
            if (vErrors === null) {
                vErrors = [err4];
            }
            else {
                vErrors.push(err4);
            }
            errors++;
        }
    }
    if (data.deviceName !== undefined) {
        if (typeof data.deviceName !== "string") {
            const err5 = { instancePath: instancePath + "/deviceName", schemaPath: "#/oneOf/0/properties/deviceName/type", keyword: "type", params: { type: "string" }, message: "must be string" };
            if (vErrors === null) {
                vErrors = [err5];
            }
            else {
                vErrors.push(err5);
            }
            errors++;
        }
    }
    if (data.ok !== undefined) {
        if (true !== data.ok) {
            const err6 = { instancePath: instancePath + "/ok", schemaPath: "#/oneOf/0/properties/ok/const", keyword: "const", params: { allowedValue: true }, message: "must be equal to constant" };
            if (vErrors === null) {
                vErrors = [err6];
            }
            else {
                vErrors.push(err6);
            }
            errors++;
        }
    }
    if (data.restoredDefault !== undefined) {
        if (typeof data.restoredDefault !== "boolean") {
            const err7 = { instancePath: instancePath + "/restoredDefault", schemaPath: "#/oneOf/0/properties/restoredDefault/type", keyword: "type", params: { type: "boolean" }, message: "must be boolean" };
            if (vErrors === null) {
                vErrors = [err7];
            }
            else {
                vErrors.push(err7);
            }
            errors++;
        }
    }
}
else {
    const err8 = { instancePath, schemaPath: "#/oneOf/0/type", keyword: "type", params: { type: "object" }, message: "must be object" };
    if (vErrors === null) {
        vErrors = [err8];
    }
    else {
        vErrors.push(err8);
    }
    errors++;
} var _valid0 = _errs1 === errors; if (_valid0) {
    valid0 = true;
    passing0 = 0;
    var props0 = true;
} const _errs11 = errors; const _errs14 = errors; let valid3 = true; const _errs15 = errors; if (data && typeof data == "object" && !Array.isArray(data)) {
    if (data.errorCode !== undefined) {
        if ("USAGE" !== data.errorCode) {
            const err9 = {};
            if (vErrors === null) {
                vErrors = [err9];
            }
            else {
                vErrors.push(err9);
            }
            errors++;
        }
    }
} var _valid1 = _errs15 === errors; errors = _errs14; if (vErrors !== null) {
    if (_errs14) {
        vErrors.length = _errs14;
    }
    else {
        vErrors = null;
    }
} if (_valid1) {
    const _errs17 = errors;
    if (data && typeof data == "object" && !Array.isArray(data)) {
        if (data.errorMessage !== undefined) {
            let data5 = data.errorMessage;
            if (typeof data5 === "string") {
                if (!pattern6.test(data5)) {
                    const err10 = { instancePath: instancePath + "/errorMessage", schemaPath: "#/oneOf/1/allOf/0/then/properties/errorMessage/pattern", keyword: "pattern", params: { pattern: "^(?:Usage: noticeplay play-speakers --file <path>$|Unknown command: |Unexpected argument: )" }, message: "must match pattern \"" + "^(?:Usage: noticeplay play-speakers --file <path>$|Unknown command: |Unexpected argument: )" + "\"" };
                    if (vErrors === null) {
                        vErrors = [err10];
                    }
                    else {
                        vErrors.push(err10);
                    }
                    errors++;
                }
            }
            else {
                const err11 = { instancePath: instancePath + "/errorMessage", schemaPath: "#/oneOf/1/allOf/0/then/properties/errorMessage/type", keyword: "type", params: { type: "string" }, message: "must be string" };
                if (vErrors === null) {
                    vErrors = [err11];
                }
                else {
                    vErrors.push(err11);
                }
                errors++;
            }
        }
    }
    var _valid1 = _errs17 === errors;
    valid3 = _valid1;
    if (valid3) {
        var props1 = {};
        props1.errorMessage = true;
        props1.errorCode = true;
    }
} if (!valid3) {
    const err12 = { instancePath, schemaPath: "#/oneOf/1/allOf/0/if", keyword: "if", params: { failingKeyword: "then" }, message: "must match \"then\" schema" };
    if (vErrors === null) {
        vErrors = [err12];
    }
    else {
        vErrors.push(err12);
    }
    errors++;
} const _errs21 = errors; let valid6 = true; const _errs22 = errors; if (data && typeof data == "object" && !Array.isArray(data)) {
    if (data.errorCode !== undefined) {
        if ("MISSING_FILE" !== data.errorCode) {
            const err13 = {};
            if (vErrors === null) {
                vErrors = [err13];
            }
            else {
                vErrors.push(err13);
            }
            errors++;
        }
    }
} var _valid2 = _errs22 === errors; errors = _errs21; if (vErrors !== null) {
    if (_errs21) {
        vErrors.length = _errs21;
    }
    else {
        vErrors = null;
    }
} if (_valid2) {
    const _errs24 = errors;
    if (data && typeof data == "object" && !Array.isArray(data)) {
        if (data.errorMessage !== undefined) {
            if ("Missing --file" !== data.errorMessage) {
                const err14 = { instancePath: instancePath + "/errorMessage", schemaPath: "#/oneOf/1/allOf/1/then/properties/errorMessage/const", keyword: "const", params: { allowedValue: "Missing --file" }, message: "must be equal to constant" };
                if (vErrors === null) {
                    vErrors = [err14];
                }
                else {
                    vErrors.push(err14);
                }
                errors++;
            }
        }
    }
    var _valid2 = _errs24 === errors;
    valid6 = _valid2;
    if (valid6) {
        var props2 = {};
        props2.errorMessage = true;
        props2.errorCode = true;
    }
} if (!valid6) {
    const err15 = { instancePath, schemaPath: "#/oneOf/1/allOf/1/if", keyword: "if", params: { failingKeyword: "then" }, message: "must match \"then\" schema" };
    if (vErrors === null) {
        vErrors = [err15];
    }
    else {
        vErrors.push(err15);
    }
    errors++;
} if (props1 !== true && props2 !== undefined) {
    if (props2 === true) {
        props1 = true;
    }
    else {
        props1 = props1 || {};
        Object.assign(props1, props2);
    }
} const _errs27 = errors; let valid9 = true; const _errs28 = errors; if (data && typeof data == "object" && !Array.isArray(data)) {
    if (data.errorCode !== undefined) {
        if ("FILE_NOT_FOUND" !== data.errorCode) {
            const err16 = {};
            if (vErrors === null) {
                vErrors = [err16];
            }
            else {
                vErrors.push(err16);
            }
            errors++;
        }
    }
} var _valid3 = _errs28 === errors; errors = _errs27; if (vErrors !== null) {
    if (_errs27) {
        vErrors.length = _errs27;
    }
    else {
        vErrors = null;
    }
} if (_valid3) {
    const _errs30 = errors;
    if (data && typeof data == "object" && !Array.isArray(data)) {
        if (data.errorMessage !== undefined) {
            let data9 = data.errorMessage;
            if (typeof data9 === "string") {
                if (!pattern7.test(data9)) {
                    const err17 = { instancePath: instancePath + "/errorMessage", schemaPath: "#/oneOf/1/allOf/2/then/properties/errorMessage/pattern", keyword: "pattern", params: { pattern: "^Audio file not found: [\\s\\S]" }, message: "must match pattern \"" + "^Audio file not found: [\\s\\S]" + "\"" };
                    if (vErrors === null) {
                        vErrors = [err17];
                    }
                    else {
                        vErrors.push(err17);
                    }
                    errors++;
                }
            }
            else {
                const err18 = { instancePath: instancePath + "/errorMessage", schemaPath: "#/oneOf/1/allOf/2/then/properties/errorMessage/type", keyword: "type", params: { type: "string" }, message: "must be string" };
                if (vErrors === null) {
                    vErrors = [err18];
                }
                else {
                    vErrors.push(err18);
                }
                errors++;
            }
        }
    }
    var _valid3 = _errs30 === errors;
    valid9 = _valid3;
    if (valid9) {
        var props3 = {};
        props3.errorMessage = true;
        props3.errorCode = true;
    }
} if (!valid9) {
    const err19 = { instancePath, schemaPath: "#/oneOf/1/allOf/2/if", keyword: "if", params: { failingKeyword: "then" }, message: "must match \"then\" schema" };
    if (vErrors === null) {
        vErrors = [err19];
    }
    else {
        vErrors.push(err19);
    }
    errors++;
} if (props1 !== true && props3 !== undefined) {
    if (props3 === true) {
        props1 = true;
    }
    else {
        props1 = props1 || {};
        Object.assign(props1, props3);
    }
} const _errs34 = errors; let valid12 = true; const _errs35 = errors; if (data && typeof data == "object" && !Array.isArray(data)) {
    if (data.errorCode !== undefined) {
        if ("SPEAKERS_NOT_FOUND" !== data.errorCode) {
            const err20 = {};
            if (vErrors === null) {
                vErrors = [err20];
            }
            else {
                vErrors.push(err20);
            }
            errors++;
        }
    }
} var _valid4 = _errs35 === errors; errors = _errs34; if (vErrors !== null) {
    if (_errs34) {
        vErrors.length = _errs34;
    }
    else {
        vErrors = null;
    }
} if (_valid4) {
    const _errs37 = errors;
    if (data && typeof data == "object" && !Array.isArray(data)) {
        if (data.errorMessage !== undefined) {
            if ("Built-in speakers device not found (headphones may have disabled it)" !== data.errorMessage) {
                const err21 = { instancePath: instancePath + "/errorMessage", schemaPath: "#/oneOf/1/allOf/3/then/properties/errorMessage/const", keyword: "const", params: { allowedValue: "Built-in speakers device not found (headphones may have disabled it)" }, message: "must be equal to constant" };
                if (vErrors === null) {
                    vErrors = [err21];
                }
                else {
                    vErrors.push(err21);
                }
                errors++;
            }
        }
    }
    var _valid4 = _errs37 === errors;
    valid12 = _valid4;
    if (valid12) {
        var props4 = {};
        props4.errorMessage = true;
        props4.errorCode = true;
    }
} if (!valid12) {
    const err22 = { instancePath, schemaPath: "#/oneOf/1/allOf/3/if", keyword: "if", params: { failingKeyword: "then" }, message: "must match \"then\" schema" };
    if (vErrors === null) {
        vErrors = [err22];
    }
    else {
        vErrors.push(err22);
    }
    errors++;
} if (props1 !== true && props4 !== undefined) {
    if (props4 === true) {
        props1 = true;
    }
    else {
        props1 = props1 || {};
        Object.assign(props1, props4);
    }
} const _errs40 = errors; let valid15 = true; const _errs41 = errors; if (data && typeof data == "object" && !Array.isArray(data)) {
    if (data.errorCode !== undefined) {
        if ("DEFAULT_OUTPUT_UNKNOWN" !== data.errorCode) {
            const err23 = {};
            if (vErrors === null) {
                vErrors = [err23];
            }
            else {
                vErrors.push(err23);
            }
            errors++;
        }
    }
} var _valid5 = _errs41 === errors; errors = _errs40; if (vErrors !== null) {
    if (_errs40) {
        vErrors.length = _errs40;
    }
    else {
        vErrors = null;
    }
} if (_valid5) {
    const _errs43 = errors;
    if (data && typeof data == "object" && !Array.isArray(data)) {
        if (data.errorMessage !== undefined) {
            if ("Could not read the current default output device" !== data.errorMessage) {
                const err24 = { instancePath: instancePath + "/errorMessage", schemaPath: "#/oneOf/1/allOf/4/then/properties/errorMessage/const", keyword: "const", params: { allowedValue: "Could not read the current default output device" }, message: "must be equal to constant" };
                if (vErrors === null) {
                    vErrors = [err24];
                }
                else {
                    vErrors.push(err24);
                }
                errors++;
            }
        }
    }
    var _valid5 = _errs43 === errors;
    valid15 = _valid5;
    if (valid15) {
        var props5 = {};
        props5.errorMessage = true;
        props5.errorCode = true;
    }
} if (!valid15) {
    const err25 = { instancePath, schemaPath: "#/oneOf/1/allOf/4/if", keyword: "if", params: { failingKeyword: "then" }, message: "must match \"then\" schema" };
    if (vErrors === null) {
        vErrors = [err25];
    }
    else {
        vErrors.push(err25);
    }
    errors++;
} if (props1 !== true && props5 !== undefined) {
    if (props5 === true) {
        props1 = true;
    }
    else {
        props1 = props1 || {};
        Object.assign(props1, props5);
    }
} const _errs46 = errors; let valid18 = true; const _errs47 = errors; if (data && typeof data == "object" && !Array.isArray(data)) {
    if (data.errorCode !== undefined) {
        if ("SWITCH_FAILED" !== data.errorCode) {
            const err26 = {};
            if (vErrors === null) {
                vErrors = [err26];
            }
            else {
                vErrors.push(err26);
            }
            errors++;
        }
    }
} var _valid6 = _errs47 === errors; errors = _errs46; if (vErrors !== null) {
    if (_errs46) {
        vErrors.length = _errs46;
    }
    else {
        vErrors = null;
    }
} if (_valid6) {
    const _errs49 = errors;
    if (data && typeof data == "object" && !Array.isArray(data)) {
        if (data.errorMessage !== undefined) {
            if ("Could not switch system default output to built-in speakers" !== data.errorMessage) {
                const err27 = { instancePath: instancePath + "/errorMessage", schemaPath: "#/oneOf/1/allOf/5/then/properties/errorMessage/const", keyword: "const", params: { allowedValue: "Could not switch system default output to built-in speakers" }, message: "must be equal to constant" };
                if (vErrors === null) {
                    vErrors = [err27];
                }
                else {
                    vErrors.push(err27);
                }
                errors++;
            }
        }
    }
    var _valid6 = _errs49 === errors;
    valid18 = _valid6;
    if (valid18) {
        var props6 = {};
        props6.errorMessage = true;
        props6.errorCode = true;
    }
} if (!valid18) {
    const err28 = { instancePath, schemaPath: "#/oneOf/1/allOf/5/if", keyword: "if", params: { failingKeyword: "then" }, message: "must match \"then\" schema" };
    if (vErrors === null) {
        vErrors = [err28];
    }
    else {
        vErrors.push(err28);
    }
    errors++;
} if (props1 !== true && props6 !== undefined) {
    if (props6 === true) {
        props1 = true;
    }
    else {
        props1 = props1 || {};
        Object.assign(props1, props6);
    }
} const _errs52 = errors; let valid21 = true; const _errs53 = errors; if (data && typeof data == "object" && !Array.isArray(data)) {
    if (data.errorCode !== undefined) {
        if ("PLAY_STALLED" !== data.errorCode) {
            const err29 = {};
            if (vErrors === null) {
                vErrors = [err29];
            }
            else {
                vErrors.push(err29);
            }
            errors++;
        }
    }
} var _valid7 = _errs53 === errors; errors = _errs52; if (vErrors !== null) {
    if (_errs52) {
        vErrors.length = _errs52;
    }
    else {
        vErrors = null;
    }
} if (_valid7) {
    const _errs55 = errors;
    if (data && typeof data == "object" && !Array.isArray(data)) {
        if (data.errorMessage !== undefined) {
            if ("Playback did not finish" !== data.errorMessage) {
                const err30 = { instancePath: instancePath + "/errorMessage", schemaPath: "#/oneOf/1/allOf/6/then/properties/errorMessage/const", keyword: "const", params: { allowedValue: "Playback did not finish" }, message: "must be equal to constant" };
                if (vErrors === null) {
                    vErrors = [err30];
                }
                else {
                    vErrors.push(err30);
                }
                errors++;
            }
        }
    }
    var _valid7 = _errs55 === errors;
    valid21 = _valid7;
    if (valid21) {
        var props7 = {};
        props7.errorMessage = true;
        props7.errorCode = true;
    }
} if (!valid21) {
    const err31 = { instancePath, schemaPath: "#/oneOf/1/allOf/6/if", keyword: "if", params: { failingKeyword: "then" }, message: "must match \"then\" schema" };
    if (vErrors === null) {
        vErrors = [err31];
    }
    else {
        vErrors.push(err31);
    }
    errors++;
} if (props1 !== true && props7 !== undefined) {
    if (props7 === true) {
        props1 = true;
    }
    else {
        props1 = props1 || {};
        Object.assign(props1, props7);
    }
} if (data && typeof data == "object" && !Array.isArray(data)) {
    if (data.errorCode === undefined) {
        const err32 = { instancePath, schemaPath: "#/oneOf/1/required", keyword: "required", params: { missingProperty: "errorCode" }, message: "must have required property '" + "errorCode" + "'" };
        if (vErrors === null) {
            vErrors = [err32];
        }
        else {
            vErrors.push(err32);
        }
        errors++;
    }
    if (data.errorMessage === undefined) {
        const err33 = { instancePath, schemaPath: "#/oneOf/1/required", keyword: "required", params: { missingProperty: "errorMessage" }, message: "must have required property '" + "errorMessage" + "'" };
        if (vErrors === null) {
            vErrors = [err33];
        }
        else {
            vErrors.push(err33);
        }
        errors++;
    }
    if (data.ok === undefined) {
        const err34 = { instancePath, schemaPath: "#/oneOf/1/required", keyword: "required", params: { missingProperty: "ok" }, message: "must have required property '" + "ok" + "'" };
        if (vErrors === null) {
            vErrors = [err34];
        }
        else {
            vErrors.push(err34);
        }
        errors++;
    }
    for (const key1 in data) {
        if (!(((key1 === "errorCode") || (key1 === "errorMessage")) || (key1 === "ok"))) {
            const err35 = { instancePath, schemaPath: "#/oneOf/1/additionalProperties", keyword: "additionalProperties", params: { additionalProperty: key1 }, message: "must NOT have additional properties" };
            if (vErrors === null) {
                vErrors = [err35];
            }
            else {
                vErrors.push(err35);
            }
            errors++;
        }
    }
    if (data.errorCode !== undefined) {
        let data18 = data.errorCode;
        if (typeof data18 !== "string") {
            const err36 = { instancePath: instancePath + "/errorCode", schemaPath: "#/oneOf/1/properties/errorCode/type", keyword: "type", params: { type: "string" }, message: "must be string" };
            if (vErrors === null) {
                vErrors = [err36];
            }
            else {
                vErrors.push(err36);
            }
            errors++;
        }
        if (!((((((((data18 === "USAGE") || (data18 === "MISSING_FILE")) || (data18 === "FILE_NOT_FOUND")) || (data18 === "SPEAKERS_NOT_FOUND")) || (data18 === "DEFAULT_OUTPUT_UNKNOWN")) || (data18 === "SWITCH_FAILED")) || (data18 === "PLAY_FAILED")) || (data18 === "PLAY_STALLED"))) {
            const err37 = { instancePath: instancePath + "/errorCode", schemaPath: "#/oneOf/1/properties/errorCode/enum", keyword: "enum", params: { allowedValues: schema38.oneOf[1].properties.errorCode.enum }, message: "must be equal to one of the allowed values" };
            if (vErrors === null) {
                vErrors = [err37];
            }
            else {
                vErrors.push(err37);
            }
            errors++;
        }
    }
    if (data.errorMessage !== undefined) {
        if (typeof data.errorMessage !== "string") {
            const err38 = { instancePath: instancePath + "/errorMessage", schemaPath: "#/oneOf/1/properties/errorMessage/type", keyword: "type", params: { type: "string" }, message: "must be string" };
            if (vErrors === null) {
                vErrors = [err38];
            }
            else {
                vErrors.push(err38);
            }
            errors++;
        }
    }
    if (data.ok !== undefined) {
        if (false !== data.ok) {
            const err39 = { instancePath: instancePath + "/ok", schemaPath: "#/oneOf/1/properties/ok/const", keyword: "const", params: { allowedValue: false }, message: "must be equal to constant" };
            if (vErrors === null) {
                vErrors = [err39];
            }
            else {
                vErrors.push(err39);
            }
            errors++;
        }
    }
}
else {
    const err40 = { instancePath, schemaPath: "#/oneOf/1/type", keyword: "type", params: { type: "object" }, message: "must be object" };
    if (vErrors === null) {
        vErrors = [err40];
    }
    else {
        vErrors.push(err40);
    }
    errors++;
} var _valid0 = _errs11 === errors; if (_valid0 && valid0) {
    valid0 = false;
    passing0 = [passing0, 1];
}
else {
    if (_valid0) {
        valid0 = true;
        passing0 = 1;
        if (props0 !== true) {
            props0 = true;
        }
    }
    const _errs63 = errors;
    if (data && typeof data == "object" && !Array.isArray(data)) {
        if (data.ok === undefined) {
            const err41 = { instancePath, schemaPath: "#/oneOf/2/required", keyword: "required", params: { missingProperty: "ok" }, message: "must have required property '" + "ok" + "'" };
            if (vErrors === null) {
                vErrors = [err41];
            }
            else {
                vErrors.push(err41);
            }
            errors++;
        }
        if (data.errorCode === undefined) {
            const err42 = { instancePath, schemaPath: "#/oneOf/2/required", keyword: "required", params: { missingProperty: "errorCode" }, message: "must have required property '" + "errorCode" + "'" };
            if (vErrors === null) {
                vErrors = [err42];
            }
            else {
                vErrors.push(err42);
            }
            errors++;
        }
        for (const key2 in data) {
            if (!((key2 === "ok") || (key2 === "errorCode"))) {
                const err43 = { instancePath, schemaPath: "#/oneOf/2/additionalProperties", keyword: "additionalProperties", params: { additionalProperty: key2 }, message: "must NOT have additional properties" };
                if (vErrors === null) {
                    vErrors = [err43];
                }
                else {
                    vErrors.push(err43);
                }
                errors++;
            }
        }
        if (data.ok !== undefined) {
            if (false !== data.ok) {
                const err44 = { instancePath: instancePath + "/ok", schemaPath: "#/oneOf/2/properties/ok/const", keyword: "const", params: { allowedValue: false }, message: "must be equal to constant" };
                if (vErrors === null) {
                    vErrors = [err44];
                }
                else {
                    vErrors.push(err44);
                }
                errors++;
            }
        }
        if (data.errorCode !== undefined) {
            if ("ENCODE_FAILED" !== data.errorCode) {
                const err45 = { instancePath: instancePath + "/errorCode", schemaPath: "#/oneOf/2/properties/errorCode/const", keyword: "const", params: { allowedValue: "ENCODE_FAILED" }, message: "must be equal to constant" };
                if (vErrors === null) {
                    vErrors = [err45];
                }
                else {
                    vErrors.push(err45);
                }
                errors++;
            }
        }
    }
    else {
        const err46 = { instancePath, schemaPath: "#/oneOf/2/type", keyword: "type", params: { type: "object" }, message: "must be object" };
        if (vErrors === null) {
            vErrors = [err46];
        }
        else {
            vErrors.push(err46);
        }
        errors++;
    }
    var _valid0 = _errs63 === errors;
    if (_valid0 && valid0) {
        valid0 = false;
        passing0 = [passing0, 2];
    }
    else {
        if (_valid0) {
            valid0 = true;
            passing0 = 2;
            if (props0 !== true) {
                props0 = true;
            }
        }
    }
} if (!valid0) {
    const err47 = { instancePath, schemaPath: "#/oneOf", keyword: "oneOf", params: { passingSchemas: passing0 }, message: "must match exactly one schema in oneOf" };
    if (vErrors === null) {
        vErrors = [err47];
    }
    else {
        vErrors.push(err47);
    }
    errors++;
}
else {
    errors = _errs0;
    if (vErrors !== null) {
        if (_errs0) {
            vErrors.length = _errs0;
        }
        else {
            vErrors = null;
        }
    }
} validate25.errors = vErrors; evaluated0.props = props0; return errors === 0; }
validate25.evaluated = { "dynamicProps": true, "dynamicItems": false };
