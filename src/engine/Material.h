#pragma once
// A material is a bag of named shader properties (floats and colours) shared by the renderers that
// hold it: tinting a shared material tints every bubble wearing it. Copying a material makes an
// independent instance (a renderer's own material).
#include <map>
#include <memory>
#include <string>

#include "engine/Math.h"

class Material {
public:
    explicit Material(std::string materialName = "Material") : name(std::move(materialName)) {}
    static std::shared_ptr<Material> Create(const std::string& name) { return std::make_shared<Material>(name); }
    // A fresh instance carrying the same properties.
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    std::string name;

    void SetFloat(int id, float value) { m_Floats[id] = value; }
    void SetFloat(const std::string& property, float value);
    float GetFloat(int id, float fallback = 0) const;
    float GetFloat(const std::string& property, float fallback = 0) const;
    bool HasFloat(int id) const { return m_Floats.count(id) > 0; }
    bool HasFloat(const std::string& property) const;

    void SetColor(int id, Color value) { m_Colors[id] = value; }
    void SetColor(const std::string& property, Color value);
    Color GetColor(int id, Color fallback = {}) const;
    Color GetColor(const std::string& property, Color fallback = {}) const;
    bool HasColor(int id) const { return m_Colors.count(id) > 0; }
    bool HasColor(const std::string& property) const;

private:
    std::map<int, float> m_Floats;
    std::map<int, Color> m_Colors;
};
