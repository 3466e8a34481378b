#pragma once
#include <vector>

#include "platform/Ref.h"
#include "platform/UiRect.h"
#include "platform/Vec.h"

// Lays the shown entries of a list out in rows of `columns` cells from the top left of the list's content, a
// margin of `margin` around them, and makes the content as large as the cells (never smaller than `minSize`):
// hidden entries leave no gap. Returns how many are shown.
template <class Entry>
int LayOutShown(UiRect& content, const std::vector<Ref<Entry>>& entries, Vec2 cell, int columns, Vec2 margin,
                Vec2 minSize = {}) {
    int shown = 0;
    if (columns < 1) columns = 1;
    for (const auto& entry : entries) {
        if (!entry || !entry->object().shownSelf()) continue;
        UiRect* rect = entry->object().template GetComponent<UiRect>();
        if (!rect) continue;
        const int column = shown % columns, row = shown / columns;
        rect->SetAnchors({0.f, 1.f});
        rect->pivot = {0.5f, 0.5f};
        rect->SetAnchoredPosition({margin.x + cell.x * (static_cast<float>(column) + 0.5f),
                                   -(margin.y + cell.y * (static_cast<float>(row) + 0.5f))});
        ++shown;
    }
    const int rows = (shown + columns - 1) / columns, used = shown < columns ? shown : columns;
    const float width = 2.f * margin.x + cell.x * static_cast<float>(used);
    const float height = 2.f * margin.y + cell.y * static_cast<float>(rows);
    content.SetSize({width > minSize.x ? width : minSize.x, height > minSize.y ? height : minSize.y});
    return shown;
}
