#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class Text;

// A floating text over a fighter: damage numbers, "MISS" and points swell up once and vanish.
class DamageText : public Component {
public:
    // Colour codes of the texts.
    enum ColorCode { physicalRed = 0, magicCyan = 1, pointsYellow = 2, missWhite = 3 };
    static constexpr int criticalSize = 20, normalSize = 14;

    Ref<Text> text;

    // A number in the general decimal format: up to seven significant digits, no trailing zeros ("2.5", "-3").
    static std::string NumberText(float value);

    // Pops the text up once in a colour code (any other code keeps the colour of the last message).
    Routine SummonDamageText(std::string damage, bool isCritical, int color);
    // Points of the decoration editor: red when taken away, yellow with a "+" when added.
    Routine SummonDecoText(int points, bool isRemove);
    // Stops the text's routines and hides it.
    void StopAll();

private:
    Routine Pop();
};
