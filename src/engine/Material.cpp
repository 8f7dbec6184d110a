#include "engine/Material.h"

#include "engine/Shader.h"

void Material::SetFloat(const std::string& property, float value) { SetFloat(Shader::PropertyToID(property), value); }

float Material::GetFloat(int id, float fallback) const {
    auto it = m_Floats.find(id);
    return it == m_Floats.end() ? fallback : it->second;
}
float Material::GetFloat(const std::string& property, float fallback) const {
    return GetFloat(Shader::PropertyToID(property), fallback);
}
bool Material::HasFloat(const std::string& property) const { return HasFloat(Shader::PropertyToID(property)); }

void Material::SetColor(const std::string& property, Color value) { SetColor(Shader::PropertyToID(property), value); }

Color Material::GetColor(int id, Color fallback) const {
    auto it = m_Colors.find(id);
    return it == m_Colors.end() ? fallback : it->second;
}
Color Material::GetColor(const std::string& property, Color fallback) const {
    return GetColor(Shader::PropertyToID(property), fallback);
}
bool Material::HasColor(const std::string& property) const { return HasColor(Shader::PropertyToID(property)); }
