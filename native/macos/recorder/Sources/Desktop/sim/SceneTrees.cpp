// The applications and their accessibility trees: first the shape of every tree,
// so that references may point anywhere, then what each element holds.

#include <algorithm>
#include <set>

#include "Desktop/sim/SceneReading.hpp"
#include "SceneFormat/SceneKeys.hpp"

namespace Desktop::Sim::SceneReading {

namespace {

namespace ApplicationKey = SceneFormat::ApplicationKey;
namespace ElementKey = SceneFormat::ElementKey;
namespace PressKey = SceneFormat::PressKey;
namespace ValueForm = SceneFormat::ValueForm;

std::vector<std::string> names(const Json& j, const std::string& pointer) {
    if (!j.is_array()) fail(pointer, std::string("expected an array of names, found ") + typeName(j));
    std::vector<std::string> list;
    for (std::size_t i = 0; i < j.size(); ++i)
        list.push_back(asString(j[i], at(pointer, i)));
    return list;
}

// What an application object holds besides its element.
std::vector<Field> applicationFields(SceneApplication& application) {
    return {
        readByTheTreePass(ApplicationKey::pid),
        readByTheTreePass(ElementKey::id),
        readByTheTreePass(ApplicationKey::windows),
        readByTheTreePass(ElementKey::children),
        field(ApplicationKey::name, application.name, asString),
        field(ApplicationKey::bundleId, application.bundleId, asString),
        field(ApplicationKey::responseTime, application.responseTime, asDuration),
        field(ApplicationKey::quitAfterRequests, application.quitAfterRequests, asInteger<std::uint64_t>),
    };
}

// What an application element says about itself, unless the scene says otherwise.
void addApplicationDefaults(SceneElement& element, const Json& j) {
    if (element.attribute(SceneFormat::roleAttribute) == nullptr) {
        element.attributes.insert(element.attributes.begin(),
                                  {std::string(SceneFormat::roleAttribute),
                                   AttributeRead{0, SceneValue{std::string(SceneFormat::applicationRole)}}});
    }
    if (element.attribute(SceneFormat::titleAttribute) == nullptr && j.contains(ApplicationKey::name)) {
        element.attributes.emplace_back(
            SceneFormat::titleAttribute,
            AttributeRead{0, SceneValue{j[ApplicationKey::name].get<std::string>()}});
    }
}

class TreeReader {
public:
    explicit TreeReader(Scene& scene) : scene_(scene) {}

    void read(const Json& apps, const std::string& appsPointer) {
        expectArray(apps, appsPointer);
        for (std::size_t i = 0; i < apps.size(); ++i)
            layOutApplication(apps[i], at(appsPointer, i), i);
        for (const auto& ref : childRefs_) {
            const NodeIndex child = reference(*ref.id, ref.pointer, ids_);
            scene_.elements[ref.parent].children[ref.slot] = child;
        }
        for (NodeIndex node = 0; node < scene_.elements.size(); ++node)
            readDetails(node);
        assignHashes();
    }

private:
    Scene& scene_;
    std::vector<const Json*> sources_;  // each element's JSON, by node index
    ElementIds ids_;
    struct ChildRef {
        NodeIndex parent = 0;
        std::size_t slot = 0;
        const Json* id = nullptr;
        std::string pointer;
    };
    std::vector<ChildRef> childRefs_;

    void layOutApplication(const Json& app, const std::string& pointer, std::size_t index) {
        if (!app.is_object()) fail(pointer, std::string("expected an object, found ") + typeName(app));
        SceneApplication application;
        if (!app.contains(ApplicationKey::pid))
            fail(pointer, "an application needs a " + inQuotes(ApplicationKey::pid));
        application.pid = asInteger<Pid>(app[ApplicationKey::pid], at(pointer, ApplicationKey::pid));
        if (scene_.application(application.pid) != nullptr) {
            fail(at(pointer, ApplicationKey::pid),
                 "another application has pid " + std::to_string(application.pid));
        }
        application.element = addElement(app, pointer, index, std::nullopt, true);
        scene_.applications.push_back(std::move(application));
    }

    NodeIndex addElement(const Json& j, const std::string& pointer, std::size_t app,
                         std::optional<NodeIndex> parent, bool isApplication) {
        if (!j.is_object()) fail(pointer, std::string("expected an element object, found ") + typeName(j));
        const NodeIndex index = scene_.elements.size();
        SceneElement element;
        element.pointer = pointer;
        element.application = app;
        element.parent = parent;
        element.isApplication = isApplication;
        element.id = idOf(j, pointer, index);
        scene_.elements.push_back(std::move(element));
        sources_.push_back(&j);
        if (isApplication && j.contains(ApplicationKey::windows)) {
            auto windows = addList(j, pointer, ApplicationKey::windows, app, index);
            scene_.elements[index].windows = std::move(windows);
        }
        if (j.contains(ElementKey::children)) {
            auto children = addList(j, pointer, ElementKey::children, app, index);
            scene_.elements[index].children = std::move(children);
        } else if (isApplication) {
            scene_.elements[index].children = scene_.elements[index].windows;
        }
        return index;
    }

    // The element's id, unique in the scene, when it has one.
    std::optional<std::string> idOf(const Json& j, const std::string& pointer, NodeIndex index) {
        if (!j.contains(ElementKey::id)) return std::nullopt;
        const auto idPointer = at(pointer, ElementKey::id);
        const auto& id = asString(j[ElementKey::id], idPointer);
        if (id.empty()) fail(idPointer, "an id cannot be empty");
        if (const auto existing = ids_.find(id); existing != ids_.end()) {
            fail(idPointer, "duplicate id " + inQuotes(id) + " (also at " +
                                scene_.elements[existing->second].pointer + ")");
        }
        ids_.emplace(id, index);
        return id;
    }

    // The windows or children of the element at `index`.
    std::vector<NodeIndex> addList(const Json& j, const std::string& pointer, std::string_view key,
                                   std::size_t app, NodeIndex index) {
        std::vector<NodeIndex> nodes;
        const auto listPointer = at(pointer, key);
        const auto& list = j[std::string(key)];
        if (!list.is_array()) fail(listPointer, std::string("expected an array, found ") + typeName(list));
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto entryPointer = at(listPointer, i);
            if (key == ElementKey::children && list[i].is_object() && list[i].contains(ValueForm::ref)) {
                // An element shown again under another parent (a cycle when it is an
                // ancestor): resolved once every id is known.
                expectObject(list[i], entryPointer, {ValueForm::ref});
                childRefs_.push_back(
                    {index, nodes.size(), &list[i][ValueForm::ref], at(entryPointer, ValueForm::ref)});
                nodes.push_back(index);
                continue;
            }
            nodes.push_back(addElement(list[i], entryPointer, app, index, false));
        }
        return nodes;
    }

    // Everything of an element but its place in the tree, once every element exists.
    void readDetails(NodeIndex node) {
        const Json& j = *sources_[node];
        // Copies: the readers below take the element itself, which stays where it is,
        // since no element is added once the trees are laid out.
        const std::string pointer = scene_.elements[node].pointer;
        const bool isApplication = scene_.elements[node].isApplication;
        std::vector<Field> fields =
            isApplication ? applicationFields(scene_.applications[scene_.elements[node].application])
                          : std::vector<Field>{readByTheTreePass(ElementKey::id),
                                               readByTheTreePass(ElementKey::children)};
        addElementFields(fields, node);
        if (!isApplication) addChildFields(fields, node);
        readFields(j, pointer, fields);
        if (isApplication) addApplicationDefaults(scene_.elements[node], j);
    }

    // The attributes, names, actions and write of any element, an application's included.
    void addElementFields(std::vector<Field>& fields, NodeIndex node) {
        SceneElement& element = scene_.elements[node];
        addShorthandFields(fields, element);
        fields.push_back(
            {ElementKey::attributes, [this, &element](const Json& value, const std::string& pointer) {
                 readAttributes(element, value, pointer);
             }});
        fields.push_back(
            {ElementKey::attributeNames, [this, &element](const Json& value, const std::string& pointer) {
                 namesOrError(value, pointer, element.extraAttributeNames, element.attributeNamesError);
             }});
        fields.push_back(
            {ElementKey::actions, [this, &element](const Json& value, const std::string& pointer) {
                 namesOrError(value, pointer, element.actions, element.actionNamesError);
             }});
        fields.push_back(field(ElementKey::settable, element.settable, names));
        fields.push_back(field(ElementKey::setError, element.setError, axErrorCode));
        fields.push_back(field(ElementKey::hash, element.hash, asInteger<std::uint64_t>));
    }

    // The string attributes by their short keys, then the URL, in the names list's order.
    void addShorthandFields(std::vector<Field>& fields, SceneElement& element) {
        std::vector<SceneFormat::AttributeShorthand> shorthands(SceneFormat::stringShorthands.begin(),
                                                                SceneFormat::stringShorthands.end());
        shorthands.push_back(SceneFormat::urlShorthand);
        for (const auto& [key, attribute] : shorthands) {
            fields.push_back({key, [this, &element, key = key, attribute = attribute](
                                       const Json& value, const std::string& pointer) {
                                  AttributeRead read;
                                  if (key == SceneFormat::urlShorthand.key && value.is_string()) {
                                      read.value.data = Url{value.get<std::string>()};
                                  } else {
                                      read = attributeRead(value, pointer, ids_);
                                  }
                                  element.attributes.emplace_back(attribute, std::move(read));
                              }});
        }
    }

    // What only an element below an application holds.
    void addChildFields(std::vector<Field>& fields, NodeIndex node) {
        SceneElement& element = scene_.elements[node];
        fields.push_back(field(ElementKey::responseTime, element.responseTime, asDuration));
        fields.push_back(field(ElementKey::hidden, element.hidden, asBool));
        fields.push_back({ElementKey::press, [this, &element](const Json& value, const std::string& pointer) {
                              element.press = pressEffect(value, pointer);
                          }});
        for (const std::string_view flag : {ElementKey::focused, ElementKey::main}) {
            fields.push_back({flag, [this, node, flag](const Json& value, const std::string& pointer) {
                                  if (asBool(value, pointer)) markWindow(node, flag, pointer);
                              }});
        }
    }

    void readAttributes(SceneElement& element, const Json& attributes, const std::string& pointer) {
        if (!attributes.is_object()) {
            fail(pointer, std::string("expected an object, found ") + typeName(attributes));
        }
        for (const auto& [name, value] : attributes.items()) {
            if (element.attribute(name) != nullptr) {
                fail(at(pointer, name), "attribute " + inQuotes(name) + " is given twice");
            }
            element.attributes.emplace_back(name, attributeRead(value, at(pointer, name), ids_));
        }
    }

    // The application's focused or main window is this one.
    void markWindow(NodeIndex node, std::string_view flag, const std::string& pointer) {
        const auto parent = scene_.elements[node].parent;
        const bool isWindow = parent && scene_.elements[*parent].isApplication &&
                              std::ranges::count(scene_.elements[*parent].windows, node) > 0;
        if (!isWindow) fail(pointer, "only a window of an application can be " + std::string(flag));
        auto& app = scene_.elements[*parent];
        auto& slot = flag == ElementKey::focused ? app.focusedWindow : app.mainWindow;
        if (slot) {
            fail(pointer, "another window of this application is already " + std::string(flag) + " (" +
                              scene_.elements[*slot].pointer + ")");
        }
        slot = node;
    }

    void assignHashes() {
        std::set<std::uint64_t> used;
        for (NodeIndex node = 0; node < scene_.elements.size(); ++node) {
            if (sources_[node]->contains(ElementKey::hash)) used.insert(scene_.elements[node].hash);
        }
        // Distinct from each other and from every hash the scene chose, and the same
        // on every run of the same scene.
        std::uint64_t next = 0x51A0000;
        for (NodeIndex node = 0; node < scene_.elements.size(); ++node) {
            if (sources_[node]->contains(ElementKey::hash)) continue;
            while (used.contains(next))
                ++next;
            scene_.elements[node].hash = next++;
        }
    }

    PressEffect pressEffect(const Json& j, const std::string& pointer) {
        PressEffect effect;
        const auto ids = [this](const Json& value, const std::string& at) {
            return references(value, at, ids_);
        };
        readFields(j, pointer,
                   {
                       field(PressKey::show, effect.show, ids),
                       field(PressKey::hide, effect.hide, ids),
                       field(PressKey::toggle, effect.toggle, ids),
                       field(PressKey::error, effect.error, axErrorCode),
                   });
        return effect;
    }

    void namesOrError(const Json& j, const std::string& pointer, SceneList& list,
                      std::optional<std::int32_t>& error) {
        if (const auto entry = singleKey(j); entry && entry->key == ValueForm::error) {
            error = axErrorCode(*entry->value, at(pointer, ValueForm::error));
            return;
        }
        if (!j.is_array())
            fail(pointer, std::string("expected an array of names or an error, found ") + typeName(j));
        for (std::size_t i = 0; i < j.size(); ++i)
            list.push_back(sceneValue(j[i], at(pointer, i), ids_));
    }
};

}  // namespace

void readApplications(const Json& j, const std::string& pointer, Scene& scene) {
    TreeReader(scene).read(j, pointer);
}

void readFrontmost(const Json& j, const std::string& pointer, Scene& scene) {
    if (j.is_null()) return;
    const auto pid = asInteger<Pid>(j, pointer);
    for (std::size_t i = 0; i < scene.applications.size(); ++i) {
        if (scene.applications[i].pid == pid) {
            scene.frontmost = i;
            return;
        }
    }
    fail(pointer, "no application has pid " + std::to_string(pid));
}

}  // namespace Desktop::Sim::SceneReading
