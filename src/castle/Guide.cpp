/*
 * Builds one dialogue from the lines and passes it on; an empty list shows nothing.
 */
#include "castle/Guide.h"

#include "core/Dialogue.h"
#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "text/Language.h"

void GuideSays(SaveLoad& sl, const std::vector<std::string>& lines) {
    const Helpers* helper = sl.helper.get();
    // Without a helper or faces, the lines are spoken with an empty picture.
    const Picture face = helper && !helper->npcFaces.empty() ? helper->npcFaces.front() : Picture{};
    std::vector<Dialogue> dialogue;
    for (const auto& line : lines) dialogue.emplace_back(face, CurrentText(Language::Lumino), line);
    if (!dialogue.empty()) sl.StoryMessage(dialogue);
}
