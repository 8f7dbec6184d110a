/*
 * Runs a named recipe on a fresh child object. Ids count up from 1000 in an atomic, so templates
 * built on different threads still differ.
 */
#include "kit/PoolTemplate.h"

#include <atomic>

#include "engine/GameObject.h"

namespace Core {
namespace {
std::atomic<int> g_NextInstanceId{1000};
}

PoolTemplate::PoolTemplate(std::string name, Build build)
    : m_Name(std::move(name)), m_Build(std::move(build)), m_InstanceId(g_NextInstanceId++) {}

GameObject* PoolTemplate::Instantiate(GameObject* parent) const {
    if (!parent) return nullptr;
    GameObject* object = parent->CreateChild(m_Name);
    if (m_Build) m_Build(*object);
    return object;
}

}  // namespace Core
