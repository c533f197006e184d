// Attribute values: plain JSON for the common kinds, a one-key object for the rest.

#include <utility>

#include "Desktop/sim/SceneReading.hpp"
#include "SceneFormat/SceneKeys.hpp"

namespace Desktop::Sim::SceneReading {

namespace {

namespace ValueForm = SceneFormat::ValueForm;

std::pair<double, double> pair(const Json& j, const std::string& pointer) {
    if (!j.is_array() || j.size() != 2) fail(pointer, "expected an array of two numbers");
    return {asNumber(j[0], at(pointer, 0)), asNumber(j[1], at(pointer, 1))};
}

// A value JSON writes as it is, or none when it is an object.
std::optional<SceneValue> plainValue(const Json& j, const std::string& pointer, const ElementIds& ids) {
    switch (j.type()) {
        case Json::value_t::string:
            return SceneValue{j.get<std::string>()};
        case Json::value_t::boolean:
            return SceneValue{j.get<bool>()};
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return SceneValue{asInteger<std::int64_t>(j, pointer)};
        case Json::value_t::number_float:
            return SceneValue{j.get<double>()};
        case Json::value_t::null:
            return SceneValue{NoValue{}};
        case Json::value_t::array: {
            SceneList list;
            for (std::size_t i = 0; i < j.size(); ++i)
                list.push_back(sceneValue(j[i], at(pointer, i), ids));
            return SceneValue{std::move(list)};
        }
        default:
            return std::nullopt;
    }
}

// A value written as its form's one key and the content under it.
SceneValue typedValue(const Entry& entry, const std::string& pointer, const ElementIds& ids) {
    const std::string& type = entry.key;
    const Json& content = *entry.value;
    const auto contentPointer = at(pointer, type);
    if (type == ValueForm::string) return SceneValue{asString(content, contentPointer)};
    if (type == ValueForm::integer) return SceneValue{asInteger<std::int64_t>(content, contentPointer)};
    if (type == ValueForm::floating) return SceneValue{asNumber(content, contentPointer)};
    if (type == ValueForm::boolean) return SceneValue{asBool(content, contentPointer)};
    if (type == ValueForm::ref) return SceneValue{ElementRef{reference(content, contentPointer, ids)}};
    if (type == ValueForm::url) return SceneValue{Url{asString(content, contentPointer)}};
    if (type == ValueForm::other) return SceneValue{OtherValue{asString(content, contentPointer)}};
    if (type == ValueForm::point) {
        const auto [x, y] = pair(content, contentPointer);
        return SceneValue{Point{x, y}};
    }
    if (type == ValueForm::size) {
        const auto [width, height] = pair(content, contentPointer);
        return SceneValue{Size{width, height}};
    }
    if (type == ValueForm::list) {
        if (!content.is_array())
            fail(contentPointer, std::string("expected an array, found ") + typeName(content));
        return sceneValue(content, contentPointer, ids);
    }
    if (type == ValueForm::error)
        fail(pointer, "an error can stand only for a whole attribute read, not inside a list");
    fail(pointer, "unknown value type " + inQuotes(type));
}

}  // namespace

NodeIndex reference(const Json& j, const std::string& pointer, const ElementIds& ids) {
    const auto& id = asString(j, pointer);
    const auto found = ids.find(id);
    if (found == ids.end()) fail(pointer, "no element has the id " + inQuotes(id));
    return found->second;
}

std::vector<NodeIndex> references(const Json& j, const std::string& pointer, const ElementIds& ids) {
    if (!j.is_array()) fail(pointer, std::string("expected an array of ids, found ") + typeName(j));
    std::vector<NodeIndex> nodes;
    for (std::size_t i = 0; i < j.size(); ++i)
        nodes.push_back(reference(j[i], at(pointer, i), ids));
    return nodes;
}

SceneValue sceneValue(const Json& j, const std::string& pointer, const ElementIds& ids) {
    if (auto plain = plainValue(j, pointer, ids)) return std::move(*plain);
    if (isGeneratedString(j)) return SceneValue{generatedString(j, pointer)};
    const auto entry = singleKey(j);
    if (!entry) {
        fail(pointer, "a typed value is an object with one key (" + inQuotes(ValueForm::integer) + ", " +
                          inQuotes(ValueForm::floating) + ", " + inQuotes(ValueForm::ref) + ", ...)");
    }
    return typedValue(*entry, pointer, ids);
}

AttributeRead attributeRead(const Json& j, const std::string& pointer, const ElementIds& ids) {
    if (const auto entry = singleKey(j); entry && entry->key == ValueForm::error) {
        return AttributeRead{axErrorCode(*entry->value, at(pointer, ValueForm::error)),
                             SceneValue{NoValue{}}};
    }
    return AttributeRead{0, sceneValue(j, pointer, ids)};
}

}  // namespace Desktop::Sim::SceneReading
