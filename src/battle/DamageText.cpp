/*
 * Shows short messages over a fighter. Both summon routines set the text's look first and then
 * wait on Pop, which shows the object, swells it and hides it again; without a text component they
 * end at once.
 */
#include "battle/DamageText.h"

#include "core/RecordMath.h"


#include "core/Helpers.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace {
constexpr Color yellow{1.f, 0.92156863f, 0.015686275f, 1.f};

void SetColor(Text& text, int code) {
    switch (code) {
        case DamageText::physicalRed: text.color = {1.f, 0.f, 0.f, 1.f}; break;
        case DamageText::magicCyan: text.color = {0.f, 1.f, 1.f, 1.f}; break;
        case DamageText::pointsYellow: text.color = yellow; break;
        case DamageText::missWhite: text.color = Color::White(); break;
        default: break;
    }
}
}  // namespace

std::string DamageText::NumberText(float value) { return GeneralText(value); }

Routine DamageText::SummonDamageText(std::string damage, bool isCritical, int color) {
    if (!text) co_return;
    SetColor(*text, color);
    text->fontSize = isCritical ? criticalSize : normalSize;
    text->text = damage;
    co_await Pop();
}

Routine DamageText::SummonDecoText(int points, bool isRemove) {
    if (!text) co_return;
    Helpers* helper = Helpers::staticHelper.get();
    // Without the shared helper the class's constant red stands in.
    text->color = isRemove ? (helper ? helper->redColor : Helpers::red) : yellow;
    // Only additions get a sign put in front: 5 reads "+5" when added and "5" when removed.
    text->text = isRemove ? std::to_string(points) : "+" + std::to_string(points);
    co_await Pop();
}

Routine DamageText::Pop() {
    object().SetShown(true);
    co_await Helpers::BloatObject(&object(), 0.1f, 2.f);
    object().SetShown(false);
}

void DamageText::StopAll() {
    StopAllRoutines();
    // A routine stopped in the middle of Pop never reaches its own hiding step, so the object is
    // hidden here.
    object().SetShown(false);
}
