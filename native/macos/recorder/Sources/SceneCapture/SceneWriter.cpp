/*
 * Turns a CapturedDesktop into the scene's JSON text. Writer builds the whole scene twice: the
 * first pass only marks in referenced_ which elements some value refers to, and the second gives
 * exactly those an id and dumps the result. An element is written nested under its parent the
 * first time it appears there; every other appearance becomes a reference. When redaction is on,
 * texts go through redactedText, cached per distinct text across both passes. The dump is then
 * compacted, so that short objects and arrays sit on one line, and the scene comment is assembled
 * last from the notes gathered while writing.
 */
#include "SceneCapture/SceneWriter.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <variant>

#include <nlohmann/json.hpp>

#include "SceneCapture/Redaction.hpp"
#include "SceneFormat/SceneKeys.hpp"
#include "Text/Text.hpp"

namespace SceneCapture {

namespace {

using Json = nlohmann::ordered_json;
using Desktop::AxValue;
using Desktop::PlatformResult;
namespace Format = SceneFormat;

// Below this a measured response time is the capture's own overhead, not the application's.
constexpr double shortestResponseTime = 5e-5;

// Rounds to whole microseconds and zeroes times below the capture's overhead: 0.0000412 gives 0,
// 0.1234567 gives 0.123457.
double seconds(double value) {
    if (value < shortestResponseTime) return 0;
    return std::round(value * 1e6) / 1e6;
}

// A one-member object keyed by the error form, holding the platform's code.
Json errorJson(std::int32_t code) {
    return Json{{Format::ValueForm::error, code}};
}

Json otherJson(std::string typeName) {
    return Json{{Format::ValueForm::other, std::move(typeName)}};
}

Json numberJson(double value) {
    // JSON has no NaN or infinity; the type is what is left of such a number.
    if (!std::isfinite(value)) return otherJson("CFNumber");
    return Json(value);
}

bool finite(double a, double b) {
    return std::isfinite(a) && std::isfinite(b);
}

// A window-list value: one case per kind the window server's dictionaries give.
struct LooseValueJson {
    // Set by windowListJson for each dictionary key; only string values are affected by it.
    bool redact;

    Json operator()(const std::string& text) const { return redact ? Json(redactedText(text)) : Json(text); }
    Json operator()(std::int64_t number) const { return Json(number); }
    Json operator()(double number) const { return numberJson(number); }
    Json operator()(bool flag) const { return Json(flag); }
    Json operator()(const Desktop::OtherValue& other) const { return otherJson(other.typeName); }
    // The keys CGRectCreateDictionaryRepresentation writes, which the scene reader reads back as a rectangle.
    Json operator()(const Desktop::Rect& rect) const {
        // Bound in the order rectangleKeys lists them: x, y, width, height.
        const auto& [x, y, width, height] = Format::rectangleKeys;
        Json bounds = Json::object();
        bounds[x] = numberJson(rect.origin.x);
        bounds[y] = numberJson(rect.origin.y);
        bounds[width] = numberJson(rect.size.width);
        bounds[height] = numberJson(rect.size.height);
        return bounds;
    }
};

// The lines of a dump, the last one included even when it is empty.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // "a\nb\n" gives {"a", "b", ""}; text without a newline gives one line.
    for (;;) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Counted over the whole joined line, including the opening line's indentation, since joined
// starts with that line as it is.
constexpr std::size_t widestJoinedLine = 100;

// The container that opens on `lines[firstLine]` and closes with `closing`, on one
// line, if it fits; joined only while it can still fit, so a large container
// costs nothing here.
std::optional<std::string> joinedIfItFits(const std::vector<std::string>& lines, std::size_t firstLine,
                                          std::string_view closing) {
    // The first inner line follows the opener with no space, and later ones follow a space, all
    // stripped of indentation. For example, lines `  "p": {`, `    "x": 1,`, `    "y": 2` with
    // closing `}` give `  "p": {"x": 1, "y": 2}`.
    std::string joined = lines[firstLine];
    for (std::size_t i = firstLine + 1; i < lines.size(); ++i) {
        const std::string& inner = lines[i];
        joined += (i == firstLine + 1 ? "" : " ") + inner.substr(inner.find_first_not_of(' '));
        // Giving up as soon as the width is passed bounds the work at about widestJoinedLine
        // characters, however large the container.
        if (joined.size() > widestJoinedLine) return std::nullopt;
    }
    joined += closing;
    if (joined.size() > widestJoinedLine) return std::nullopt;
    return joined;
}

// Puts every object or array on one line when it fits and all it holds fits on
// one line too, so that points, sizes, references and errors read as one value each. The
// dump writes one member per line and escapes line breaks inside strings, so
// lines are safe to join.
std::string compacted(const std::string& dumped) {
    // One entry per container still open, innermost last; firstLine indexes its opening line in
    // lines.
    struct Open {
        std::size_t firstLine;
        bool plain = true;  // nothing inside it stayed on several lines
    };
    std::vector<std::string> lines;
    std::vector<Open> open;
    for (auto& line : linesOf(dumped)) {
        const std::size_t indent = line.find_first_not_of(' ');
        const char first = indent == std::string::npos ? '\0' : line[indent];
        // A closing line ends the innermost open container; a closing line with none open is kept
        // as it is.
        if ((first == '}' || first == ']') && !open.empty()) {
            const Open opened = open.back();
            open.pop_back();
            // A container holding a child that stayed on several lines is not tried, so an outer
            // line never swallows a multi-line child.
            auto joined = opened.plain
                              ? joinedIfItFits(lines, opened.firstLine, std::string_view(line).substr(indent))
                              : std::nullopt;
            if (joined) {
                // Everything from the opener on belongs to this container, because its nested
                // containers were already collapsed or kept, so those lines are replaced by the
                // joined one.
                lines.resize(opened.firstLine);
                lines.push_back(std::move(*joined));
            } else {
                lines.push_back(std::move(line));
                // A container that stays on several lines makes its parent non-plain, so the
                // parent is not joined either.
                if (!open.empty()) open.back().plain = false;
            }
            continue;
        }
        // A string value ends in a quote, so only a container's opening line ends in '{' or '['.
        const bool opens = !line.empty() && (line.back() == '{' || line.back() == '[');
        lines.push_back(std::move(line));
        if (opens) open.push_back({lines.size() - 1});
    }
    return Text::joined(lines, "\n");
}

// Writes one scene; its state carries from the first pass to the second: referenced_ and
// redactions_ persist, while written_ is reset at each pass.
class Writer {
public:
    Writer(const CapturedDesktop& desktop, const WriteOptions& options)
        : desktop_(desktop), options_(options), referenced_(desktop.elements.size(), false) {}

    std::string write() {
        // The first pass finds which elements are referred to, so that the second
        // can give exactly those an id before the first reference is written.
        withIds_ = false;
        (void)scene();
        withIds_ = true;
        // Indent 2 with ensure_ascii off; the replace handler turns invalid UTF-8 into replacement
        // characters rather than throwing, which the default handler would do.
        return compacted(scene().dump(2, ' ', false, Json::error_handler_t::replace)) + "\n";
    }

private:
    const CapturedDesktop& desktop_;
    const WriteOptions& options_;
    // Filled during the first pass, read during the second to decide which elements carry an id.
    std::vector<bool> referenced_;
    // Reset at the start of each pass; once an element is written, each later appearance of it is
    // a reference.
    std::vector<bool> written_;
    bool withIds_ = false;
    // A set, so each note is written once however many elements give rise to it.
    std::set<std::string> unplacedNotes_;

    const std::vector<CapturedElement>& elements() const { return desktop_.elements; }

    // Node 12 gets "e12", unique because node indexes are.
    static std::string idOf(std::size_t node) { return "e" + std::to_string(node); }

    // An unplaced element has no place in the scene to refer to, so it is written as an opaque
    // element value and is not marked.
    Json reference(std::size_t node) {
        if (!elements()[node].placed) {
            unplacedNotes_.insert("an element that no captured tree holds is written as an unknown value");
            return otherJson("AXUIElement");
        }
        referenced_[node] = true;
        return Json{{Format::ValueForm::ref, idOf(node)}};
    }

    // No attribute stands for texts that are never a person's: names lists, action
    // names, an application's own title.
    static constexpr std::string_view notAPersonsText{};

    // An empty attribute is the notAPersonsText marker and is never redacted, and neither are
    // structural attributes.
    bool redacts(std::string_view attribute) const {
        return options_.redact && !attribute.empty() && !isStructuralAttribute(attribute);
    }

    // Both passes, and every element showing the same text, ask once.
    std::map<std::string, std::string, std::less<>> redactions_;

    // The returned reference stays valid after later inserts, because std::map nodes do not move.
    const std::string& redacted(const std::string& text) {
        auto found = redactions_.find(text);
        if (found == redactions_.end()) found = redactions_.emplace(text, redactedText(text)).first;
        return found->second;
    }

    // Dispatches on the value's alternative to the matching json overload, passing the attribute
    // on for redaction.
    Json valueJson(const AxValue& value, std::string_view attribute) {
        return std::visit([&](const auto& v) { return json(v, attribute); }, value.data);
    }

    // One case for each type of value the seam gives.
    Json json(const std::string& text, std::string_view attribute) {
        return redacts(attribute) ? Json(redacted(text)) : Json(text);
    }
    static Json json(std::int64_t number, std::string_view) { return Json(number); }
    static Json json(bool flag, std::string_view) { return Json(flag); }
    static Json json(double number, std::string_view) { return numberJson(number); }
    // The element's handle is looked up among the captured elements; a null handle or one not
    // captured becomes an opaque element value.
    Json json(const Desktop::Element& element, std::string_view) {
        const auto found = desktop_.elementEntries.find(element.handle());
        if (element.isNull() || found == desktop_.elementEntries.end()) return otherJson("AXUIElement");
        return reference(found->second);
    }
    // Each entry keeps the list's attribute, so strings inside a list are redacted as the
    // attribute's own strings would be.
    Json json(const Desktop::AxList& list, std::string_view attribute) {
        Json entries = Json::array();
        for (const auto& entry : list)
            entries.push_back(valueJson(entry, attribute));
        return entries;
    }
    static Json json(const Desktop::Point& point, std::string_view) {
        // JSON holds no NaN or infinity, so such a point is written as an opaque value.
        if (!finite(point.x, point.y)) return otherJson("AXValue");
        return Json{{Format::ValueForm::point, {point.x, point.y}}};
    }
    static Json json(const Desktop::Size& size, std::string_view) {
        if (!finite(size.width, size.height)) return otherJson("AXValue");
        return Json{{Format::ValueForm::size, {size.width, size.height}}};
    }
    // URLs follow the same per-attribute redaction rule as plain texts.
    Json json(const Desktop::Url& url, std::string_view attribute) {
        return Json{
            {Format::ValueForm::url, redacts(attribute) ? redacted(url.absoluteString) : url.absoluteString}};
    }
    static Json json(const Desktop::OtherValue& other, std::string_view) { return otherJson(other.typeName); }

    // A nonzero code is written as an error; success with no value is written as null.
    Json readJson(const PlatformResult<AxValue>& read, std::string_view attribute) {
        if (read.code != 0) return errorJson(read.code);
        if (!read.value) return nullptr;
        return valueJson(*read.value, attribute);
    }

    // The element's own place, or a reference when it has its place elsewhere.
    Json entry(std::size_t child, std::size_t parent) {
        const auto& element = elements()[child];
        if (element.placed && element.parent == parent && !written_[child]) return elementJson(child);
        return reference(child);
    }

    Json entries(const std::vector<std::size_t>& nodes, std::size_t parent) {
        Json list = Json::array();
        for (const std::size_t node : nodes)
            list.push_back(entry(node, parent));
        return list;
    }

    // An unanswered root gives the unansweredResponseTime value, not a measured time.
    double applicationResponseTime(const CapturedElement& root) const {
        if (root.state == CapturedElement::State::unanswered) return unansweredResponseTime;
        return seconds(root.responseTime.value_or(0));
    }

    double timeout() const { return desktop_.limits.timeout; }

    // The element is marked written before its children are walked, so a child listing it again
    // becomes a reference instead of recursing.
    Json elementJson(std::size_t node) {
        written_[node] = true;
        const auto& element = elements()[node];
        const bool isApplication = !element.parent.has_value();
        Json j = Json::object();
        if (!element.unreadReason.empty()) j[Format::commentKey] = element.unreadReason;
        // Without a reason of its own, an unanswered element gets a comment naming the timeout as
        // JSON writes the number.
        if (element.state == CapturedElement::State::unanswered && element.unreadReason.empty()) {
            j[Format::commentKey] = "left a request unanswered for " + Json(timeout()).dump() + " s";
        }
        // Ids appear only in the second pass and only on elements that some value refers to.
        if (withIds_ && referenced_[node]) j[Format::ElementKey::id] = idOf(node);
        if (element.state == CapturedElement::State::read) writeReading(j, element, isApplication);
        j[Format::ElementKey::hash] = element.hash;
        // An application's response time is written by applicationJson, at the application's
        // level.
        if (!isApplication) writeResponseTime(j, element);

        std::vector<std::size_t> children = element.children;
        // Adopted elements follow the element's own children in its written list.
        children.insert(children.end(), element.adopted.begin(), element.adopted.end());
        if (isApplication) {
            if (!element.windows.empty()) j[Format::ApplicationKey::windows] = entries(element.windows, node);
            // An application whose children are exactly its windows writes them only under
            // windows. Otherwise, windows already written show up in children as references.
            if (children != element.windows) j[Format::ElementKey::children] = entries(children, node);
        } else if (!children.empty()) {
            j[Format::ElementKey::children] = entries(children, node);
        }
        return j;
    }

    // What an element that answered gave: its attributes, names, actions and settable attributes.
    void writeReading(Json& j, const CapturedElement& element, bool isApplication) {
        // Shorthands and the URL become their own keys, and are skipped in the attributes object
        // below.
        writeShorthands(j, element, isApplication);
        if (const auto* url = element.attribute(Format::urlShorthand.attribute))
            j[Format::urlShorthand.key] = urlJson(*url);
        // AXChildren is written only when the children are as read, or when adoption has added to
        // them.
        const bool childrenAsRead = element.childrenAsRead || !element.adopted.empty();
        Json attributes = Json::object();
        for (const auto& [name, read] : element.attributes) {
            if (isShorthand(name) || name == Format::urlShorthand.attribute) continue;
            if (name == "AXChildren" && !childrenAsRead) continue;
            if (isApplication && name == "AXWindows" && !element.windowsAsRead) continue;
            attributes[name] = readJson(read, name);
        }
        if (!attributes.empty()) j[Format::ElementKey::attributes] = std::move(attributes);
        // An error reading the names replaces the list; an empty list is left out.
        if (element.namesError != 0) {
            j[Format::ElementKey::attributeNames] = errorJson(element.namesError);
        } else if (!element.otherNames.empty()) {
            j[Format::ElementKey::attributeNames] = listJson(element.otherNames);
        }
        // A read that gave no list and no code is written as a failure error.
        if (element.actions.code != 0 || !element.actions.value) {
            j[Format::ElementKey::actions] =
                errorJson(element.actions.code != 0 ? element.actions.code : Desktop::AxError::failure);
        } else if (!element.actions.value->empty()) {
            j[Format::ElementKey::actions] = listJson(*element.actions.value);
        }
        if (!element.settable.empty()) j[Format::ElementKey::settable] = element.settable;
    }

    static bool isShorthand(std::string_view attribute) {
        return std::ranges::any_of(Format::stringShorthands,
                                   [&](const auto& shorthand) { return shorthand.attribute == attribute; });
    }

    // For an application, its own title is never redacted. A missing role, or a missing title
    // while the application has a localized name, is written as an unsupported-attribute error so
    // a reader does not assume the value.
    void writeShorthands(Json& j, const CapturedElement& element, bool isApplication) {
        for (const auto& [key, attribute] : Format::stringShorthands) {
            if (const auto* read = element.attribute(attribute)) {
                const bool ownName = isApplication && attribute == Format::titleAttribute;
                j[key] = readJson(*read, ownName ? notAPersonsText : attribute);
            } else if (isApplication &&
                       (attribute == Format::roleAttribute ||
                        (attribute == Format::titleAttribute &&
                         desktop_.applications[element.application].running.localizedName))) {
                // A scene's application element has both unless told otherwise.
                j[key] = errorJson(Desktop::AxError::attributeUnsupported);
            }
        }
    }

    // A URL as the scene writes it; a string in AXURL is marked as one.
    Json urlJson(const PlatformResult<AxValue>& url) {
        // A Url value unwraps the url form's string. A string read from AXURL is wrapped in the
        // string form so that it is not taken for a URL, while errors and null pass through.
        if (url.succeeded() && std::holds_alternative<Desktop::Url>(url.value->data)) {
            return readJson(url, Format::urlShorthand.attribute)[Format::ValueForm::url];
        }
        Json read = readJson(url, Format::urlShorthand.attribute);
        if (read.is_string()) return Json{{Format::ValueForm::string, std::move(read)}};
        return read;
    }

    // Names and actions, which are never a person's texts.
    Json listJson(const Desktop::AxList& values) {
        Json list = Json::array();
        for (const auto& value : values)
            list.push_back(valueJson(value, notAPersonsText));
        return list;
    }

    // An element's own response time where it differs from its application's.
    void writeResponseTime(Json& j, const CapturedElement& element) {
        // Dereferences the application's root; an element being written belongs to a captured
        // tree, whose root exists.
        const auto& root = elements()[*desktop_.applications[element.application].root];
        const double base = applicationResponseTime(root);
        if (element.state == CapturedElement::State::unanswered) {
            // An unanswered element is marked only when its application answered, since otherwise
            // it inherits the same value.
            if (base != unansweredResponseTime) j[Format::ElementKey::responseTime] = unansweredResponseTime;
        } else if (element.state == CapturedElement::State::read) {
            const double own = seconds(element.responseTime.value_or(0));
            // Differences of 1 ms or less are dropped: base 0.012 with own 0.0125 writes nothing.
            if (std::abs(own - base) > 1e-3) j[Format::ElementKey::responseTime] = own;
        }
    }

    // Application facts come first; then the root element's keys are merged into the same object,
    // with both comments joined by "; ".
    Json applicationJson(const CapturedApplication& application) {
        Json j = Json::object();
        if (!application.comment.empty()) j[Format::commentKey] = application.comment;
        j[Format::ApplicationKey::pid] = application.running.pid;
        if (application.running.localizedName)
            j[Format::ApplicationKey::name] = *application.running.localizedName;
        if (application.running.bundleIdentifier)
            j[Format::ApplicationKey::bundleId] = *application.running.bundleIdentifier;
        if (!application.root) {
            // Without accessibility trust nothing could be captured, so the missing tree gets no
            // note.
            if (desktop_.accessibilityTrusted) {
                j[Format::commentKey] = (application.comment.empty() ? "" : application.comment + "; ") +
                                        std::string("accessibility tree not captured");
            }
            return j;
        }
        const auto& root = elements()[*application.root];
        const double responseTime = applicationResponseTime(root);
        // A zero time, one below the capture's overhead included, is left out.
        if (responseTime > 0) j[Format::ApplicationKey::responseTime] = responseTime;
        Json element = elementJson(*application.root);
        if (element.contains(Format::commentKey)) {
            const auto& key = Format::commentKey;
            j[key] = (j.contains(key) ? j[key].get<std::string>() + "; " : std::string()) +
                     element[key].get<std::string>();
            element.erase(key);
        }
        // Element keys follow the application's keys; a key of the same name is overwritten by the
        // element's value.
        for (auto& [key, value] : element.items())
            j[key] = std::move(value);
        return j;
    }

    Json windowListJson() {
        // A window list that could not be read is written as null.
        if (!desktop_.windowList) return nullptr;
        Json list = Json::array();
        for (const auto& window : *desktop_.windowList) {
            if (!window) {
                // An entry that was not a dictionary keeps its place in the list as this string.
                list.push_back("not a dictionary");
                continue;
            }
            Json dictionary = Json::object();
            for (const auto& [key, value] : *window) {
                // Of the window list, only the window name is redacted.
                const bool redact = options_.redact && key == "kCGWindowName";
                dictionary[key] = std::visit(LooseValueJson{redact}, value);
            }
            list.push_back(std::move(dictionary));
        }
        return list;
    }

    template <typename T>
    static Json propertyJson(const PlatformResult<T>& read) {
        if (read.code != 0) return errorJson(read.code);
        if (!read.value) return nullptr;
        // Floats go through numberJson so that NaN and infinity become opaque values.
        if constexpr (std::is_same_v<T, float>) {
            return numberJson(static_cast<double>(*read.value));
        } else {
            return Json(*read.value);
        }
    }

    // A four-character code as its characters when they are all printable, as
    // Core Audio's own codes are; any other number as it is.
    static Json fourCharJson(const PlatformResult<std::uint32_t>& read) {
        // Errors and missing values are written as propertyJson writes them.
        if (read.code != 0 || !read.value) return propertyJson(read);
        std::string text;
        // Bytes go most significant first, so bytes 'a', 'b', 'c', 'd' from the top give "abcd". A
        // single unprintable byte turns the whole value into its number.
        for (int shift = 24; shift >= 0; shift -= 8) {
            const auto c = static_cast<char>((*read.value >> shift) & 0xFF);
            if (c < ' ' || c > '~') return Json(*read.value);
            text += c;
        }
        return text;
    }

    // An object id a scene can hold: not the system's, and not one written already,
    // for devices and processes alike.
    static bool freshObjectId(Desktop::AudioObjectId id, std::set<Desktop::AudioObjectId>& seen) {
        // seen is shared by devices and processes, so a process with an id already used by a
        // device is left out.
        return id != Desktop::CoreAudio::unknownObject && id != Desktop::CoreAudio::systemObject &&
               seen.insert(id).second;
    }

    Json audioJson(std::vector<std::string>& notes) {
        const auto& audio = desktop_.audio;
        Json j = Json::object();
        j[Format::AudioKey::defaultInput] = propertyJson(audio.defaultInput);
        j[Format::AudioKey::defaultOutput] = propertyJson(audio.defaultOutput);
        if (audio.deviceListError != 0) j[Format::AudioKey::deviceListError] = audio.deviceListError;
        Json devices = Json::array();
        std::set<Desktop::AudioObjectId> seen;
        for (const auto& device : audio.devices) {
            if (!freshObjectId(device.id, seen)) {
                notes.push_back("audio device id " + std::to_string(device.id) + " left out");
                continue;
            }
            devices.push_back(deviceJson(device));
        }
        j[Format::AudioKey::devices] = std::move(devices);
        if (audio.processListError != 0) j[Format::AudioKey::processListError] = audio.processListError;
        // Processes are written after devices with the same seen set, so device ids take
        // precedence.
        j[Format::AudioKey::processes] = processesJson(seen, notes);
        return j;
    }

    static Json deviceJson(const CapturedDevice& device) {
        namespace Key = Format::DeviceKey;
        Json d = Json::object();
        d[Key::id] = device.id;
        d[Key::name] = propertyJson(device.name);
        d[Key::uid] = propertyJson(device.uid);
        d[Key::inputChannels] = propertyJson(device.inputChannels);
        d[Key::outputChannels] = propertyJson(device.outputChannels);
        d[Key::running] = propertyJson(device.running);
        if (device.mute) d[Key::mute] = propertyJson(*device.mute);
        if (device.volume) d[Key::volume] = propertyJson(*device.volume);
        if (device.transportType) d[Key::transportType] = fourCharJson(*device.transportType);
        return d;
    }

    Json processesJson(std::set<Desktop::AudioObjectId>& seen, std::vector<std::string>& notes) const {
        Json processes = Json::array();
        for (const auto& process : desktop_.audio.processes) {
            if (!freshObjectId(process.id, seen)) {
                notes.push_back("audio process id " + std::to_string(process.id) + " left out");
                continue;
            }
            processes.push_back(processJson(process));
        }
        return processes;
    }

    static Json processJson(const CapturedProcess& process) {
        namespace Key = Format::ProcessKey;
        Json p = Json::object();
        p[Key::id] = process.id;
        // A pid_t is signed. A read that gave no pid at all is left out, which
        // the tools read alike: no pid.
        if (process.pid && process.pid->code != 0) {
            p[Key::pid] = errorJson(process.pid->code);
        } else if (process.pid && process.pid->value) {
            p[Key::pid] = static_cast<std::int32_t>(*process.pid->value);
        }
        // Bundle identifiers are written as they are, redacted or not: they name
        // applications, never people.
        p[Key::bundleId] = propertyJson(process.bundleId);
        p[Key::runningInput] = propertyJson(process.runningInput);
        p[Key::runningOutput] = propertyJson(process.runningOutput);
        return p;
    }

    std::string comment(const std::vector<std::string>& notes) const {
        const auto& limits = desktop_.limits;
        std::vector<std::string> captured;
        std::size_t unread = 0;
        std::vector<std::string> hung;
        for (const auto& application : desktop_.applications) {
            if (!application.root) continue;
            // An application without a localized name is named by its pid, as in "pid 412".
            const std::string name =
                application.running.localizedName.value_or("pid " + std::to_string(application.running.pid));
            captured.push_back(name);
            unread += application.elementsUnread;
            if (application.stoppedAnswering) hung.push_back(name);
        }
        std::string text = "Captured by scenecapture. Accessibility trees";
        if (captured.empty()) {
            text += ": none";
        } else {
            text += " of";
            for (std::size_t i = 0; i < captured.size(); ++i)
                text += (i == 0 ? " " : ", ") + captured[i];
        }
        text += "; read to " + std::to_string(limits.depth) + " levels below each application, at most " +
                std::to_string(limits.elementsPerApplication) + " elements each";
        // unread sums elementsUnread over captured applications; zero reads as "nothing cut".
        text += unread == 0
                    ? ", nothing cut"
                    : "; " + std::to_string(unread) + " listed elements were left unread by these limits";
        for (const auto& name : hung)
            text += "; " + name + " stopped answering, its remaining elements were not asked";
        if (limits.settable.mode == SettableQuery::Mode::none) text += "; settable attributes not asked";
        if (limits.settable.mode == SettableQuery::Mode::named)
            text += "; settable asked only of some attributes";
        text += ". Nothing was pressed or changed, so no press effects are known.";
        if (options_.redact) {
            text += " Redacted: texts that no rule of the tools reads have their letters replaced by x.";
        }
        for (const auto& note : notes)
            text += " " + note + ".";
        for (const auto& note : unplacedNotes_)
            text += " " + note + ".";
        return text;
    }

    // Runs once per pass, resetting written_ so each pass places elements afresh.
    Json scene() {
        written_.assign(elements().size(), false);
        std::vector<std::string> notes = desktop_.notes;
        Json j = Json::object();
        j[Format::SceneKey::description] = options_.description;
        // Sets the comment key to an empty placeholder so it sits near the top of the ordered
        // output; its text is set last, once the notes are gathered.
        j[Format::commentKey] = "";
        j[Format::SceneKey::accessibilityTrusted] = desktop_.accessibilityTrusted;
        j[Format::SceneKey::frontmost] = desktop_.frontmost ? Json(desktop_.frontmost->pid) : Json(nullptr);
        Json applications = Json::array();
        for (const auto& application : desktop_.applications)
            applications.push_back(applicationJson(application));
        j[Format::SceneKey::applications] = std::move(applications);
        j[Format::SceneKey::windowList] = windowListJson();
        // Audio is written before the comment so that its dropped-id notes are included in the
        // comment.
        j[Format::SceneKey::audio] = audioJson(notes);
        j[Format::commentKey] = comment(notes);
        return j;
    }
};

}  // namespace

// A fresh Writer per call, so no cache or id state carries from one scene to the next.
std::string writeScene(const CapturedDesktop& desktop, const WriteOptions& options) {
    return Writer(desktop, options).write();
}

}  // namespace SceneCapture
