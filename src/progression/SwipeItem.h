#pragma once
// One place of the mode carousel: the card and the page marker under the carousel that stands
// for it.
class UI_ScrollerItem;
struct Transform;

struct SwipeItem {
    UI_ScrollerItem* Item = nullptr;
    Transform* Node = nullptr;
};
