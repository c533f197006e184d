/** The one line `callsense --focus-point` prints with exit status 0 (on exit status 1 it prints nothing): the centre of the frontmost application's window in global screen points, y growing downwards. Keys are printed in the order listed under properties. */
export type CallsenseFocusPoint = {
    /** Horizontal coordinate of the window's centre; negative on a display left of the main one. */
    x: number;
    /** Vertical coordinate of the window's centre; negative on a display above the main one. */
    y: number;
    /** Process id of the frontmost application. */
    pid: number;
    /** Its bundle identifier; left out when the application has none. */
    bundleId?: string;
};
/** The schema of callsense-focus-point.schema.json, as a value. */
export declare const callsenseFocusPointSchema: {
    readonly $schema: "https://json-schema.org/draft/2020-12/schema";
    readonly title: "CallsenseFocusPoint";
    readonly description: "The one line `callsense --focus-point` prints with exit status 0 (on exit status 1 it prints nothing): the centre of the frontmost application's window in global screen points, y growing downwards. Keys are printed in the order listed under properties.";
    readonly type: "object";
    readonly properties: {
        readonly x: {
            readonly description: "Horizontal coordinate of the window's centre; negative on a display left of the main one.";
            readonly type: "number";
        };
        readonly y: {
            readonly description: "Vertical coordinate of the window's centre; negative on a display above the main one.";
            readonly type: "number";
        };
        readonly pid: {
            readonly description: "Process id of the frontmost application.";
            readonly type: "integer";
            readonly minimum: -2147483648;
            readonly maximum: 2147483647;
        };
        readonly bundleId: {
            readonly description: "Its bundle identifier; left out when the application has none.";
            readonly type: "string";
        };
    };
    readonly required: readonly ["x", "y", "pid"];
    readonly additionalProperties: false;
};
/** How sure the verdict is: none exactly when no call is likely, else medium or high. */
export type Confidence = "high" | "medium" | "none";
/** One kind of evidence: a meeting link or title, in-call controls on screen, or the running microphone. */
export type EvidenceTag = "meetingUrlOrTitle" | "callControlsPresent" | "inputRunning";
/** A meeting product: Slack huddles, Zoom, Microsoft Teams, Webex, FaceTime, Google Meet, or unknown. */
export type SessionFamily = "slack" | "zoom" | "teams" | "webex" | "facetime" | "meet" | "unknown";
/** Core Audio's list of processes could not be read; nothing else is said. */
export type CallsenseMicrophoneUnavailable = {
    /** False: the list of processes could not be read. */
    available: false;
};
/** A process whose input is running. Keys are printed in the order listed under properties. */
export type CallsenseMicrophoneUser = {
    /** Its process id; left out when it cannot be read. */
    pid?: number;
    /** Its bundle identifier; left out when it cannot be read or is empty. */
    bundleIdentifier?: string;
    /** What its bundle identifier says it is. */
    kind: "meeting" | "browser" | "dictation" | "other";
    /** The product its bundle identifier names, as the report names products. */
    sessionFamily: SessionFamily;
    /** It is also playing sound. */
    outputRunning: boolean;
};
export type CallsenseMicrophoneAvailable = {
    /** True: the processes were read. */
    available: true;
    /** The report's verdict once the microphone's users are known: a meeting application capturing input makes a call, dictation alone makes none. */
    callLikely: boolean;
    /** The product of that call, as the report names products. */
    sessionFamily: SessionFamily;
    /** The processes whose input is running, as Core Audio lists them. */
    users: readonly CallsenseMicrophoneUser[];
};
/** Who holds the microphone, and the call that makes; only with `--microphone-users`, never in the fallback report. */
export type CallsenseMicrophone = CallsenseMicrophoneUnavailable | CallsenseMicrophoneAvailable;
/** The one line `callsense` prints without arguments, or with `--microphone-users`: exit status 0, or 1 for the fallback report. Keys are printed in the order listed under properties, at every depth. */
export type CallsenseReport = {
    /** The default input device (microphone) is running. */
    inputRunning: boolean;
    /** The window-list scan judged a meeting window frontmost. */
    meetingUiLikely: boolean;
    /** The frontmost application is a browser. */
    browserFrontmost: boolean;
    /** The final verdict: a call or meeting is going on. */
    callLikely: boolean;
    /** Short label of the meeting application, for display. */
    subtitle: string;
    /** Sentence for the host to show. */
    alertTitle: string;
    /** The process that started callsense holds the Accessibility permission. */
    accessibilityTrusted: boolean;
    /** How sure the verdict is: none exactly when no call is likely, else medium or high. */
    confidence: Confidence;
    /** Evidence tags, each at most once, always in the order meetingUrlOrTitle, callControlsPresent, inputRunning. */
    evidence: readonly EvidenceTag[];
    /** Localized name of the frontmost application; "Unknown" when there is none or it has no name. */
    frontmostOwner: string;
    /** The product of the call, or of the frontmost meeting application; unknown when none is known. */
    sessionFamily: SessionFamily;
    /** Which meeting: "meet:" and a Google Meet code, or "zoom:" and a Zoom meeting number of nine or more decimal digits (of any script). Left out when unknown. */
    meetingFingerprint?: string;
    /** Who holds the microphone, and the call that makes; only with `--microphone-users`, never in the fallback report. */
    microphone?: CallsenseMicrophone;
};
/** The schema of callsense-report.schema.json, as a value. */
export declare const callsenseReportSchema: {
    readonly $schema: "https://json-schema.org/draft/2020-12/schema";
    readonly title: "CallsenseReport";
    readonly description: "The one line `callsense` prints without arguments, or with `--microphone-users`: exit status 0, or 1 for the fallback report. Keys are printed in the order listed under properties, at every depth.";
    readonly type: "object";
    readonly properties: {
        readonly inputRunning: {
            readonly description: "The default input device (microphone) is running.";
            readonly type: "boolean";
        };
        readonly meetingUiLikely: {
            readonly description: "The window-list scan judged a meeting window frontmost.";
            readonly type: "boolean";
        };
        readonly browserFrontmost: {
            readonly description: "The frontmost application is a browser.";
            readonly type: "boolean";
        };
        readonly callLikely: {
            readonly description: "The final verdict: a call or meeting is going on.";
            readonly type: "boolean";
        };
        readonly subtitle: {
            readonly description: "Short label of the meeting application, for display.";
            readonly type: "string";
        };
        readonly alertTitle: {
            readonly description: "Sentence for the host to show.";
            readonly type: "string";
        };
        readonly accessibilityTrusted: {
            readonly description: "The process that started callsense holds the Accessibility permission.";
            readonly type: "boolean";
        };
        readonly confidence: {
            readonly title: "Confidence";
            readonly description: "How sure the verdict is: none exactly when no call is likely, else medium or high.";
            readonly type: "string";
            readonly enum: readonly ["high", "medium", "none"];
        };
        readonly evidence: {
            readonly description: "Evidence tags, each at most once, always in the order meetingUrlOrTitle, callControlsPresent, inputRunning.";
            readonly type: "array";
            readonly items: {
                readonly title: "EvidenceTag";
                readonly description: "One kind of evidence: a meeting link or title, in-call controls on screen, or the running microphone.";
                readonly type: "string";
                readonly enum: readonly ["meetingUrlOrTitle", "callControlsPresent", "inputRunning"];
            };
            readonly enum: readonly [readonly [], readonly ["meetingUrlOrTitle"], readonly ["callControlsPresent"], readonly ["inputRunning"], readonly ["meetingUrlOrTitle", "callControlsPresent"], readonly ["meetingUrlOrTitle", "inputRunning"], readonly ["callControlsPresent", "inputRunning"], readonly ["meetingUrlOrTitle", "callControlsPresent", "inputRunning"]];
        };
        readonly frontmostOwner: {
            readonly description: "Localized name of the frontmost application; \"Unknown\" when there is none or it has no name.";
            readonly type: "string";
            readonly minLength: 1;
        };
        readonly sessionFamily: {
            readonly description: "The product of the call, or of the frontmost meeting application; unknown when none is known.";
            readonly $ref: "#/$defs/sessionFamily";
        };
        readonly meetingFingerprint: {
            readonly description: "Which meeting: \"meet:\" and a Google Meet code, or \"zoom:\" and a Zoom meeting number of nine or more decimal digits (of any script). Left out when unknown.";
            readonly type: "string";
            readonly pattern: "^(?:meet:[a-z]{3}-[a-z]{4}-[a-z]{3}|zoom:\\p{Nd}{9,})$";
        };
        readonly microphone: {
            readonly description: "Who holds the microphone, and the call that makes; only with `--microphone-users`, never in the fallback report.";
            readonly title: "CallsenseMicrophone";
            readonly oneOf: readonly [{
                readonly title: "CallsenseMicrophoneUnavailable";
                readonly description: "Core Audio's list of processes could not be read; nothing else is said.";
                readonly type: "object";
                readonly properties: {
                    readonly available: {
                        readonly description: "False: the list of processes could not be read.";
                        readonly const: false;
                    };
                };
                readonly required: readonly ["available"];
                readonly additionalProperties: false;
            }, {
                readonly title: "CallsenseMicrophoneAvailable";
                readonly type: "object";
                readonly properties: {
                    readonly available: {
                        readonly description: "True: the processes were read.";
                        readonly const: true;
                    };
                    readonly callLikely: {
                        readonly description: "The report's verdict once the microphone's users are known: a meeting application capturing input makes a call, dictation alone makes none.";
                        readonly type: "boolean";
                    };
                    readonly sessionFamily: {
                        readonly description: "The product of that call, as the report names products.";
                        readonly $ref: "#/$defs/sessionFamily";
                    };
                    readonly users: {
                        readonly description: "The processes whose input is running, as Core Audio lists them.";
                        readonly type: "array";
                        readonly items: {
                            readonly $ref: "#/$defs/microphoneUser";
                        };
                    };
                };
                readonly required: readonly ["available", "callLikely", "sessionFamily", "users"];
                readonly additionalProperties: false;
            }];
        };
    };
    readonly required: readonly ["inputRunning", "meetingUiLikely", "browserFrontmost", "callLikely", "subtitle", "alertTitle", "accessibilityTrusted", "confidence", "evidence", "frontmostOwner", "sessionFamily"];
    readonly additionalProperties: false;
    readonly $defs: {
        readonly sessionFamily: {
            readonly title: "SessionFamily";
            readonly description: "A meeting product: Slack huddles, Zoom, Microsoft Teams, Webex, FaceTime, Google Meet, or unknown.";
            readonly type: "string";
            readonly enum: readonly ["slack", "zoom", "teams", "webex", "facetime", "meet", "unknown"];
        };
        readonly microphoneUser: {
            readonly title: "CallsenseMicrophoneUser";
            readonly description: "A process whose input is running. Keys are printed in the order listed under properties.";
            readonly type: "object";
            readonly properties: {
                readonly pid: {
                    readonly description: "Its process id; left out when it cannot be read.";
                    readonly type: "integer";
                    readonly minimum: -2147483648;
                    readonly maximum: 2147483647;
                };
                readonly bundleIdentifier: {
                    readonly description: "Its bundle identifier; left out when it cannot be read or is empty.";
                    readonly type: "string";
                    readonly minLength: 1;
                };
                readonly kind: {
                    readonly description: "What its bundle identifier says it is.";
                    readonly type: "string";
                    readonly enum: readonly ["meeting", "browser", "dictation", "other"];
                };
                readonly sessionFamily: {
                    readonly description: "The product its bundle identifier names, as the report names products.";
                    readonly $ref: "#/$defs/sessionFamily";
                };
                readonly outputRunning: {
                    readonly description: "It is also playing sound.";
                    readonly type: "boolean";
                };
            };
            readonly required: readonly ["kind", "sessionFamily", "outputRunning"];
            readonly additionalProperties: false;
        };
    };
    readonly allOf: readonly [{
        readonly description: "A call is likely exactly when the confidence is not none; a report of no call carries the neutral labels.";
        readonly if: {
            readonly properties: {
                readonly callLikely: {
                    readonly const: false;
                };
            };
        };
        readonly then: {
            readonly properties: {
                readonly confidence: {
                    readonly const: "none";
                };
                readonly subtitle: {
                    readonly const: "Microphone";
                };
                readonly alertTitle: {
                    readonly const: "Meeting detected";
                };
            };
        };
        readonly else: {
            readonly properties: {
                readonly confidence: {
                    readonly enum: readonly ["high", "medium"];
                };
            };
        };
    }, {
        readonly description: "The inputRunning tag is only ever given for a running microphone.";
        readonly if: {
            readonly properties: {
                readonly inputRunning: {
                    readonly const: false;
                };
            };
        };
        readonly then: {
            readonly properties: {
                readonly evidence: {
                    readonly type: "array";
                    readonly items: {
                        readonly not: {
                            readonly const: "inputRunning";
                        };
                    };
                };
            };
        };
    }, {
        readonly description: "Without the Accessibility permission the report comes from the window list alone: no fingerprint, and one of two fixed verdicts.";
        readonly if: {
            readonly properties: {
                readonly accessibilityTrusted: {
                    readonly const: false;
                };
            };
        };
        readonly then: {
            readonly properties: {
                readonly meetingFingerprint: false;
            };
            readonly oneOf: readonly [{
                readonly properties: {
                    readonly meetingUiLikely: {
                        readonly const: true;
                    };
                    readonly callLikely: {
                        readonly const: true;
                    };
                    readonly confidence: {
                        readonly const: "medium";
                    };
                    readonly evidence: {
                        readonly const: readonly ["meetingUrlOrTitle"];
                    };
                };
            }, {
                readonly properties: {
                    readonly meetingUiLikely: {
                        readonly const: false;
                    };
                    readonly callLikely: {
                        readonly const: false;
                    };
                    readonly sessionFamily: {
                        readonly const: "unknown";
                    };
                    readonly evidence: {
                        readonly enum: readonly [readonly [], readonly ["inputRunning"]];
                    };
                };
                readonly if: {
                    readonly properties: {
                        readonly inputRunning: {
                            readonly const: true;
                        };
                    };
                };
                readonly then: {
                    readonly properties: {
                        readonly evidence: {
                            readonly const: readonly ["inputRunning"];
                        };
                    };
                };
                readonly else: {
                    readonly properties: {
                        readonly evidence: {
                            readonly const: readonly [];
                        };
                    };
                };
            }];
        };
    }];
};
export type NoticeplayPlayed = {
    /** The built-in speakers' device UID; left out when it cannot be read. */
    deviceId?: string;
    /** The built-in speakers' device name. */
    deviceName: string;
    /** True: the notice played to its end. */
    ok: true;
    /** False only when switching the default output back was attempted and failed. */
    restoredDefault: boolean;
};
/** What failed. */
export type NoticeplayFailureCode = "USAGE" | "MISSING_FILE" | "FILE_NOT_FOUND" | "SPEAKERS_NOT_FOUND" | "DEFAULT_OUTPUT_UNKNOWN" | "SWITCH_FAILED" | "PLAY_FAILED" | "PLAY_STALLED";
export type NoticeplayFailure = {
    /** What failed. */
    errorCode: NoticeplayFailureCode;
    /** A sentence for a log, fixed for each code except USAGE and FILE_NOT_FOUND. */
    errorMessage: string;
    /** False: the notice did not play to its end. */
    ok: false;
};
/** The fixed line printed when the response itself cannot be encoded. */
export type NoticeplayEncodeFailed = {
    /** False. */
    ok: false;
    /** The response could not be encoded. */
    errorCode: "ENCODE_FAILED";
};
/** The one line `noticeplay play-speakers --file <path>` prints: a success with exit status 0, a failure with exit status 1. After SIGTERM (143) or SIGINT (130) it prints nothing. Keys are printed in the order listed under properties (sorted, except in the fixed ENCODE_FAILED line). */
export type NoticeplayResponse = NoticeplayPlayed | NoticeplayFailure | NoticeplayEncodeFailed;
/** The schema of noticeplay-response.schema.json, as a value. */
export declare const noticeplayResponseSchema: {
    readonly $schema: "https://json-schema.org/draft/2020-12/schema";
    readonly title: "NoticeplayResponse";
    readonly description: "The one line `noticeplay play-speakers --file <path>` prints: a success with exit status 0, a failure with exit status 1. After SIGTERM (143) or SIGINT (130) it prints nothing. Keys are printed in the order listed under properties (sorted, except in the fixed ENCODE_FAILED line).";
    readonly oneOf: readonly [{
        readonly title: "NoticeplayPlayed";
        readonly type: "object";
        readonly properties: {
            readonly deviceId: {
                readonly description: "The built-in speakers' device UID; left out when it cannot be read.";
                readonly type: "string";
            };
            readonly deviceName: {
                readonly description: "The built-in speakers' device name.";
                readonly type: "string";
            };
            readonly ok: {
                readonly description: "True: the notice played to its end.";
                readonly const: true;
            };
            readonly restoredDefault: {
                readonly description: "False only when switching the default output back was attempted and failed.";
                readonly type: "boolean";
            };
        };
        readonly required: readonly ["deviceName", "ok", "restoredDefault"];
        readonly additionalProperties: false;
    }, {
        readonly title: "NoticeplayFailure";
        readonly type: "object";
        readonly properties: {
            readonly errorCode: {
                readonly title: "NoticeplayFailureCode";
                readonly description: "What failed.";
                readonly type: "string";
                readonly enum: readonly ["USAGE", "MISSING_FILE", "FILE_NOT_FOUND", "SPEAKERS_NOT_FOUND", "DEFAULT_OUTPUT_UNKNOWN", "SWITCH_FAILED", "PLAY_FAILED", "PLAY_STALLED"];
            };
            readonly errorMessage: {
                readonly description: "A sentence for a log, fixed for each code except USAGE and FILE_NOT_FOUND.";
                readonly type: "string";
            };
            readonly ok: {
                readonly description: "False: the notice did not play to its end.";
                readonly const: false;
            };
        };
        readonly required: readonly ["errorCode", "errorMessage", "ok"];
        readonly additionalProperties: false;
        readonly allOf: readonly [{
            readonly if: {
                readonly properties: {
                    readonly errorCode: {
                        readonly const: "USAGE";
                    };
                };
            };
            readonly then: {
                readonly properties: {
                    readonly errorMessage: {
                        readonly type: "string";
                        readonly pattern: "^(?:Usage: noticeplay play-speakers --file <path>$|Unknown command: |Unexpected argument: )";
                    };
                };
            };
        }, {
            readonly if: {
                readonly properties: {
                    readonly errorCode: {
                        readonly const: "MISSING_FILE";
                    };
                };
            };
            readonly then: {
                readonly properties: {
                    readonly errorMessage: {
                        readonly const: "Missing --file";
                    };
                };
            };
        }, {
            readonly if: {
                readonly properties: {
                    readonly errorCode: {
                        readonly const: "FILE_NOT_FOUND";
                    };
                };
            };
            readonly then: {
                readonly properties: {
                    readonly errorMessage: {
                        readonly type: "string";
                        readonly pattern: "^Audio file not found: [\\s\\S]";
                    };
                };
            };
        }, {
            readonly if: {
                readonly properties: {
                    readonly errorCode: {
                        readonly const: "SPEAKERS_NOT_FOUND";
                    };
                };
            };
            readonly then: {
                readonly properties: {
                    readonly errorMessage: {
                        readonly const: "Built-in speakers device not found (headphones may have disabled it)";
                    };
                };
            };
        }, {
            readonly if: {
                readonly properties: {
                    readonly errorCode: {
                        readonly const: "DEFAULT_OUTPUT_UNKNOWN";
                    };
                };
            };
            readonly then: {
                readonly properties: {
                    readonly errorMessage: {
                        readonly const: "Could not read the current default output device";
                    };
                };
            };
        }, {
            readonly if: {
                readonly properties: {
                    readonly errorCode: {
                        readonly const: "SWITCH_FAILED";
                    };
                };
            };
            readonly then: {
                readonly properties: {
                    readonly errorMessage: {
                        readonly const: "Could not switch system default output to built-in speakers";
                    };
                };
            };
        }, {
            readonly if: {
                readonly properties: {
                    readonly errorCode: {
                        readonly const: "PLAY_STALLED";
                    };
                };
            };
            readonly then: {
                readonly properties: {
                    readonly errorMessage: {
                        readonly const: "Playback did not finish";
                    };
                };
            };
        }];
    }, {
        readonly title: "NoticeplayEncodeFailed";
        readonly description: "The fixed line printed when the response itself cannot be encoded.";
        readonly type: "object";
        readonly properties: {
            readonly ok: {
                readonly description: "False.";
                readonly const: false;
            };
            readonly errorCode: {
                readonly description: "The response could not be encoded.";
                readonly const: "ENCODE_FAILED";
            };
        };
        readonly required: readonly ["ok", "errorCode"];
        readonly additionalProperties: false;
    }];
};
export type RoomcodeFound = {
    /** True: the meeting ID was read. */
    ok: true;
    /** The meeting ID as 9 to 11 numeric characters (digits of any script, each with whatever marks the text gave it), no spaces or hyphens. */
    meetingId: string;
    /** Always meeting_id_found with an ID. */
    code: "meeting_id_found";
};
/** Why there is no ID. */
export type RoomcodeFailureCode = "accessibility_denied" | "zoom_not_running" | "no_live_meeting" | "ambiguous_meeting" | "meeting_id_unavailable" | "screen_sharing" | "temporary_failure";
export type RoomcodeFailure = {
    /** False: no ID; code says why. */
    ok: false;
    /** Why there is no ID. */
    code: RoomcodeFailureCode;
};
/** The one line `roomcode` prints with exit status 0, whatever the outcome (on exit status 3 it prints nothing). Keys are printed in the order listed under properties. */
export type RoomcodeResult = RoomcodeFound | RoomcodeFailure;
/** The schema of roomcode-result.schema.json, as a value. */
export declare const roomcodeResultSchema: {
    readonly $schema: "https://json-schema.org/draft/2020-12/schema";
    readonly title: "RoomcodeResult";
    readonly description: "The one line `roomcode` prints with exit status 0, whatever the outcome (on exit status 3 it prints nothing). Keys are printed in the order listed under properties.";
    readonly oneOf: readonly [{
        readonly title: "RoomcodeFound";
        readonly type: "object";
        readonly properties: {
            readonly ok: {
                readonly description: "True: the meeting ID was read.";
                readonly const: true;
            };
            readonly meetingId: {
                readonly description: "The meeting ID as 9 to 11 numeric characters (digits of any script, each with whatever marks the text gave it), no spaces or hyphens.";
                readonly type: "string";
                readonly pattern: "^(?:\\p{N}[\\p{M}\\p{Cf}\\u{1F3FB}-\\u{1F3FF}\\u{FF9E}\\u{FF9F}]*){9,11}$";
            };
            readonly code: {
                readonly description: "Always meeting_id_found with an ID.";
                readonly const: "meeting_id_found";
            };
        };
        readonly required: readonly ["ok", "meetingId", "code"];
        readonly additionalProperties: false;
    }, {
        readonly title: "RoomcodeFailure";
        readonly type: "object";
        readonly properties: {
            readonly ok: {
                readonly description: "False: no ID; code says why.";
                readonly const: false;
            };
            readonly code: {
                readonly title: "RoomcodeFailureCode";
                readonly description: "Why there is no ID.";
                readonly type: "string";
                readonly enum: readonly ["accessibility_denied", "zoom_not_running", "no_live_meeting", "ambiguous_meeting", "meeting_id_unavailable", "screen_sharing", "temporary_failure"];
            };
        };
        readonly required: readonly ["ok", "code"];
        readonly additionalProperties: false;
    }];
};
/** Every schema by its file name. */
export declare const schemasByFile: {
    readonly "callsense-focus-point.schema.json": {
        readonly $schema: "https://json-schema.org/draft/2020-12/schema";
        readonly title: "CallsenseFocusPoint";
        readonly description: "The one line `callsense --focus-point` prints with exit status 0 (on exit status 1 it prints nothing): the centre of the frontmost application's window in global screen points, y growing downwards. Keys are printed in the order listed under properties.";
        readonly type: "object";
        readonly properties: {
            readonly x: {
                readonly description: "Horizontal coordinate of the window's centre; negative on a display left of the main one.";
                readonly type: "number";
            };
            readonly y: {
                readonly description: "Vertical coordinate of the window's centre; negative on a display above the main one.";
                readonly type: "number";
            };
            readonly pid: {
                readonly description: "Process id of the frontmost application.";
                readonly type: "integer";
                readonly minimum: -2147483648;
                readonly maximum: 2147483647;
            };
            readonly bundleId: {
                readonly description: "Its bundle identifier; left out when the application has none.";
                readonly type: "string";
            };
        };
        readonly required: readonly ["x", "y", "pid"];
        readonly additionalProperties: false;
    };
    readonly "callsense-report.schema.json": {
        readonly $schema: "https://json-schema.org/draft/2020-12/schema";
        readonly title: "CallsenseReport";
        readonly description: "The one line `callsense` prints without arguments, or with `--microphone-users`: exit status 0, or 1 for the fallback report. Keys are printed in the order listed under properties, at every depth.";
        readonly type: "object";
        readonly properties: {
            readonly inputRunning: {
                readonly description: "The default input device (microphone) is running.";
                readonly type: "boolean";
            };
            readonly meetingUiLikely: {
                readonly description: "The window-list scan judged a meeting window frontmost.";
                readonly type: "boolean";
            };
            readonly browserFrontmost: {
                readonly description: "The frontmost application is a browser.";
                readonly type: "boolean";
            };
            readonly callLikely: {
                readonly description: "The final verdict: a call or meeting is going on.";
                readonly type: "boolean";
            };
            readonly subtitle: {
                readonly description: "Short label of the meeting application, for display.";
                readonly type: "string";
            };
            readonly alertTitle: {
                readonly description: "Sentence for the host to show.";
                readonly type: "string";
            };
            readonly accessibilityTrusted: {
                readonly description: "The process that started callsense holds the Accessibility permission.";
                readonly type: "boolean";
            };
            readonly confidence: {
                readonly title: "Confidence";
                readonly description: "How sure the verdict is: none exactly when no call is likely, else medium or high.";
                readonly type: "string";
                readonly enum: readonly ["high", "medium", "none"];
            };
            readonly evidence: {
                readonly description: "Evidence tags, each at most once, always in the order meetingUrlOrTitle, callControlsPresent, inputRunning.";
                readonly type: "array";
                readonly items: {
                    readonly title: "EvidenceTag";
                    readonly description: "One kind of evidence: a meeting link or title, in-call controls on screen, or the running microphone.";
                    readonly type: "string";
                    readonly enum: readonly ["meetingUrlOrTitle", "callControlsPresent", "inputRunning"];
                };
                readonly enum: readonly [readonly [], readonly ["meetingUrlOrTitle"], readonly ["callControlsPresent"], readonly ["inputRunning"], readonly ["meetingUrlOrTitle", "callControlsPresent"], readonly ["meetingUrlOrTitle", "inputRunning"], readonly ["callControlsPresent", "inputRunning"], readonly ["meetingUrlOrTitle", "callControlsPresent", "inputRunning"]];
            };
            readonly frontmostOwner: {
                readonly description: "Localized name of the frontmost application; \"Unknown\" when there is none or it has no name.";
                readonly type: "string";
                readonly minLength: 1;
            };
            readonly sessionFamily: {
                readonly description: "The product of the call, or of the frontmost meeting application; unknown when none is known.";
                readonly $ref: "#/$defs/sessionFamily";
            };
            readonly meetingFingerprint: {
                readonly description: "Which meeting: \"meet:\" and a Google Meet code, or \"zoom:\" and a Zoom meeting number of nine or more decimal digits (of any script). Left out when unknown.";
                readonly type: "string";
                readonly pattern: "^(?:meet:[a-z]{3}-[a-z]{4}-[a-z]{3}|zoom:\\p{Nd}{9,})$";
            };
            readonly microphone: {
                readonly description: "Who holds the microphone, and the call that makes; only with `--microphone-users`, never in the fallback report.";
                readonly title: "CallsenseMicrophone";
                readonly oneOf: readonly [{
                    readonly title: "CallsenseMicrophoneUnavailable";
                    readonly description: "Core Audio's list of processes could not be read; nothing else is said.";
                    readonly type: "object";
                    readonly properties: {
                        readonly available: {
                            readonly description: "False: the list of processes could not be read.";
                            readonly const: false;
                        };
                    };
                    readonly required: readonly ["available"];
                    readonly additionalProperties: false;
                }, {
                    readonly title: "CallsenseMicrophoneAvailable";
                    readonly type: "object";
                    readonly properties: {
                        readonly available: {
                            readonly description: "True: the processes were read.";
                            readonly const: true;
                        };
                        readonly callLikely: {
                            readonly description: "The report's verdict once the microphone's users are known: a meeting application capturing input makes a call, dictation alone makes none.";
                            readonly type: "boolean";
                        };
                        readonly sessionFamily: {
                            readonly description: "The product of that call, as the report names products.";
                            readonly $ref: "#/$defs/sessionFamily";
                        };
                        readonly users: {
                            readonly description: "The processes whose input is running, as Core Audio lists them.";
                            readonly type: "array";
                            readonly items: {
                                readonly $ref: "#/$defs/microphoneUser";
                            };
                        };
                    };
                    readonly required: readonly ["available", "callLikely", "sessionFamily", "users"];
                    readonly additionalProperties: false;
                }];
            };
        };
        readonly required: readonly ["inputRunning", "meetingUiLikely", "browserFrontmost", "callLikely", "subtitle", "alertTitle", "accessibilityTrusted", "confidence", "evidence", "frontmostOwner", "sessionFamily"];
        readonly additionalProperties: false;
        readonly $defs: {
            readonly sessionFamily: {
                readonly title: "SessionFamily";
                readonly description: "A meeting product: Slack huddles, Zoom, Microsoft Teams, Webex, FaceTime, Google Meet, or unknown.";
                readonly type: "string";
                readonly enum: readonly ["slack", "zoom", "teams", "webex", "facetime", "meet", "unknown"];
            };
            readonly microphoneUser: {
                readonly title: "CallsenseMicrophoneUser";
                readonly description: "A process whose input is running. Keys are printed in the order listed under properties.";
                readonly type: "object";
                readonly properties: {
                    readonly pid: {
                        readonly description: "Its process id; left out when it cannot be read.";
                        readonly type: "integer";
                        readonly minimum: -2147483648;
                        readonly maximum: 2147483647;
                    };
                    readonly bundleIdentifier: {
                        readonly description: "Its bundle identifier; left out when it cannot be read or is empty.";
                        readonly type: "string";
                        readonly minLength: 1;
                    };
                    readonly kind: {
                        readonly description: "What its bundle identifier says it is.";
                        readonly type: "string";
                        readonly enum: readonly ["meeting", "browser", "dictation", "other"];
                    };
                    readonly sessionFamily: {
                        readonly description: "The product its bundle identifier names, as the report names products.";
                        readonly $ref: "#/$defs/sessionFamily";
                    };
                    readonly outputRunning: {
                        readonly description: "It is also playing sound.";
                        readonly type: "boolean";
                    };
                };
                readonly required: readonly ["kind", "sessionFamily", "outputRunning"];
                readonly additionalProperties: false;
            };
        };
        readonly allOf: readonly [{
            readonly description: "A call is likely exactly when the confidence is not none; a report of no call carries the neutral labels.";
            readonly if: {
                readonly properties: {
                    readonly callLikely: {
                        readonly const: false;
                    };
                };
            };
            readonly then: {
                readonly properties: {
                    readonly confidence: {
                        readonly const: "none";
                    };
                    readonly subtitle: {
                        readonly const: "Microphone";
                    };
                    readonly alertTitle: {
                        readonly const: "Meeting detected";
                    };
                };
            };
            readonly else: {
                readonly properties: {
                    readonly confidence: {
                        readonly enum: readonly ["high", "medium"];
                    };
                };
            };
        }, {
            readonly description: "The inputRunning tag is only ever given for a running microphone.";
            readonly if: {
                readonly properties: {
                    readonly inputRunning: {
                        readonly const: false;
                    };
                };
            };
            readonly then: {
                readonly properties: {
                    readonly evidence: {
                        readonly type: "array";
                        readonly items: {
                            readonly not: {
                                readonly const: "inputRunning";
                            };
                        };
                    };
                };
            };
        }, {
            readonly description: "Without the Accessibility permission the report comes from the window list alone: no fingerprint, and one of two fixed verdicts.";
            readonly if: {
                readonly properties: {
                    readonly accessibilityTrusted: {
                        readonly const: false;
                    };
                };
            };
            readonly then: {
                readonly properties: {
                    readonly meetingFingerprint: false;
                };
                readonly oneOf: readonly [{
                    readonly properties: {
                        readonly meetingUiLikely: {
                            readonly const: true;
                        };
                        readonly callLikely: {
                            readonly const: true;
                        };
                        readonly confidence: {
                            readonly const: "medium";
                        };
                        readonly evidence: {
                            readonly const: readonly ["meetingUrlOrTitle"];
                        };
                    };
                }, {
                    readonly properties: {
                        readonly meetingUiLikely: {
                            readonly const: false;
                        };
                        readonly callLikely: {
                            readonly const: false;
                        };
                        readonly sessionFamily: {
                            readonly const: "unknown";
                        };
                        readonly evidence: {
                            readonly enum: readonly [readonly [], readonly ["inputRunning"]];
                        };
                    };
                    readonly if: {
                        readonly properties: {
                            readonly inputRunning: {
                                readonly const: true;
                            };
                        };
                    };
                    readonly then: {
                        readonly properties: {
                            readonly evidence: {
                                readonly const: readonly ["inputRunning"];
                            };
                        };
                    };
                    readonly else: {
                        readonly properties: {
                            readonly evidence: {
                                readonly const: readonly [];
                            };
                        };
                    };
                }];
            };
        }];
    };
    readonly "noticeplay-response.schema.json": {
        readonly $schema: "https://json-schema.org/draft/2020-12/schema";
        readonly title: "NoticeplayResponse";
        readonly description: "The one line `noticeplay play-speakers --file <path>` prints: a success with exit status 0, a failure with exit status 1. After SIGTERM (143) or SIGINT (130) it prints nothing. Keys are printed in the order listed under properties (sorted, except in the fixed ENCODE_FAILED line).";
        readonly oneOf: readonly [{
            readonly title: "NoticeplayPlayed";
            readonly type: "object";
            readonly properties: {
                readonly deviceId: {
                    readonly description: "The built-in speakers' device UID; left out when it cannot be read.";
                    readonly type: "string";
                };
                readonly deviceName: {
                    readonly description: "The built-in speakers' device name.";
                    readonly type: "string";
                };
                readonly ok: {
                    readonly description: "True: the notice played to its end.";
                    readonly const: true;
                };
                readonly restoredDefault: {
                    readonly description: "False only when switching the default output back was attempted and failed.";
                    readonly type: "boolean";
                };
            };
            readonly required: readonly ["deviceName", "ok", "restoredDefault"];
            readonly additionalProperties: false;
        }, {
            readonly title: "NoticeplayFailure";
            readonly type: "object";
            readonly properties: {
                readonly errorCode: {
                    readonly title: "NoticeplayFailureCode";
                    readonly description: "What failed.";
                    readonly type: "string";
                    readonly enum: readonly ["USAGE", "MISSING_FILE", "FILE_NOT_FOUND", "SPEAKERS_NOT_FOUND", "DEFAULT_OUTPUT_UNKNOWN", "SWITCH_FAILED", "PLAY_FAILED", "PLAY_STALLED"];
                };
                readonly errorMessage: {
                    readonly description: "A sentence for a log, fixed for each code except USAGE and FILE_NOT_FOUND.";
                    readonly type: "string";
                };
                readonly ok: {
                    readonly description: "False: the notice did not play to its end.";
                    readonly const: false;
                };
            };
            readonly required: readonly ["errorCode", "errorMessage", "ok"];
            readonly additionalProperties: false;
            readonly allOf: readonly [{
                readonly if: {
                    readonly properties: {
                        readonly errorCode: {
                            readonly const: "USAGE";
                        };
                    };
                };
                readonly then: {
                    readonly properties: {
                        readonly errorMessage: {
                            readonly type: "string";
                            readonly pattern: "^(?:Usage: noticeplay play-speakers --file <path>$|Unknown command: |Unexpected argument: )";
                        };
                    };
                };
            }, {
                readonly if: {
                    readonly properties: {
                        readonly errorCode: {
                            readonly const: "MISSING_FILE";
                        };
                    };
                };
                readonly then: {
                    readonly properties: {
                        readonly errorMessage: {
                            readonly const: "Missing --file";
                        };
                    };
                };
            }, {
                readonly if: {
                    readonly properties: {
                        readonly errorCode: {
                            readonly const: "FILE_NOT_FOUND";
                        };
                    };
                };
                readonly then: {
                    readonly properties: {
                        readonly errorMessage: {
                            readonly type: "string";
                            readonly pattern: "^Audio file not found: [\\s\\S]";
                        };
                    };
                };
            }, {
                readonly if: {
                    readonly properties: {
                        readonly errorCode: {
                            readonly const: "SPEAKERS_NOT_FOUND";
                        };
                    };
                };
                readonly then: {
                    readonly properties: {
                        readonly errorMessage: {
                            readonly const: "Built-in speakers device not found (headphones may have disabled it)";
                        };
                    };
                };
            }, {
                readonly if: {
                    readonly properties: {
                        readonly errorCode: {
                            readonly const: "DEFAULT_OUTPUT_UNKNOWN";
                        };
                    };
                };
                readonly then: {
                    readonly properties: {
                        readonly errorMessage: {
                            readonly const: "Could not read the current default output device";
                        };
                    };
                };
            }, {
                readonly if: {
                    readonly properties: {
                        readonly errorCode: {
                            readonly const: "SWITCH_FAILED";
                        };
                    };
                };
                readonly then: {
                    readonly properties: {
                        readonly errorMessage: {
                            readonly const: "Could not switch system default output to built-in speakers";
                        };
                    };
                };
            }, {
                readonly if: {
                    readonly properties: {
                        readonly errorCode: {
                            readonly const: "PLAY_STALLED";
                        };
                    };
                };
                readonly then: {
                    readonly properties: {
                        readonly errorMessage: {
                            readonly const: "Playback did not finish";
                        };
                    };
                };
            }];
        }, {
            readonly title: "NoticeplayEncodeFailed";
            readonly description: "The fixed line printed when the response itself cannot be encoded.";
            readonly type: "object";
            readonly properties: {
                readonly ok: {
                    readonly description: "False.";
                    readonly const: false;
                };
                readonly errorCode: {
                    readonly description: "The response could not be encoded.";
                    readonly const: "ENCODE_FAILED";
                };
            };
            readonly required: readonly ["ok", "errorCode"];
            readonly additionalProperties: false;
        }];
    };
    readonly "roomcode-result.schema.json": {
        readonly $schema: "https://json-schema.org/draft/2020-12/schema";
        readonly title: "RoomcodeResult";
        readonly description: "The one line `roomcode` prints with exit status 0, whatever the outcome (on exit status 3 it prints nothing). Keys are printed in the order listed under properties.";
        readonly oneOf: readonly [{
            readonly title: "RoomcodeFound";
            readonly type: "object";
            readonly properties: {
                readonly ok: {
                    readonly description: "True: the meeting ID was read.";
                    readonly const: true;
                };
                readonly meetingId: {
                    readonly description: "The meeting ID as 9 to 11 numeric characters (digits of any script, each with whatever marks the text gave it), no spaces or hyphens.";
                    readonly type: "string";
                    readonly pattern: "^(?:\\p{N}[\\p{M}\\p{Cf}\\u{1F3FB}-\\u{1F3FF}\\u{FF9E}\\u{FF9F}]*){9,11}$";
                };
                readonly code: {
                    readonly description: "Always meeting_id_found with an ID.";
                    readonly const: "meeting_id_found";
                };
            };
            readonly required: readonly ["ok", "meetingId", "code"];
            readonly additionalProperties: false;
        }, {
            readonly title: "RoomcodeFailure";
            readonly type: "object";
            readonly properties: {
                readonly ok: {
                    readonly description: "False: no ID; code says why.";
                    readonly const: false;
                };
                readonly code: {
                    readonly title: "RoomcodeFailureCode";
                    readonly description: "Why there is no ID.";
                    readonly type: "string";
                    readonly enum: readonly ["accessibility_denied", "zoom_not_running", "no_live_meeting", "ambiguous_meeting", "meeting_id_unavailable", "screen_sharing", "temporary_failure"];
                };
            };
            readonly required: readonly ["ok", "code"];
            readonly additionalProperties: false;
        }];
    };
};
