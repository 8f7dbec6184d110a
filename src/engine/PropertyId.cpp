/*
 * Interns names as ints under one lock: the map finds a name's id, and the vector, indexed by id,
 * gives the name back.
 */
#include "engine/PropertyId.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace {
struct Registry {
    std::mutex lock;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names{""};  // id 0 is never a property
};
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
}  // namespace

int PropertyId::Of(const std::string& name) {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    auto it = r.ids.find(name);
    if (it != r.ids.end()) return it->second;
    // The next free index becomes the id, so the first name gets 1; entries must never be removed
    // or reordered.
    int id = static_cast<int>(r.names.size());
    r.names.push_back(name);
    r.ids.emplace(name, id);
    return id;
}

std::string PropertyId::NameOf(int id) {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    if (id <= 0 || id >= static_cast<int>(r.names.size())) return {};
    return r.names[id];
}
