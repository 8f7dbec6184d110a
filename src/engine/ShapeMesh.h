#pragma once
// Shapes as triangle meshes with a one-pixel alpha fringe, so edges look smooth where a GPU draws
// them: the way the painter draws on a renderer it does not write the pixels of.
#include <SDL.h>

#include <vector>

#include "engine/Math.h"

struct ShapeMesh {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    static ShapeMesh FillCircle(Vector2 center, float radius, Color color);
    static ShapeMesh StrokeCircle(Vector2 center, float radius, float thickness, Color color);
    static ShapeMesh FillRoundedRect(Rect rect, float radius, Color color);
    static ShapeMesh StrokeRoundedRect(Rect rect, float radius, float thickness, Color color);
    // A simple polygon (ear clipping; what is not simple is fanned), points already deduplicated.
    static ShapeMesh FillPolygon(const std::vector<Vector2>& points, Color color);
    // A shaded dome with its soft shadow under it.
    static ShapeMesh Dome(Vector2 center, float radius, Color base, float light, float sunk);

private:
    struct Outline {
        std::vector<Vector2> points;
        std::vector<Vector2> normals;  // outward, unit length
    };
    static Outline CircleOutline(Vector2 center, float radius);
    static Outline RoundedRectOutline(Rect rect, float radius);
    static ShapeMesh FillOutline(const Outline& outline, Vector2 center, Color color);
    static ShapeMesh StrokeOutline(const Outline& outline, float thickness, Color color);
    void AddDropShadow(Vector2 center, float radius, float alpha);
    void Add(const ShapeMesh& other);
};
