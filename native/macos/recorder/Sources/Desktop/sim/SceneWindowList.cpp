// The window server's on-screen list: loosely typed dictionaries, as the tools get them.

#include <limits>

#include "Desktop/sim/SceneReading.hpp"
#include "SceneFormat/SceneKeys.hpp"

namespace Desktop::Sim::SceneReading {

namespace {

// What CGRectMakeWithDictionaryRepresentation reads: the numbers "X", "Y", "Width" and
// "Height"; other keys are ignored, and a missing or non-numeric one reads as no rectangle.
std::optional<Rect> rectangle(const Json& j) {
    double numbers[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const auto it = j.find(SceneFormat::rectangleKeys.at(i));
        if (it == j.end() || !it->is_number()) return std::nullopt;
        numbers[i] = it->get<double>();
    }
    return Rect{.origin = {.x = numbers[0], .y = numbers[1]},
                .size = {.width = numbers[2], .height = numbers[3]}};
}

// A value JSON writes as it is, or none for an object.
std::optional<LooseValue> plainLooseValue(const Json& j) {
    switch (j.type()) {
        case Json::value_t::string:
            return j.get<std::string>();
        case Json::value_t::boolean:
            return j.get<bool>();
        case Json::value_t::number_integer:
            return j.get<std::int64_t>();
        case Json::value_t::number_unsigned:
            // CFNumber holds no unsigned 64-bit kind; larger values arrive as floating.
            if (j.get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return j.get<double>();
            }
            return j.get<std::int64_t>();
        case Json::value_t::number_float:
            return j.get<double>();
        case Json::value_t::array:
            return OtherValue{"CFArray"};
        case Json::value_t::null:
            return OtherValue{"CFNull"};
        default:
            return std::nullopt;
    }
}

LooseValue looseValue(const Json& j, const std::string& pointer) {
    if (isGeneratedString(j)) return generatedString(j, pointer);
    if (auto plain = plainLooseValue(j)) return std::move(*plain);
    if (const auto entry = singleKey(j);
        entry && entry->key == SceneFormat::ValueForm::other && entry->value->is_string()) {
        return OtherValue{entry->value->get<std::string>()};
    }
    if (const auto rect = rectangle(j)) return *rect;
    return OtherValue{"CFDictionary"};
}

}  // namespace

std::optional<std::vector<std::optional<WindowDictionary>>> readWindowList(const Json& j,
                                                                           const std::string& pointer) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_array()) fail(pointer, std::string("expected an array or null, found ") + typeName(j));
    std::vector<std::optional<WindowDictionary>> list;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const auto& entry = j[i];
        if (!entry.is_object()) {
            list.emplace_back(std::nullopt);
            continue;
        }
        WindowDictionary dictionary;
        for (const auto& [key, value] : entry.items())
            dictionary[key] = looseValue(value, at(at(pointer, i), key));
        list.emplace_back(std::move(dictionary));
    }
    return list;
}

}  // namespace Desktop::Sim::SceneReading
