#pragma once
// What a pool copies: a named recipe that builds one object under a parent. Each template has
// its own instance id, from which the kit names the template's pool.
#include <functional>
#include <string>

class GameObject;

namespace Core {

class PoolTemplate {
public:
    using Build = std::function<void(GameObject& object)>;

    PoolTemplate(std::string name, Build build);

    const std::string& Name() const { return m_Name; }
    int InstanceId() const { return m_InstanceId; }
    // A new copy under `parent`, named after the template.
    GameObject* Instantiate(GameObject* parent) const;

private:
    std::string m_Name;
    Build m_Build;
    int m_InstanceId;
};

}  // namespace Core
