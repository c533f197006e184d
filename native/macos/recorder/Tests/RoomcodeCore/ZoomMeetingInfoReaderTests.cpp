/*
 * Tests the meeting-ID reader against fake accessibility trees built from the node helpers, with a
 * manual clock standing in for real waits. The tests cover three layers: pure extraction of digits
 * from node texts, the choice of controls that might open the information popover, and the full
 * read. The full read presses a control, waits, reads what appeared, and closes what it opened.
 * Each test builds a tree and attaches a press log to its root so that every press is recorded by
 * node key. It then checks the digits or failure returned, the press order, the recorded sleeps,
 * and whether the popover was left hidden. A recording PopoverWatch checks the order of opening,
 * closing and closed notices, and lets tests ask the reader to stop part-way.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "FakeNodes.hpp"
#include "RoomcodeCore/AutomationErrors.hpp"
#include "RoomcodeCore/ZoomMeetingInfoReader.hpp"
#include "Support/Failures.hpp"

namespace {

using namespace RoomcodeTesting;
using RoomcodeCore::AutomationError;
using RoomcodeCore::AutomationException;
using RoomcodeCore::BoundedAXSearch;
using RoomcodeCore::Roomcode;
using RoomcodeCore::SearchBudget;
using RoomcodeCore::SearchException;
using Testing::failureOf;
using Reader = RoomcodeCore::ZoomMeetingInfoReader;

// The default configuration; the tests below expect it to sleep 0.4 seconds after each opening
// press.
const Reader& liveReader = Reader::live;

// A meeting window with its call controls, an information button that toggles
// a popover, and the popover (hidden until pressed) holding `popoverContent`
// and its close button.
struct Meeting {
    FakeNodePtr window;
    FakeNodePtr infoButton;
    FakeNodePtr popover;
    FakeNodePtr closeButton;
    // Tests that add nodes to the window after construction call attachLog again, so the added
    // nodes report their presses too; nodes added after that call get this log set by hand.
    std::shared_ptr<PressLog> log;

    // The fake's hidden flag is the only state the toggle and close callbacks change, so it tells
    // directly whether the popover is on screen.
    bool popoverOpen() const { return !popover->hidden; }
};

// Window children in pre-order: mute, leave, the information button, the popover, then any `shown`
// nodes. Tests that insert nodes at the front put them before all of these. The default button is
// labelled only by its description.
Meeting meeting(std::vector<FakeNodePtr> popoverContent, std::vector<FakeNodePtr> shown = {},
                NodeAttributes infoButton = {
                    .key = "info", .description = "Meeting information", .pressable = true}) {
    Meeting m;
    m.closeButton = node({.key = "close", .identifier = "meeting-information-close", .pressable = true});
    // Appended last, the close control follows all popover content in pre-order.
    popoverContent.push_back(m.closeButton);
    m.popover = node({.key = "popover"}, popoverContent);
    // Starts hidden, so the reader can only see the popover's content after pressing a control
    // that unhides it.
    m.popover->hidden = true;
    m.infoButton = node(std::move(infoButton));
    std::vector<FakeNodePtr> content = {
        node({.key = "mute", .title = "Mute", .pressable = true}),
        node({.key = "leave", .title = "Leave", .pressable = true}),
        m.infoButton,
        m.popover,
    };
    // Nodes in `shown` are visible from the start and need no press to be read.
    content.insert(content.end(), shown.begin(), shown.end());
    m.window = node({.key = "meeting", .title = "Zoom Meeting", .position = Point{100, 50}}, content);
    // Attached after every node is in place, so every node built here logs its presses.
    m.log = attachLog(m.window);
    // A second press of the button closes the popover again, which is how a read with no close
    // control shuts it. The callback holds a raw pointer, so the popover's lifetime stays with the
    // window tree and the Meeting.
    m.infoButton->onPress = [popover = m.popover.get()] { popover->hidden = !popover->hidden; };
    // Unlike the toggle, the close control only ever hides, so pressing it never reopens the
    // popover.
    m.closeButton->onPress = [popover = m.popover.get()] { popover->hidden = true; };
    return m;
}

// The label and the number are separate siblings, so the reader must link them; with the spaces
// dropped, the digits read as "1234567890".
std::vector<FakeNodePtr> popoverWithId() {
    return {node({.key = "label", .title = "Meeting ID"}), node({.key = "number", .value = "123 456 7890"})};
}

// The expected ID wins even over a different ID the window shows. A childrenReads of 0 shows that
// the tree was never walked.
TEST(ReadMeetingId, AnExpectedIdIsReturnedWithoutLookingAtTheWindow) {
    ManualClock clock;
    Meeting m = meeting(popoverWithId(), {node({.key = "shown", .value = "Meeting ID: 987 654 3210"})});
    const Roomcode id =
        liveReader.readMeetingId({.from = m.window, .expected = Roomcode{"555555555"}, .clock = clock});
    EXPECT_EQ(id.digits, "555555555");
    EXPECT_EQ(m.window->childrenReads, 0);
    EXPECT_TRUE(m.log->presses.empty());
}

// The digits come from the path of a link in a visible title, so no control is pressed and the
// clock never sleeps.
TEST(ReadMeetingId, AnIdTheWindowShowsIsReadWithoutPressing) {
    ManualClock clock;
    Meeting m = meeting(popoverWithId(), {node({.key = "shown", .title = "https://zoom.us/j/98765432101"})});
    EXPECT_EQ(liveReader.readMeetingId({.from = m.window, .clock = clock}).digits, "98765432101");
    EXPECT_TRUE(m.log->presses.empty());
    EXPECT_TRUE(clock.sleeps.empty());
}

// Each case lists sibling nodes in order, and a label finds its number only within the next three
// siblings. In "third node", n is the third node after the label and is found. In "fourth node", n
// is the fourth and is not. Numbers inside a participant, host or passcode text are skipped. A
// label with nothing after it finds nothing. A label that fails does not stop a later label from
// succeeding.
TEST(ExtractMeetingId, LabelAndNumberAsSeparateNodes) {
    struct Case {
        const char* name;
        std::vector<NodeAttributes> nodes;
        std::optional<std::string> digits;
    };
    const std::vector<Case> cases = {
        {"next node",
         {{.key = "l", .title = "Meeting ID"}, {.key = "n", .value = "123 456 7890"}},
         "1234567890"},
        {"participant ID between",
         {{.key = "l", .title = "Meeting ID:"},
          {.key = "p", .title = "Participant ID", .value = "12345678"},
          {.key = "n", .value = "123-456-789"}},
         "123456789"},
        {"host and passcode between",
         {{.key = "l", .description = "meeting id"},
          {.key = "h", .title = "Host", .value = "Ann Example 2024 123"},
          {.key = "n", .value = "98765432101"}},
         "98765432101"},
        {"third node is the last looked at",
         {{.key = "l", .title = "Meeting ID"},
          {.key = "a", .title = "Topic"},
          {.key = "b", .title = "Weekly"},
          {.key = "n", .value = "1234567890"}},
         "1234567890"},
        {"fourth node is too far",
         {{.key = "l", .title = "Meeting ID"},
          {.key = "a", .title = "Topic"},
          {.key = "b", .title = "Weekly"},
          {.key = "c", .title = "sync"},
          {.key = "n", .value = "1234567890"}},
         std::nullopt},
        {"a passcode number is passed over",
         {{.key = "l", .title = "Meeting ID"}, {.key = "p", .title = "Passcode 123456789"}},
         std::nullopt},
        {"label at the end of the list",
         {{.key = "n", .value = "1234567890"}, {.key = "l", .title = "Meeting ID"}},
         std::nullopt},
        {"a label that finds nothing does not stop the pass",
         {{.key = "l1", .title = "Meeting ID"},
          {.key = "x", .title = "none"},
          {.key = "y", .title = "none"},
          {.key = "z", .title = "none"},
          {.key = "l2", .title = "Meeting ID"},
          {.key = "n", .value = "123456789"}},
         "123456789"},
    };
    // SCOPED_TRACE names the failing case in any assertion message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FakeNodePtr> nodes;
        for (const NodeAttributes& attributes : c.nodes)
            nodes.push_back(node(attributes));
        ManualClock clock;
        // Every case puts its nodes as flat children of one root, so only sibling order matters.
        const std::optional<Roomcode> id = Reader::extractMeetingId({node({.key = "root"}, nodes)}, clock);
        // ASSERT rather than EXPECT, so the dereference below runs only when both sides agree an
        // ID exists.
        ASSERT_EQ(id.has_value(), c.digits.has_value());
        if (id) {
            EXPECT_EQ(id->digits, *c.digits);
        }
    }
}

// The label pair comes first in pre-order, yet the link in a later help text is returned. So a
// direct reading anywhere in the tree beats a label match.
TEST(ExtractMeetingId, DirectReadingWinsOverALabelEarlierInTheTree) {
    ManualClock clock;
    const FakeNodePtr root = node({.key = "root"}, {node({.key = "l", .title = "Meeting ID"}),
                                                    node({.key = "n", .value = "111 111 1111"}),
                                                    node({.key = "link", .help = "zoom.us/j/222222222"})});
    EXPECT_EQ(Reader::extractMeetingId({root}, clock)->digits, "222222222");
}

// The first root that yields an ID wins, even when a later root also holds one; a label and number
// inside a single value count as a direct reading. With only an empty root, the result is nullopt.
TEST(ExtractMeetingId, RootsAreReadInOrder) {
    ManualClock clock;
    const FakeNodePtr empty = node({.key = "empty"});
    const FakeNodePtr second = node({.key = "second", .value = "Meeting ID 123456789"});
    const FakeNodePtr third = node({.key = "third", .value = "Meeting ID 987654321"});
    EXPECT_EQ(Reader::extractMeetingId({empty, second, third}, clock)->digits, "123456789");
    EXPECT_FALSE(Reader::extractMeetingId({empty}, clock));
}

// Five texts are present, and they come back as value, identifier, description, help, role
// description. The empty title is dropped. Role and subrole are never included. A help of one
// space is kept, so only zero-length texts are skipped.
TEST(AttributeTexts, SixAttributesInOrderWithoutAbsentOrEmptyOnes) {
    const FakeNodePtr n = node({.key = "k",
                                .role = "AXButton",
                                .identifier = "id",
                                .title = "",
                                .description = "desc",
                                .help = " ",
                                .subrole = "AXSub",
                                .roleDescription = "button",
                                .value = "v"});
    EXPECT_EQ(Reader::attributeTexts(*n), (std::vector<std::string>{"v", "id", "desc", " ", "button"}));
}

// The outcomes in these cases: the identifier alone decides, whatever the title. A title is
// matched after trimming and case folding ("  I \n", "Info", the information symbol). A
// description of exactly "info" matches but " info" does not. Help text matches on "meeting info"
// inside a sentence. "meeting" and "information" spread over title and description match together,
// while "Information" alone does not.
TEST(InfoButtonLabels, WhichControlsLookLikeTheInformationButton) {
    const std::vector<std::pair<NodeAttributes, bool>> cases = {
        {{.key = "a", .identifier = "meeting-information", .title = "Anything"}, true},
        {{.key = "a", .title = "  I \n"}, true},
        {{.key = "a", .title = "Info"}, true},
        {{.key = "a", .title = "\u2139"}, true},
        {{.key = "a", .title = "Meeting Information"}, true},
        {{.key = "a", .description = "info"}, true},
        {{.key = "a", .description = " info"}, false},
        {{.key = "a", .help = "Show meeting info"}, true},
        {{.key = "a", .roleDescription = "info"}, true},
        {{.key = "a", .roleDescription = "meeting info"}, false},
        {{.key = "a", .title = "meeting", .description = "information"}, true},
        {{.key = "a", .title = "Information"}, false},
        {{.key = "a", .title = "Mute"}, false},
        {{.key = "a"}, false},
    };
    for (const auto& [attributes, expected] : cases) {
        // The trace shows title, description and role description separated by bars, so a failing
        // row can be found.
        SCOPED_TRACE(testing::Message()
                     << attributes.title.value_or("") << "|" << attributes.description.value_or("") << "|"
                     << attributes.roleDescription.value_or(""));
        EXPECT_EQ(Reader::labelsLookLikeMeetingInfo(*node(attributes)), expected);
    }
}

// The search budget allows 1000 nodes, depth 18 and 3 seconds, measured from the manual clock's
// current time.
TEST(InfoPressCandidates, LabelledControlsFirstAndNeverWindowButtons) {
    ManualClock clock;
    const BoundedAXSearch search(
        SearchBudget::startingNow({.maxNodes = 1000, .maxDepth = 18, .seconds = 3}, clock), clock);
    // Expected: only "info". The window close button is excluded despite its "Info" title, because
    // of its close subrole. The unpressable "i" is excluded. The unlabelled corner control is not
    // offered while a labelled one exists.
    const FakeNodePtr labelled =
        node({.key = "w", .position = Point{0, 0}},
             {node({.key = "close-window", .title = "Info", .subrole = "AXCloseButton", .pressable = true}),
              node({.key = "corner", .position = Point{102, 22}, .pressable = true}),
              node({.key = "info", .title = "i", .pressable = true}),
              node({.key = "unpressable-info", .title = "i"})});
    EXPECT_EQ(keys(Reader::infoPressCandidates(labelled, search)), (std::vector<std::string>{"info"}));

    // No control is labelled, so the pressable control just left of the title, at x 260 against
    // the title's 300, is offered, and the corner control is not.
    const FakeNodePtr besideTitle =
        node({.key = "w", .position = Point{0, 0}},
             {node({.key = "title", .title = "Zoom Meeting", .position = Point{300, 10}}),
              node({.key = "beside", .position = Point{260, 10}, .pressable = true}),
              node({.key = "corner", .position = Point{102, 22}, .pressable = true})});
    EXPECT_EQ(keys(Reader::infoPressCandidates(besideTitle, search)), (std::vector<std::string>{"beside"}));

    // With neither labels nor a title, the positional controls come back as corner at (102, 22),
    // then far at (150, 40); outside, at x 400, is left out.
    const FakeNodePtr cornerOnly =
        node({.key = "w", .position = Point{0, 0}},
             {node({.key = "far", .position = Point{150, 40}, .pressable = true}),
              node({.key = "corner", .position = Point{102, 22}, .pressable = true}),
              node({.key = "outside", .position = Point{400, 22}, .pressable = true})});
    EXPECT_EQ(keys(Reader::infoPressCandidates(cornerOnly, search)),
              (std::vector<std::string>{"corner", "far"}));
}

// Full path: the button is pressed, one 0.4-second wait follows, the popover is read, and its
// close control is pressed. The close adds no further sleep in this run.
TEST(ReadMeetingId, OpensTheInformationPopoverReadsItAndClosesIt) {
    ManualClock clock;
    Meeting m = meeting(popoverWithId());
    EXPECT_EQ(liveReader.readMeetingId({.from = m.window, .clock = clock}).digits, "1234567890");
    EXPECT_EQ(m.log->presses, (std::vector<std::string>{"info", "close"}));
    EXPECT_FALSE(m.popoverOpen());
    EXPECT_EQ(clock.sleeps, (std::vector<double>{0.4}));
}

// Both unlabelled controls sit beside the title, and "wrong" at x 280 is tried before "info" at x
// 250. Sleeps: 0.4 after opening the wrong popover, 0.2 after closing it, then 0.4 after opening
// the right one.
TEST(ReadMeetingId, APopoverWithoutTheIdIsClosedBeforeTheNextCandidate) {
    ManualClock clock;
    // Two unlabelled controls beside the title; only the second opens the popover.
    Meeting m = meeting(popoverWithId(),
                        {node({.key = "title", .title = "Zoom Meeting", .position = Point{300, 10}}),
                         node({.key = "wrong", .position = Point{280, 10}, .pressable = true})},
                        {.key = "info", .position = Point{250, 10}, .pressable = true});
    // Reattached so that the title and "wrong" nodes, added through `shown`, log their presses.
    m.log = attachLog(m.window);
    // "wrong" is the window's last child, because `shown` nodes are appended after the popover.
    const auto wrong = std::static_pointer_cast<FakeNode>(m.window->kids.back());
    const FakeNodePtr wrongPopover =
        node({.key = "wrong-popover", .title = "Reactions"},
             {node({.key = "wrong-close", .title = "Close", .pressable = true})});
    wrongPopover->hidden = true;
    // This popover is added after attachLog, so it and its close control need the log set by hand.
    wrongPopover->log = m.log;
    std::static_pointer_cast<FakeNode>(wrongPopover->kids[0])->log = m.log;
    std::static_pointer_cast<FakeNode>(wrongPopover->kids[0])->onPress = [p = wrongPopover.get()] {
        p->hidden = true;
    };
    // Nesting the wrong popover under its button puts it inside the window tree, where the reader
    // searches for a close control.
    wrong->kids.push_back(wrongPopover);
    wrong->onPress = [p = wrongPopover.get()] { p->hidden = !p->hidden; };

    EXPECT_EQ(liveReader.readMeetingId({.from = m.window, .clock = clock}).digits, "1234567890");
    EXPECT_EQ(m.log->presses, (std::vector<std::string>{"wrong", "wrong-close", "info", "close"}));
    EXPECT_TRUE(wrongPopover->hidden);
    EXPECT_FALSE(m.popoverOpen());
    EXPECT_EQ(clock.sleeps, (std::vector<double>{0.4, 0.2, 0.4}));
}

// The popover holds a label but no number, so the read fails. With the close control hidden, the
// opening button is pressed a second time to shut the popover.
TEST(ReadMeetingId, WithoutACloseControlTheOpeningButtonIsPressedAgain) {
    ManualClock clock;
    Meeting m = meeting({node({.key = "label", .title = "Meeting ID"})});
    m.closeButton->hidden = true;
    EXPECT_EQ(failureOf<&AutomationException::error>(
                  [&] { liveReader.readMeetingId({.from = m.window, .clock = clock}); }),
              AutomationError::meetingIdUnavailable);
    EXPECT_EQ(m.log->presses, (std::vector<std::string>{"info", "info"}));
    EXPECT_FALSE(m.popoverOpen());
}

// A close that reports a failure may have closed all the same (a client that
// answers after the time-out): the toggle is pressed only when, after the wait
// that follows a close, the popover's close control is still on screen.
TEST(ReadMeetingId, ACloseThatReportsAFailureIsLookedAfterBeforeTheToggleIsPressed) {
    struct Case {
        const char* what;
        bool closesAllTheSame;
        std::vector<std::string> presses;
    };
    // The ID is read before the close, so both cases return it. The close then fails, and after a
    // 0.2-second wait the reader checks whether the close control is still visible. The fake logs
    // the failed close only when it acted, which is why the first case shows the toggle and no
    // "close".
    const Case cases[] = {
        {"the close did nothing: the toggle closes the popover", false, {"info", "info"}},
        {"the close acted: pressing the toggle would open it again", true, {"info", "close"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ManualClock clock;
        Meeting m = meeting(popoverWithId());
        m.closeButton->pressFails = RoomcodeCore::SearchFailure::cannotComplete;
        m.closeButton->actsDespiteFailure = c.closesAllTheSame;
        EXPECT_EQ(liveReader.readMeetingId({.from = m.window, .clock = clock}).digits, "1234567890");
        EXPECT_EQ(m.log->presses, c.presses);
        EXPECT_FALSE(m.popoverOpen());
        EXPECT_EQ(clock.sleeps, (std::vector<double>{0.4, 0.2}));
    }
}

// A press that reached the client and reported a failure may still have opened
// the popover: what the client shows after the wait decides.
TEST(ReadMeetingId, APressThatReportsAFailureIsJudgedByWhatTheClientShows) {
    struct Case {
        const char* what;
        std::vector<FakeNodePtr> popoverContent;
        bool opensAllTheSame;
        // A chat panel with a close control of its own, on screen from the start.
        bool chatOpen;
        std::optional<std::string> id;  // else the read fails with the press's failure
        std::vector<std::string> presses;
    };
    // Cases 1 and 2 open the popover despite the failure, and are read or closed. Cases 3 and 4
    // open nothing and end with the press's own failure. The chat panel's "Close" was on screen
    // before the press, so in cases 2 and 4 it is never taken for the popover's close control.
    const Case cases[] = {
        {"it opened the popover with the ID: read and closed",
         popoverWithId(),
         true,
         false,
         "1234567890",
         {"info", "close"}},
        {"it opened a popover without the ID: its new close control tells, it is closed",
         {node({.key = "nothing"})},
         true,
         true,
         std::nullopt,
         {"info", "close"}},
        {"it did nothing: the read fails and nothing else is pressed",
         popoverWithId(),
         false,
         false,
         std::nullopt,
         {}},
        {"it did nothing: a close control that was on screen before tells nothing",
         popoverWithId(),
         false,
         true,
         std::nullopt,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ManualClock clock;
        Meeting m = meeting(c.popoverContent);
        if (c.chatOpen) {
            // Inserted first, so the chat's close control comes before the popover's in pre-order.
            m.window->kids.insert(
                m.window->kids.begin(),
                node({.key = "chat"}, {node({.key = "chat-close", .title = "Close", .pressable = true})}));
            m.log = attachLog(m.window);
        }
        m.infoButton->pressFails = RoomcodeCore::SearchFailure::cannotComplete;
        m.infoButton->actsDespiteFailure = c.opensAllTheSame;
        // One attempt only, so this single failed press alone decides the outcome; the wait
        // matches the live reader's 0.4 seconds.
        const Reader once{.afterOpenWaitNanoseconds = 400'000'000, .maxTopLeftPressAttempts = 1};
        // Three outcomes: digits when the ID was read, meetingIdUnavailable when something opened
        // without an ID, and the press's own SearchException when nothing opened.
        if (c.id) {
            EXPECT_EQ(once.readMeetingId({.from = m.window, .clock = clock}).digits, *c.id);
        } else if (c.opensAllTheSame) {
            EXPECT_EQ(failureOf<&AutomationException::error>(
                          [&] { once.readMeetingId({.from = m.window, .clock = clock}); }),
                      AutomationError::meetingIdUnavailable);
        } else {
            EXPECT_EQ(failureOf<&SearchException::failure>(
                          [&] { once.readMeetingId({.from = m.window, .clock = clock}); }),
                      RoomcodeCore::SearchFailure::cannotComplete);
        }
        EXPECT_EQ(m.log->presses, c.presses);
        EXPECT_FALSE(m.popoverOpen());
        // The 0.4-second wait also follows a press that reported a failure; the screen after it
        // decides what happened.
        EXPECT_EQ(clock.sleeps.front(), 0.4);
    }
}

// The popover here is empty and has no visible close control, while the ID appears in a separate
// window. That window shows up among the refreshed roots only while the toggle has the popover
// open. The popover is read there, then shut by pressing the toggle again.
TEST(ReadMeetingId, APopoverInAWindowOfItsOwnOpenedByAFailedPressIsReadAndToggledShut) {
    ManualClock clock;
    Meeting m = meeting({});
    m.closeButton->hidden = true;
    const FakeNodePtr infoWindow = node({.key = "info-window"}, popoverWithId());
    // Called by the reader for fresh roots. It adds the information window only while the toggled
    // popover is unhidden, which models a popover shown in a window of its own.
    const auto refresh = [&] {
        std::vector<AXNodePtr> roots{m.window};
        if (m.popoverOpen()) roots.push_back(infoWindow);
        return roots;
    };
    m.infoButton->pressFails = RoomcodeCore::SearchFailure::cannotComplete;
    m.infoButton->actsDespiteFailure = true;
    EXPECT_EQ(liveReader.readMeetingId({.from = m.window, .refreshRoots = refresh, .clock = clock}).digits,
              "1234567890");
    EXPECT_EQ(m.log->presses, (std::vector<std::string>{"info", "info"}));
    EXPECT_FALSE(m.popoverOpen());
}

TEST(ReadMeetingId, APressRefusedBeforeItIsSentEndsTheReadAtOnce) {
    ManualClock clock;
    Meeting m = meeting(popoverWithId());
    // Offered when the candidates are collected and checked, gone when pressed.
    m.infoButton->offersPressForQueries = 2;
    EXPECT_EQ(failureOf<&SearchException::failure>(
                  [&] { liveReader.readMeetingId({.from = m.window, .clock = clock}); }),
              RoomcodeCore::SearchFailure::notImplemented);
    EXPECT_TRUE(m.log->presses.empty());
    EXPECT_TRUE(clock.sleeps.empty());
}

// Both close controls precede the popover in pre-order; only the popover's own "close", which
// appeared after the press, is pressed.
TEST(ReadMeetingId, CloseControlsAlreadyOnScreenBeforeThePressAreNeverPressed) {
    ManualClock clock;
    // The chat panel the user has open, and a window close button titled
    // "Close", both come before the popover in pre-order.
    Meeting m = meeting(popoverWithId());
    const FakeNodePtr chat =
        node({.key = "chat"}, {node({.key = "chat-close", .title = "Close", .pressable = true})});
    // Titled in lower case. A "close" title in any case counts as a close control in
    // closeInfoPopover, so it is left alone here only because it was already on screen before the
    // press.
    const FakeNodePtr windowClose = node({.key = "window-close", .title = "close", .pressable = true});
    m.window->kids.insert(m.window->kids.begin(), {windowClose, chat});
    m.log = attachLog(m.window);
    EXPECT_EQ(liveReader.readMeetingId({.from = m.window, .clock = clock}).digits, "1234567890");
    EXPECT_EQ(m.log->presses, (std::vector<std::string>{"info", "close"}));

    // With no close control of its own, the popover is shut by its button.
    m.popover->hidden = true;
    m.closeButton->hidden = true;
    m.log->presses.clear();
    EXPECT_EQ(liveReader.readMeetingId({.from = m.window, .clock = clock}).digits, "1234567890");
    EXPECT_EQ(m.log->presses, (std::vector<std::string>{"info", "info"}));
    EXPECT_FALSE(m.popoverOpen());
}

// The first answer is yes, so the read fails with screenSharingActive after asking once and
// pressing nothing.
TEST(ReadMeetingId, NothingIsPressedWhileTheScreenIsShared) {
    ManualClock clock;
    Meeting m = meeting(popoverWithId());
    int asked = 0;
    EXPECT_EQ(
        failureOf<&AutomationException::error>([&] {
            liveReader.readMeetingId(
                {.from = m.window, .isScreenSharingActive = [&] { return ++asked > 0; }, .clock = clock});
        }),
        AutomationError::screenSharingActive);
    EXPECT_TRUE(m.log->presses.empty());
    EXPECT_EQ(asked, 1);
}

// The popover shows no ID, and "second-info" is a further candidate. The third answer stops the
// read after info and close, before second-info is pressed.
TEST(ReadMeetingId, SharingThatStartsBetweenAttemptsStopsBeforeTheNextPress) {
    ManualClock clock;
    Meeting m = meeting({node({.key = "nothing"})},
                        {node({.key = "second-info", .title = "Meeting info", .pressable = true})});
    m.log = attachLog(m.window);
    int asked = 0;
    // Asked after the first pass and before each press: the third answer is yes.
    EXPECT_EQ(
        failureOf<&AutomationException::error>([&] {
            liveReader.readMeetingId(
                {.from = m.window, .isScreenSharingActive = [&] { return ++asked == 3; }, .clock = clock});
        }),
        AutomationError::screenSharingActive);
    EXPECT_EQ(m.log->presses, (std::vector<std::string>{"info", "close"}));
    EXPECT_FALSE(m.popoverOpen());
}

// Zero or negative attempt limits give meetingIdUnavailable with no press. A tree with no
// candidate does the same.
TEST(ReadMeetingId, ZeroAttemptsOrNoCandidatesPressNothing) {
    ManualClock clock;
    Meeting m = meeting(popoverWithId());
    const Reader never{.afterOpenWaitNanoseconds = 400'000'000, .maxTopLeftPressAttempts = 0};
    EXPECT_EQ(failureOf<&AutomationException::error>(
                  [&] { never.readMeetingId({.from = m.window, .clock = clock}); }),
              AutomationError::meetingIdUnavailable);
    const Reader negative{.afterOpenWaitNanoseconds = 0, .maxTopLeftPressAttempts = -3};
    EXPECT_EQ(failureOf<&AutomationException::error>(
                  [&] { negative.readMeetingId({.from = m.window, .clock = clock}); }),
              AutomationError::meetingIdUnavailable);
    EXPECT_TRUE(m.log->presses.empty());

    const FakeNodePtr bare = node({.key = "bare"}, {node({.key = "text", .title = "Hello"})});
    EXPECT_EQ(failureOf<&AutomationException::error>(
                  [&] { liveReader.readMeetingId({.from = bare, .clock = clock}); }),
              AutomationError::meetingIdUnavailable);
}

// Six buttons labelled Info. info0 is collected but refuses the press afterwards, and still uses
// one of the three attempts, so only info1 and info2 are pressed. Each is pressed twice because
// nothing closes the popover but the toggle. With a wait of zero, no sleep is recorded.
TEST(ReadMeetingId, AttemptsAreCappedAndCountCandidatesThatCannotBePressedAnyMore) {
    ManualClock clock;
    std::vector<FakeNodePtr> buttons;
    for (int i = 0; i < 6; ++i) {
        buttons.push_back(node({.key = "info" + std::to_string(i), .title = "Info", .pressable = true}));
    }
    const FakeNodePtr window = node({.key = "w"}, buttons);
    const auto log = attachLog(window);
    // The first candidate stops offering the press once it has been collected.
    buttons[0]->offersPressForQueries = 1;
    const Reader reader{.afterOpenWaitNanoseconds = 0, .maxTopLeftPressAttempts = 3};
    EXPECT_EQ(failureOf<&AutomationException::error>(
                  [&] { reader.readMeetingId({.from = window, .clock = clock}); }),
              AutomationError::meetingIdUnavailable);
    // Each attempt presses its candidate and then, with no close control,
    // presses it again to close what it opened.
    EXPECT_EQ(log->presses, (std::vector<std::string>{"info1", "info1", "info2", "info2"}));
    EXPECT_TRUE(clock.sleeps.empty());
}

// The press is refused without acting, so its SearchException propagates, nothing is logged, and
// the popover stays hidden.
TEST(ReadMeetingId, ARefusedPressEndsTheReadWithItsFailure) {
    ManualClock clock;
    Meeting m = meeting(popoverWithId());
    m.infoButton->pressFails = RoomcodeCore::SearchFailure::cannotComplete;
    EXPECT_EQ(failureOf<&SearchException::failure>(
                  [&] { liveReader.readMeetingId({.from = m.window, .clock = clock}); }),
              RoomcodeCore::SearchFailure::cannotComplete);
    EXPECT_TRUE(m.log->presses.empty());
    EXPECT_FALSE(m.popoverOpen());
}

// The 4-second wait after the first press alone runs past the read's deadline. The popover holds
// no ID, so the read fails.
TEST(ReadMeetingId, NoPressOnceTheDeadlineHasPassed) {
    ManualClock clock;
    Meeting m = meeting({node({.key = "nothing"})},
                        {node({.key = "second-info", .title = "Meeting info", .pressable = true})});
    m.log = attachLog(m.window);
    const Reader slow{.afterOpenWaitNanoseconds = 4'000'000'000, .maxTopLeftPressAttempts = 4};
    EXPECT_EQ(failureOf<&AutomationException::error>(
                  [&] { slow.readMeetingId({.from = m.window, .clock = clock}); }),
              AutomationError::meetingIdUnavailable);
    // The first popover is still closed (by its toggle: the close control can no
    // longer be searched), and the second candidate is never pressed.
    EXPECT_EQ(m.log->presses, (std::vector<std::string>{"info", "info"}));
    EXPECT_FALSE(m.popoverOpen());
}

// The popover itself is empty apart from its close control; the ID is found in the information
// window that the second refresh adds. Refresh runs twice, and the popover is then closed by its
// close control.
TEST(ReadMeetingId, APopoverInAWindowOfItsOwnIsReadThroughTheRefreshedRoots) {
    ManualClock clock;
    Meeting m = meeting({});
    const FakeNodePtr infoWindow = node({.key = "info-window"}, popoverWithId());
    int refreshed = 0;
    // Counts its calls and adds the information window only while the popover is unhidden.
    const auto refresh = [&] {
        ++refreshed;
        std::vector<AXNodePtr> roots{m.window};
        if (m.popoverOpen()) roots.push_back(infoWindow);
        return roots;
    };
    EXPECT_EQ(liveReader.readMeetingId({.from = m.window, .refreshRoots = refresh, .clock = clock}).digits,
              "1234567890");
    EXPECT_EQ(refreshed, 2);
    EXPECT_EQ(m.log->presses, (std::vector<std::string>{"info", "close"}));
}

// Zero attempts, so only direct readings count. searchRoots are searched when there is no refresh.
// A refresh that returns nothing falls back to the meeting window. With neither, the meeting
// window is searched.
TEST(ReadMeetingId, RootsComeFromTheRefreshWhenGivenAndFallBackToTheMeetingWindow) {
    ManualClock clock;
    const FakeNodePtr window = node({.key = "w", .value = "Meeting ID 111111111"});
    const FakeNodePtr other = node({.key = "other", .value = "Meeting ID 222222222"});
    const Reader reader{.afterOpenWaitNanoseconds = 0, .maxTopLeftPressAttempts = 0};
    EXPECT_EQ(reader.readMeetingId({.from = window, .searchRoots = {other}, .clock = clock}).digits,
              "222222222");
    EXPECT_EQ(reader
                  .readMeetingId({.from = window,
                                  .searchRoots = {other},
                                  .refreshRoots = [] { return std::vector<AXNodePtr>{}; },
                                  .clock = clock})
                  .digits,
              "111111111");
    EXPECT_EQ(reader.readMeetingId({.from = window, .clock = clock}).digits, "111111111");
}

TEST(ReadMeetingId, AFailureWhileReadingTheOpenPopoverStillClosesIt) {
    ManualClock clock;
    Meeting m = meeting(popoverWithId());
    int refreshed = 0;
    // The first refresh succeeds and the second, made while the popover is open, throws.
    const auto refresh = [&]() -> std::vector<AXNodePtr> {
        if (++refreshed == 2) throw std::runtime_error("window list unavailable");
        return {m.window};
    };
    // The runtime_error reaches the caller, but the press log shows the popover's close control
    // was pressed first.
    EXPECT_THROW(liveReader.readMeetingId({.from = m.window, .refreshRoots = refresh, .clock = clock}),
                 std::runtime_error);
    EXPECT_EQ(m.log->presses, (std::vector<std::string>{"info", "close"}));
    EXPECT_FALSE(m.popoverOpen());
}

// What a program watching the popovers hears from the reader; asks it to stop
// when the test says so.
struct RecordingWatch final : RoomcodeCore::PopoverWatch {
    std::vector<std::string> events{};
    bool stop = false;
    // The stop comes with the press, before its outcome is known.
    bool stopAtOpening = false;
    // With stopAtOpening set, the stop arrives before the reader knows whether the press opened
    // anything.
    void opening() override {
        events.push_back("opening");
        if (stopAtOpening) stop = true;
    }
    bool stopRequested() const override { return stop; }
    bool requestsHeld() const override { return false; }
    void closing() override { events.push_back("closing"); }
    void closed() override { events.push_back("closed"); }
};

// The inserted "reactions" control is labelled and comes first, but pressing it opens nothing. It
// is pressed again to close, and only then is the real button tried. Each press yields opening,
// closing, closed.
TEST(ReadMeetingIdWatched, EveryPressIsToldAndEachOpenedPopoverIsClosedBeforeTheNext) {
    ManualClock clock;
    RecordingWatch watch;
    // The first labelled control opens a popover without the ID.
    Meeting m = meeting(popoverWithId());
    const FakeNodePtr reactions =
        node({.key = "reactions", .description = "Meeting info", .pressable = true});
    m.window->kids.insert(m.window->kids.begin(), reactions);
    m.log = attachLog(m.window);
    EXPECT_EQ(liveReader.readMeetingId({.from = m.window, .clock = clock, .popovers = &watch}).digits,
              "1234567890");
    EXPECT_EQ(m.log->presses, (std::vector<std::string>{"reactions", "reactions", "info", "close"}));
    EXPECT_EQ(watch.events,
              (std::vector<std::string>{"opening", "closing", "closed", "opening", "closing", "closed"}));

    // A press the client refused opened nothing.
    RecordingWatch refused;
    Meeting r = meeting(popoverWithId());
    r.infoButton->pressFails = RoomcodeCore::SearchFailure::cannotComplete;
    EXPECT_THROW(liveReader.readMeetingId({.from = r.window, .clock = clock, .popovers = &refused}),
                 SearchException);
    EXPECT_EQ(refused.events, (std::vector<std::string>{"opening", "closed"}));
}

// Asked to stop while its popover is open, the reader reads no further, closes
// the popover with its own rule and presses nothing else, wherever the stop
// finds it.
TEST(ReadMeetingIdWatched, AStopClosesWhatIsOpenAndPressesNothingElse) {
    // Each arrange sets stop from inside a callback. Case 2 also moves the clock 10 seconds on,
    // past the read's budget. Case 4 stops by throwing ReadingStopped the first time the popover's
    // children are read.
    struct Case {
        const char* what;
        // Arranged on the meeting; the watch is told to stop from within.
        std::function<void(Meeting&, RecordingWatch&, ManualClock&)> arrange;
        std::vector<std::string> presses;
    };
    const Case cases[] = {
        {"during the wait after the press",
         [](Meeting& m, RecordingWatch& watch, ManualClock&) {
             m.infoButton->onPress = [&m, &watch] {
                 m.popover->hidden = !m.popover->hidden;
                 watch.stop = true;
             };
         },
         {"info", "close"}},
        {"once the read's three seconds are over: the close control is still looked for",
         [](Meeting& m, RecordingWatch& watch, ManualClock& clock) {
             m.infoButton->onPress = [&m, &watch, &clock] {
                 m.popover->hidden = !m.popover->hidden;
                 clock.time += 10;
                 watch.stop = true;
             };
         },
         {"info", "close"}},
        {"without a close control: the opening control again",
         [](Meeting& m, RecordingWatch& watch, ManualClock&) {
             m.closeButton->hidden = true;
             m.infoButton->onPress = [&m, &watch] {
                 m.popover->hidden = !m.popover->hidden;
                 watch.stop = true;
             };
         },
         {"info", "info"}},
        {"while the popover is read, by a request that was held back",
         [](Meeting& m, RecordingWatch& watch, ManualClock&) {
             // Put first among the popover's children, so the stop fires as soon as the popover is
             // read.
             const FakeNodePtr held = node({.key = "held"});
             held->log = m.log;
             m.popover->kids.insert(m.popover->kids.begin(), held);
             // Throws only once; later child reads, such as the search for the close control,
             // pass, because stop is already set.
             held->onChildren = [&watch] {
                 if (watch.stop) return;
                 watch.stop = true;
                 throw RoomcodeCore::ReadingStopped();
             };
         },
         {"info", "close"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ManualClock clock;
        RecordingWatch watch;
        // A second candidate that a read going on would press next.
        Meeting m = meeting({node({.key = "label", .title = "Meeting ID"})});
        const FakeNodePtr other = node({.key = "other", .title = "Meeting info", .pressable = true});
        m.window->kids.push_back(other);
        m.log = attachLog(m.window);
        c.arrange(m, watch, clock);

        EXPECT_THROW(liveReader.readMeetingId({.from = m.window, .clock = clock, .popovers = &watch}),
                     RoomcodeCore::ReadingStopped);
        EXPECT_EQ(m.log->presses, c.presses);
        EXPECT_FALSE(m.popoverOpen());
        EXPECT_EQ(watch.events, (std::vector<std::string>{"opening", "closing", "closed"}));
    }
}

// A stop that comes before the screen has told whether a press that reported a
// failure opened anything: only a close control that showed up since the press
// is pressed, never the control that opened it, which could open what had not
// opened.
TEST(ReadMeetingIdWatched, AStopBeforeAFailedPressIsJudgedNeverPressesTheOpenerAgain) {
    struct Case {
        const char* what;
        bool opensAllTheSame;
        bool withCloseControl;
        std::vector<std::string> presses;
        bool leftOpen;
    };
    // The stop comes at opening, after a press that reported a failure. A close control that
    // showed up is pressed, and the opener is never pressed again. So a popover that opened with
    // no close control is left open, and a press that did nothing leads to no press.
    const Case cases[] = {
        {"it opened the popover: its close control closes it", true, true, {"info", "close"}, false},
        {"it opened a popover without a close control: nothing is pressed", true, false, {"info"}, true},
        {"it did nothing: nothing is pressed", false, true, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ManualClock clock;
        RecordingWatch watch;
        watch.stopAtOpening = true;
        Meeting m = meeting(popoverWithId());
        m.closeButton->hidden = !c.withCloseControl;
        m.infoButton->pressFails = RoomcodeCore::SearchFailure::cannotComplete;
        m.infoButton->actsDespiteFailure = c.opensAllTheSame;
        EXPECT_THROW(liveReader.readMeetingId({.from = m.window, .clock = clock, .popovers = &watch}),
                     RoomcodeCore::ReadingStopped);
        EXPECT_EQ(m.log->presses, c.presses);
        EXPECT_EQ(m.popoverOpen(), c.leftOpen);
        EXPECT_EQ(watch.events, (std::vector<std::string>{"opening", "closing", "closed"}));
    }
}

TEST(CloseInfoPopover, PressesTheCloseControlOrTheToggle) {
    ManualClock clock;
    Meeting m = meeting(popoverWithId());
    m.popover->hidden = false;
    // Called directly on an open popover: its close control is found under the window and pressed
    // instead of the toggle.
    Reader::closeInfoPopover(m.window, m.infoButton, clock);
    EXPECT_EQ(m.log->presses, (std::vector<std::string>{"close"}));
    EXPECT_FALSE(m.popoverOpen());

    // A control titled "close" (any case) counts too.
    const FakeNodePtr toggle = node({.key = "toggle", .pressable = true});
    const FakeNodePtr window =
        node({.key = "w"}, {toggle, node({.key = "x", .title = "CLOSE", .pressable = true})});
    const auto log = attachLog(window);
    Reader::closeInfoPopover(window, toggle, clock);
    EXPECT_EQ(log->presses, (std::vector<std::string>{"x"}));

    // An unpressable close control: the toggle is pressed instead.
    const FakeNodePtr window2 = node({.key = "w"}, {toggle, node({.key = "x", .title = "close"})});
    const auto log2 = attachLog(window2);
    Reader::closeInfoPopover(window2, toggle, clock);
    EXPECT_EQ(log2->presses, (std::vector<std::string>{"toggle"}));
}

}  // namespace
