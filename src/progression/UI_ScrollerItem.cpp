/*
 * Hands the carousel this card's mode whenever the card is enabled.
 */
#include "progression/UI_ScrollerItem.h"

#include "progression/UI_Scroller.h"

void UI_ScrollerItem::OnEnable() {
    if (parent) parent->CurMode = Id;
}
