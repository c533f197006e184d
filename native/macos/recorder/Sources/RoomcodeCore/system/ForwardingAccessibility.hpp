#pragma once

// An Accessibility interface in front of another one. Every request goes on
// unchanged unless the class deriving from it turns it away before it is sent,
// and that class hears how each request it let through came back. The
// messaging time-out, hashes and equality always go through as they are: they
// are settings of the reference and identity, not requests to the client.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Desktop/Accessibility.hpp"

namespace RoomcodeCore {

// What a request asks of the client, as the interfaces in front of it tell requests apart.
enum class RequestKind {
    // Attribute values, attribute names, settability.
    attributeRead,
    // The action names of an element: every press depends on them.
    actionList,
    // A write or a press: it may change what the client shows.
    change,
};

class ForwardingAccessibility : public Desktop::Accessibility {
public:
    explicit ForwardingAccessibility(Desktop::Accessibility& next) : next_(next) {}
    // Not copied: a copy made from a forwarding interface would skip it and talk to the one behind.
    ForwardingAccessibility(const ForwardingAccessibility&) = delete;
    ForwardingAccessibility& operator=(const ForwardingAccessibility&) = delete;

    bool isProcessTrusted() override { return next_.isProcessTrusted(); }
    Desktop::Element applicationElement(Desktop::Pid pid) override { return next_.applicationElement(pid); }
    Desktop::PlatformResult<Desktop::AxValue> copyAttributeValue(const Desktop::Element& element,
                                                                 std::string_view attribute) override {
        return forward(element, RequestKind::attributeRead,
                       [&] { return next_.copyAttributeValue(element, attribute); });
    }
    Desktop::PlatformResult<std::vector<Desktop::PlatformResult<Desktop::AxValue>>>
    copyMultipleAttributeValues(const Desktop::Element& element,
                                const std::vector<std::string>& attributes) override {
        return forward(element, RequestKind::attributeRead,
                       [&] { return next_.copyMultipleAttributeValues(element, attributes); });
    }
    Desktop::PlatformResult<Desktop::AxList> copyAttributeNames(const Desktop::Element& element) override {
        return forward(element, RequestKind::attributeRead,
                       [&] { return next_.copyAttributeNames(element); });
    }
    Desktop::PlatformResult<Desktop::AxList> copyActionNames(const Desktop::Element& element) override {
        return forward(element, RequestKind::actionList, [&] { return next_.copyActionNames(element); });
    }
    Desktop::PlatformResult<bool> isAttributeSettable(const Desktop::Element& element,
                                                      std::string_view attribute) override {
        return forward(element, RequestKind::attributeRead,
                       [&] { return next_.isAttributeSettable(element, attribute); });
    }
    std::int32_t setStringAttributeValue(const Desktop::Element& element, std::string_view attribute,
                                         std::string_view value) override {
        return forward(element, RequestKind::change,
                       [&] { return next_.setStringAttributeValue(element, attribute, value); });
    }
    std::int32_t performAction(const Desktop::Element& element, std::string_view action) override {
        return forward(element, RequestKind::change, [&] { return next_.performAction(element, action); });
    }
    std::int32_t setMessagingTimeout(const Desktop::Element& element, float seconds) override {
        return next_.setMessagingTimeout(element, seconds);
    }
    std::uint64_t hash(const Desktop::Element& element) override { return next_.hash(element); }
    bool equal(const Desktop::Element& a, const Desktop::Element& b) override { return next_.equal(a, b); }

protected:
    Desktop::Accessibility& next() { return next_; }

    // Before a request goes on. Turned away, it fails at once with
    // kAXErrorCannotComplete, as an unanswered request would; it may also throw.
    virtual bool admits(const Desktop::Element& /*element*/, RequestKind /*kind*/) { return true; }
    // After a request that went on came back, with its result code.
    virtual void answered(const Desktop::Element& /*element*/, RequestKind /*kind*/, std::int32_t /*code*/) {}

private:
    Desktop::Accessibility& next_;

    static std::int32_t codeOf(std::int32_t code) { return code; }
    template <typename Value>
    static std::int32_t codeOf(const Desktop::PlatformResult<Value>& result) {
        return result.code;
    }

    template <typename Send>
    auto forward(const Desktop::Element& element, RequestKind kind, Send send) -> decltype(send()) {
        using Result = decltype(send());
        if (!admits(element, kind)) {
            if constexpr (std::is_same_v<Result, std::int32_t>) {
                return Desktop::AxError::cannotComplete;
            } else {
                return Result{.code = Desktop::AxError::cannotComplete, .value = {}};
            }
        }
        Result result = send();
        answered(element, kind, codeOf(result));
        return result;
    }
};

}  // namespace RoomcodeCore
