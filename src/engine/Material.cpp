/*
 * Stores and finds shader properties by name or by number. The overloads taking a name turn it
 * into an id with PropertyId::Of and pass it to the id overloads, so both ways reach the same
 * entry.
 */
#include "engine/Material.h"

#include "engine/PropertyId.h"

void Material::SetFloat(const std::string& property, float value) { SetFloat(PropertyId::Of(property), value); }

float Material::GetFloat(int id, float fallback) const {
    // Uses find because operator[] would add a zero entry, and HasFloat would then report it as
    // set.
    auto it = m_Floats.find(id);
    return it == m_Floats.end() ? fallback : it->second;
}
float Material::GetFloat(const std::string& property, float fallback) const {
    return GetFloat(PropertyId::Of(property), fallback);
}
bool Material::HasFloat(const std::string& property) const { return HasFloat(PropertyId::Of(property)); }

void Material::SetColor(const std::string& property, Color value) { SetColor(PropertyId::Of(property), value); }

Color Material::GetColor(int id, Color fallback) const {
    auto it = m_Colors.find(id);
    return it == m_Colors.end() ? fallback : it->second;
}
Color Material::GetColor(const std::string& property, Color fallback) const {
    return GetColor(PropertyId::Of(property), fallback);
}
bool Material::HasColor(const std::string& property) const { return HasColor(PropertyId::Of(property)); }
