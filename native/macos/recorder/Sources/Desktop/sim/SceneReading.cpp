/*
 * Holds the pieces every part of the scene reader shares. Each reader takes a JSON value and the
 * JSON pointer of where it sits, and either returns a checked value or throws SceneError through
 * fail with that pointer, so a fault always names its place. readFields is the common path for
 * objects: it rejects unknown keys through expectObjectWith, then checks the required ones, then
 * calls each field's reader. Those readers in turn use the plain value readers here, such as
 * asInteger, osStatus and asDuration. Generated strings expand a short repeat form into text no
 * longer than maxGeneratedStringBytes.
 */
#include "Desktop/sim/SceneReading.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "SceneFormat/SceneKeys.hpp"

namespace Desktop::Sim::SceneReading {

namespace {

// Works for both a list of key names and a list of Fields; keyOf gives each entry's key. The
// comment key is allowed anywhere, and the first unknown key in the object's order fails at its
// own pointer.
template <typename Keys, typename KeyOf>
void expectObjectWith(const Json& j, const std::string& pointer, const Keys& keys, KeyOf keyOf) {
    if (!j.is_object()) fail(pointer, std::string("expected an object, found ") + typeName(j));
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        if (key == SceneFormat::commentKey) continue;
        if (std::none_of(keys.begin(), keys.end(), [&](const auto& known) { return keyOf(known) == key; })) {
            fail(at(pointer, key), "unknown key " + inQuotes(key));
        }
    }
}

}  // namespace

// Escapes the key as JSON Pointer requires, one character at a time: at("/files", "a/b~c") gives
// "/files/a~1b~0c".
std::string at(const std::string& pointer, std::string_view key) {
    std::string out = pointer + "/";
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

std::string at(const std::string& pointer, std::size_t index) {
    return pointer + "/" + std::to_string(index);
}

// [[noreturn]] lets readers such as asInteger end on a call to fail without a return.
[[noreturn]] void fail(const std::string& pointer, const std::string& message) {
    throw SceneError(pointer, message);
}

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

const char* typeName(const Json& j) {
    // Split out because the library's type_name calls every number "number".
    if (j.is_number_integer()) return "integer";
    if (j.is_number_float()) return "floating-point number";
    return j.type_name();
}

void expectObject(const Json& j, const std::string& pointer, std::initializer_list<std::string_view> keys) {
    expectObjectWith(j, pointer, keys, [](std::string_view key) { return key; });
}

Field readByTheTreePass(std::string_view key) {
    return {key, {}};
}

Field required(Field known, std::string missing) {
    known.missing = std::move(missing);
    return known;
}

// Three passes in this order: unknown keys, then required keys, then reading, so a missing key is
// reported before any value's own fault. Fields are read in the vector's order, which readAudio
// relies on.
void readFields(const Json& j, const std::string& pointer, const std::vector<Field>& fields) {
    expectObjectWith(j, pointer, fields, [](const Field& known) { return known.key; });
    for (const auto& known : fields) {
        // A non-empty `missing` marks a required key.
        if (!known.missing.empty() && !j.contains(known.key)) fail(pointer, known.missing);
    }
    for (const auto& known : fields) {
        // Keys from readByTheTreePass are allowed here but read elsewhere.
        if (!known.read) continue;
        if (const auto found = j.find(known.key); found != j.end())
            known.read(*found, at(pointer, known.key));
    }
}

const std::string& asString(const Json& j, const std::string& pointer) {
    if (!j.is_string()) fail(pointer, std::string("expected a string, found ") + typeName(j));
    // Returns a reference into `j`, valid only while `j` lives; the text is copied when it is
    // assigned to a std::string field.
    return j.get_ref<const std::string&>();
}

bool asBool(const Json& j, const std::string& pointer) {
    if (!j.is_boolean()) fail(pointer, std::string("expected true or false, found ") + typeName(j));
    return j.get<bool>();
}

double asNumber(const Json& j, const std::string& pointer) {
    if (!j.is_number()) fail(pointer, std::string("expected a number, found ") + typeName(j));
    return j.get<double>();
}

double asDuration(const Json& j, const std::string& pointer) {
    const double seconds = asNumber(j, pointer);
    // !(seconds >= 0) also catches NaN, which a plain seconds < 0 test would let through; isfinite
    // rejects infinity.
    if (!(seconds >= 0) || !std::isfinite(seconds)) fail(pointer, "expected a number of seconds, 0 or more");
    return seconds;
}

std::int32_t axErrorCode(const Json& j, const std::string& pointer) {
    if (j.is_string()) {
        std::string_view name = j.get_ref<const std::string&>();
        // The size check leaves at least one character after the prefix, so lowered[0] exists; the
        // rest is looked up with its first letter lowered.
        if (name.starts_with(SceneFormat::axErrorPrefix) && name.size() > SceneFormat::axErrorPrefix.size()) {
            std::string lowered(name.substr(SceneFormat::axErrorPrefix.size()));
            lowered[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lowered[0])));
            for (const auto& entry : SceneFormat::axErrorNames) {
                if (entry.name == lowered) return entry.code;
            }
        }
        // Then the name as written; a prefixed name that found no match after stripping gets this
        // second chance too.
        for (const auto& entry : SceneFormat::axErrorNames) {
            if (entry.name == name) return entry.code;
        }
        fail(pointer, "unknown AXError name " + inQuotes(name));
    }
    const auto code = asInteger<std::int32_t>(j, pointer);
    // 0 is success, so it cannot stand for an error.
    if (code == 0) fail(pointer, "an error code cannot be 0 (success)");
    return code;
}

std::int32_t osStatus(const Json& j, const std::string& pointer) {
    if (j.is_string()) {
        const auto& text = j.get_ref<const std::string&>();
        if (text.size() != 4)
            fail(pointer, "a status is an integer or four characters, found " + inQuotes(text));
        const char chars[5] = {text[0], text[1], text[2], text[3], 0};
        // The four characters go through fourCharCode and are reinterpreted as a signed OSStatus.
        return static_cast<std::int32_t>(fourCharCode(chars));
    }
    const auto code = asInteger<std::int32_t>(j, pointer);
    // As with AXErrors, 0 means success and cannot stand for an error.
    if (code == 0) fail(pointer, "an error status cannot be 0 (success)");
    return code;
}

std::optional<Entry> singleKey(const Json& j) {
    // Only one-key objects match. The Entry copies the key but points at the value inside `j`, so
    // it must not outlive `j`.
    if (!j.is_object() || j.size() != 1) return std::nullopt;
    const auto first = j.begin();
    return Entry{first.key(), &first.value()};
}

// A text written short, so that a scene can hold megabytes without the file
// doing so: `repeat` `count` times, between an optional `prefix` and `suffix`.
// An object with a "repeat" key is always one; anything wrong in it is a fault.
bool isGeneratedString(const Json& j) {
    return j.is_object() && j.contains(SceneFormat::GeneratedStringKey::repeat);
}

namespace {

std::uint64_t generatedCount(const Json& count, const std::string& pointer) {
    // A negative integer gets its own message here; asInteger<std::uint64_t> would only report it
    // as out of range.
    if (count.is_number_integer() && !count.is_number_unsigned() && count.get<std::int64_t>() < 0) {
        fail(pointer, "a count cannot be negative");
    }
    return asInteger<std::uint64_t>(count, pointer);
}

}  // namespace

std::string generatedString(const Json& j, const std::string& pointer) {
    using namespace SceneFormat::GeneratedStringKey;
    expectObject(j, pointer, {repeat, count, prefix, suffix});
    const auto& unit = asString(j[repeat], at(pointer, repeat));
    // An empty unit would repeat to nothing, and its size is also the divisor in the size check
    // below.
    if (unit.empty()) fail(at(pointer, repeat), "nothing to repeat: the text is empty");
    if (!j.contains(count)) fail(pointer, "a generated string needs a " + inQuotes(count));
    const auto countPointer = at(pointer, count);
    const auto times = generatedCount(j[count], countPointer);
    // The prefix and suffix are optional and default to empty.
    const std::string before = j.contains(prefix) ? asString(j[prefix], at(pointer, prefix)) : "";
    const std::string after = j.contains(suffix) ? asString(j[suffix], at(pointer, suffix)) : "";
    const std::size_t fixed = before.size() + after.size();
    // The limit is checked by division, never by multiplying, so a huge count cannot overflow. If
    // the limit were 1000, with 10 bytes of prefix and suffix and a 3-byte unit, at most (1000 -
    // 10) / 3 = 330 repeats pass. The first test keeps the subtraction from wrapping.
    if (fixed > maxGeneratedStringBytes || times > (maxGeneratedStringBytes - fixed) / unit.size()) {
        fail(countPointer, "the generated string would be longer than " +
                               std::to_string(maxGeneratedStringBytes) + " bytes");
    }
    std::string text;
    // One allocation of the exact final size, already bounded by the check above.
    text.reserve(fixed + unit.size() * times);
    text += before;
    for (std::uint64_t i = 0; i < times; ++i)
        text += unit;
    text += after;
    return text;
}

void expectArray(const Json& j, const std::string& pointer) {
    if (!j.is_array()) fail(pointer, std::string("expected an array, found ") + typeName(j));
}

}  // namespace Desktop::Sim::SceneReading
