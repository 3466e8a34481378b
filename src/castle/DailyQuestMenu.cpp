#include "castle/DailyQuestMenu.h"

#include <vector>

#include "core/ListText.h"

void DailyQuestMenu::AddToQuest(int questID) {
    if (questID < 0 || questID >= questCount) return;
    Vec3& quest = questAmounts[static_cast<size_t>(questID)];
    if (quest.x < quest.y) quest.x += 1.f;
}

std::string DailyQuestMenu::GetDailyQuestAmounts(bool getCurrent) const {
    std::vector<float> values;
    for (const auto& quest : questAmounts) values.push_back(getCurrent ? quest.x : quest.z);
    return JoinFloats(values);
}

std::string DailyQuestMenu::GetChestCollected() const {
    return JoinFloats(std::vector<float>(chestsCollected.begin(), chestsCollected.end()));
}

void DailyQuestMenu::SetDailyQuestAmounts(const std::string& text) {
    const auto values = SplitFloats(text);
    for (size_t i = 0; i < values.size() && i < questAmounts.size(); ++i) questAmounts[i].x = values[i];
}

void DailyQuestMenu::SetDailyQuestCompleted(const std::string& text) {
    const auto values = SplitFloats(text);
    for (size_t i = 0; i < values.size() && i < questAmounts.size(); ++i) questAmounts[i].z = values[i];
}

void DailyQuestMenu::SetDailyChestsCollected(const std::string& text) {
    const auto values = SplitFloats(text);
    for (size_t i = 0; i < values.size() && i < chestsCollected.size(); ++i) chestsCollected[i] = values[i];
}

void DailyQuestMenu::ResetDailyQuests() {
    for (auto& quest : questAmounts) quest.x = quest.z = 0.f;
    chestsCollected.fill(0.f);
}
