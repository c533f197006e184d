// A menu-bar app without windows: it watches for calls with callsense, reads the Zoom
// meeting ID with roomcode when a call starts, and plays a recording-consent notice with
// noticeplay.

import * as path from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

import { app, dialog, Menu, nativeImage, Notification, shell, systemPreferences, Tray } from "electron";
import { createHelpers, isHelperError } from "@meeting-helpers/host";
import type { CallIdentity, HelperErrorCode, NoticeplayErrorCode, RoomcodeCode } from "@meeting-helpers/host";

type Helpers = ReturnType<typeof createHelpers>;

const POLL_INTERVAL_MS = 5_000;
const MEETING_ID_ATTEMPTS = 4;
const MEETING_ID_PAUSE_MS = 15_000;
const NOTICE_ATTEMPTS = 2;
const NOTICE_PAUSE_MS = 1_000;
// noticeplay takes at most the notice's length plus 2.7 s; the bundled notice lasts 3 s.
// A longer notice needs its own length plus 4 s here.
const NOTICE_TIMEOUT_MS = 7_000;

// Packaged, the programs sit in Contents/Helpers and the notice in Contents/Resources, both
// outside app.asar: only this process sees the files inside the archive, and the programs
// must be real files of the bundle, signed where they are.
// In development the app path is this folder, and the programs come from the repository's
// macOS build. The environment is read only then: a packaged app must not let whoever sets
// its environment choose what runs with the permissions the user granted the app.
function helpersDir(): string {
    if (app.isPackaged) return path.join(process.resourcesPath, "..", "Helpers");
    const override = process.env["HELPERS_BIN_DIR"];
    return override ? path.resolve(override) : path.resolve(app.getAppPath(), "..", "..", "..", "build-macos", "bin");
}

function noticeFile(): string {
    if (app.isPackaged) return path.join(process.resourcesPath, "consent-notice.wav");
    const override = process.env["CONSENT_NOTICE"];
    return override ? path.resolve(override) : path.join(app.getAppPath(), "assets", "consent-notice.wav");
}

// Records, so that a code the client adds fails to compile here until someone decides what
// it means for the app. "retry": try again in a while; "tell": the user has to know (and
// act); "report": a bug in this app, its bundle or a program; "stop": nothing can work.

const onHelperError: Record<HelperErrorCode, "ignore" | "retry" | "report" | "stop"> = {
    ABORTED: "ignore", // this app stopped it: quitting, or the call it was for has ended
    TIMEOUT: "retry", // a hung application held it past its limit; it put back what it changed
    INTERRUPTED: "retry", // someone else ended it (a logout, Activity Monitor); the same
    KILLED: "report", // died by a signal nobody sent it, which is most often a crash
    ENCODE_FAILED: "report",
    MALFORMED_OUTPUT: "report",
    UNEXPECTED_EXIT: "report",
    SPAWN_FAILED: "stop", // the programs are missing or not executable
    VERSION_MISMATCH: "stop", // the app holds programs of another build than its client
    INVALID_OPTIONS: "stop", // binDir or a time limit of this app is wrong
};

const onMeetingIdMissing: Record<Exclude<RoomcodeCode, "meeting_id_found">, "retry" | "tell"> = {
    accessibility_denied: "tell", // only the user can grant it (the menu asks)
    zoom_not_running: "tell", // the call runs in a browser or another app: there is no ID to read
    no_live_meeting: "retry", // still joining, or in the waiting room
    ambiguous_meeting: "retry", // a meeting window closing while another opens
    meeting_id_unavailable: "tell", // another try would press the same controls again
    screen_sharing: "retry", // roomcode opens nothing while the screen is shared
    temporary_failure: "retry",
};

const onNoticeError: Record<NoticeplayErrorCode, "retry" | "tell" | "report"> = {
    USAGE: "report",
    MISSING_FILE: "report",
    FILE_NOT_FOUND: "report", // the notice is missing from the bundle
    PLAY_FAILED: "report", // the file is not audio the Mac plays
    ENCODE_FAILED: "report",
    SPEAKERS_NOT_FOUND: "tell", // wired headphones can hide the built-in speakers
    DEFAULT_OUTPUT_UNKNOWN: "retry",
    SWITCH_FAILED: "retry",
    PLAY_STALLED: "tell", // part of the notice may not have been heard
};

const quitting = new AbortController();
// Everything under way; the app quits once it has ended (see before-quit).
const pending = new Set<Promise<void>>();
// Ends the meeting-ID attempts of the call in progress.
let currentCall = new AbortController();
let tray: Tray | undefined;

function track(task: Promise<void>): void {
    pending.add(task);
    void task.finally(() => pending.delete(task));
}

/** Waits, and answers false when the signal ends the wait. */
async function pause(ms: number, signal: AbortSignal): Promise<boolean> {
    try {
        await sleep(ms, undefined, { signal });
        return true;
    } catch {
        return false;
    }
}

function describe(call: CallIdentity): string {
    return call.meetingFingerprint === undefined ? call.sessionFamily : `${call.sessionFamily} ${call.meetingFingerprint}`;
}

function tell(title: string, body: string): void {
    console.warn(`${title}: ${body}`);
    if (Notification.isSupported()) new Notification({ title, body }).show();
}

function stopWith(message: string): void {
    console.error(message);
    dialog.showErrorBox("Meeting helpers", message);
    app.quit();
}

function retryable(error: unknown): boolean {
    return isHelperError(error) && onHelperError[error.code] === "retry";
}

// A HelperError's message starts with the program's name.
function failed(program: string, error: unknown): void {
    if (!isHelperError(error)) {
        console.error(`${program}:`, error);
        return;
    }
    switch (onHelperError[error.code]) {
        case "ignore":
            return;
        case "retry":
            console.warn(error.message);
            return;
        case "report":
            console.error(`${error.message} (${error.code}). This is a bug; please report it.`);
            return;
        case "stop":
            stopWith(error.message);
            return;
    }
}

// Accessibility and Screen Recording are this app's permissions: macOS attributes what the
// helpers do to the app that started them.
function checkPermissions(): void {
    if (!systemPreferences.isTrustedAccessibilityClient(false)) {
        console.warn("No Accessibility: callsense judges calls from the window list alone, and roomcode reads no meeting ID.");
    }
    const screen = systemPreferences.getMediaAccessStatus("screen");
    if (screen !== "granted") {
        console.warn(`Screen Recording is ${screen}: callsense sees other apps' window titles only through Accessibility.`);
    }
}

async function readMeetingId(helpers: Helpers, call: CallIdentity, signal: AbortSignal): Promise<void> {
    for (let attempt = 1; attempt <= MEETING_ID_ATTEMPTS; attempt++) {
        if (attempt > 1 && !(await pause(MEETING_ID_PAUSE_MS, signal))) return;
        try {
            const result = await helpers.readMeetingId({ signal });
            if (result.ok) {
                console.log(`Meeting ID of ${describe(call)}: ${result.meetingId}`);
                return;
            }
            console.warn(`No meeting ID for ${describe(call)}: ${result.code}`);
            if (onMeetingIdMissing[result.code] === "tell") {
                const why =
                    result.code === "accessibility_denied"
                        ? "Give this app Accessibility in System Settings › Privacy & Security."
                        : `roomcode answered ${result.code}.`;
                tell("Meeting ID not read", why);
                return;
            }
        } catch (error) {
            failed("roomcode", error);
            if (!retryable(error)) return;
        }
    }
}

async function playNotice(helpers: Helpers, file: string): Promise<void> {
    const notHeard = "Let the others in the call know that it is recorded.";
    for (let attempt = 1; attempt <= NOTICE_ATTEMPTS; attempt++) {
        if (attempt > 1 && !(await pause(NOTICE_PAUSE_MS, quitting.signal))) return;
        try {
            const response = await helpers.playNotice(file, { signal: quitting.signal, timeoutMs: NOTICE_TIMEOUT_MS });
            if (response.ok) {
                console.log(`Consent notice played through ${response.deviceName}`);
                if (!response.restoredDefault) tell("Sound output changed", "Your output device could not be switched back.");
                return;
            }
            const action = onNoticeError[response.errorCode];
            if (action === "retry" && attempt < NOTICE_ATTEMPTS) continue;
            if (action === "report") console.error(`noticeplay: ${response.errorCode}. This is a bug; please report it.`);
            const reason = "errorMessage" in response ? `${response.errorMessage}. ` : "";
            tell("Consent notice not played", `${reason}${notHeard}`);
            return;
        } catch (error) {
            failed("noticeplay", error);
            if (quitting.signal.aborted) return;
            if (retryable(error) && attempt < NOTICE_ATTEMPTS) continue;
            tell("Consent notice not played", notHeard);
            return;
        }
    }
}

// A new call, or the same call under another product or meeting: the meeting ID read for
// the call before belongs to that one.
function follow(helpers: Helpers, call: CallIdentity): void {
    tray?.setTitle(`In a call (${call.sessionFamily})`);
    currentCall.abort();
    currentCall = new AbortController();
    // roomcode reads the Zoom desktop client; for any other product it could only answer
    // zoom_not_running.
    if (call.sessionFamily === "zoom") {
        track(readMeetingId(helpers, call, AbortSignal.any([quitting.signal, currentCall.signal])));
    }
}

async function watch(helpers: Helpers, notice: string): Promise<void> {
    try {
        for await (const event of helpers.watchCalls({ intervalMs: POLL_INTERVAL_MS, signal: quitting.signal })) {
            switch (event.type) {
                case "callStarted":
                    console.log(`Call started: ${describe(event.call)}`);
                    follow(helpers, event.call);
                    track(playNotice(helpers, notice));
                    break;
                case "callChanged":
                    console.log(`Call changed: ${describe(event.previousCall)} became ${describe(event.call)}`);
                    follow(helpers, event.call);
                    break;
                case "callEnded":
                    console.log(`Call ended: ${describe(event.call)}`);
                    tray?.setTitle("No call");
                    currentCall.abort();
                    break;
            }
        }
    } catch (error) {
        // The watch counts a failed run as a report without a call and goes on; it ends
        // only on what every later run would meet again.
        failed("callsense", error);
    }
}

function createTray(): Tray {
    const created = new Tray(nativeImage.createEmpty());
    created.setTitle("No call");
    created.setContextMenu(
        Menu.buildFromTemplate([
            // With true, macOS shows its prompt that leads to System Settings.
            { label: "Ask for Accessibility…", click: () => systemPreferences.isTrustedAccessibilityClient(true) },
            {
                label: "Open Screen Recording Settings…",
                click: () => void shell.openExternal("x-apple.systempreferences:com.apple.preference.security?Privacy_ScreenCapture"),
            },
            { type: "separator" },
            { role: "quit" },
        ]),
    );
    return created;
}

function start(): void {
    app.dock?.hide();
    let helpers: Helpers;
    try {
        helpers = createHelpers({ binDir: helpersDir() });
    } catch (error) {
        // INVALID_OPTIONS: in development, most often the helpers are not built yet.
        const message = error instanceof Error ? error.message : String(error);
        const hint = "Build the helpers with the macos-arm64 preset, or set HELPERS_BIN_DIR.";
        stopWith(app.isPackaged ? message : `${message}\n${hint}`);
        return;
    }
    checkPermissions();
    tray = createTray();
    track(watch(helpers, noticeFile()));
}

// One client for the whole Mac: a second instance could start a notice while the first one
// plays, take the speakers for the user's own output and "restore" the sound to them.
if (!app.requestSingleInstanceLock()) {
    app.quit();
} else {
    app.on("before-quit", (event) => {
        // Aborting ends the watch and sends SIGTERM to any program still running: roomcode
        // closes the popover it opened and noticeplay puts the user's output device back
        // before they exit. The client waits for them, with SIGKILL only after its grace
        // period, and the app waits for the client.
        quitting.abort();
        if (pending.size === 0) return;
        event.preventDefault();
        void Promise.allSettled([...pending]).then(() => app.quit());
    });
    // Aborting twice is harmless; this covers a quit that did not pass through before-quit.
    app.on("will-quit", () => quitting.abort());
    void app.whenReady().then(start);
}
