// What playing a path does, in place of decoding the file there.

#include "Desktop/sim/SceneReading.hpp"
#include "SceneFormat/SceneKeys.hpp"

namespace Desktop::Sim::SceneReading {

// Maps each path key of the object to its SceneFile. Each entry goes through readFields, so any
// key outside the five fails, and the path is escaped into the pointer. Fields left out keep
// SceneFile's defaults, and the play key is stored as playSucceeds.
std::map<std::string, SceneFile> readFiles(const Json& j, const std::string& pointer) {
    namespace FileKey = SceneFormat::FileKey;
    if (!j.is_object()) fail(pointer, std::string("expected an object keyed by path, found ") + typeName(j));
    std::map<std::string, SceneFile> files;
    for (const auto& [path, entry] : j.items()) {
        SceneFile file;
        readFields(entry, at(pointer, path),
                   {
                       field(FileKey::duration, file.duration, asDuration),
                       field(FileKey::loadError, file.loadError, asString),
                       field(FileKey::playReturns, file.playSucceeds, asBool),
                       field(FileKey::stalls, file.stalls, asBool),
                       field(FileKey::exists, file.exists, asBool),
                   });
        files.emplace(path, std::move(file));
    }
    return files;
}

}  // namespace Desktop::Sim::SceneReading
