#pragma once
#include "platform/Color.h"

// The colours the screens share, named by how they look; each screen's layout gives them its own roles (a bar's
// back, a row, a frame). A colour only one screen paints stays in that screen's file.
namespace palette {
// The pixel palette most screens are painted in.
inline constexpr Color ink = Color::FromBytes(0x1a, 0x1c, 0x2c);
inline constexpr Color plum = Color::FromBytes(0x5d, 0x27, 0x5d);
inline constexpr Color berry = Color::FromBytes(0xb1, 0x3e, 0x53);
inline constexpr Color coral = Color::FromBytes(0xef, 0x7d, 0x57);
inline constexpr Color gold = Color::FromBytes(0xff, 0xcd, 0x75);
inline constexpr Color lime = Color::FromBytes(0xa7, 0xf0, 0x70);
inline constexpr Color green = Color::FromBytes(0x38, 0xb7, 0x64);
inline constexpr Color teal = Color::FromBytes(0x25, 0x71, 0x79);
inline constexpr Color navy = Color::FromBytes(0x29, 0x36, 0x6f);
inline constexpr Color blue = Color::FromBytes(0x3b, 0x5d, 0xc9);
inline constexpr Color sky = Color::FromBytes(0x41, 0xa6, 0xf6);
inline constexpr Color snow = Color::FromBytes(0xf4, 0xf4, 0xf4);
inline constexpr Color slate = Color::FromBytes(0x33, 0x3c, 0x57);

// The darker and earthier shades beside it.
inline constexpr Color steel = Color::FromBytes(0x59, 0x67, 0x75);
inline constexpr Color shadow = Color::FromBytes(0x22, 0x20, 0x34);
inline constexpr Color deepSea = Color::FromBytes(0x26, 0x2b, 0x44);
inline constexpr Color sand = Color::FromBytes(0xd9, 0xa0, 0x66);
inline constexpr Color oak = Color::FromBytes(0x8f, 0x56, 0x3b);

// The hero bars of the tavern and the mage tower: the back and the experience.
inline constexpr Color abyss = Color::FromBytes(0x18, 0x14, 0x25);
inline constexpr Color amber = Color::FromBytes(0xfe, 0xae, 0x34);

// The title's, the dialogues' and the pop-ups' panels and buttons.
inline constexpr Color midnight = Color::FromBytes(22, 26, 52);
inline constexpr Color violet = Color::FromBytes(70, 58, 110);
inline constexpr Color straw = Color::FromBytes(210, 200, 150);
inline constexpr Color moss = Color::FromBytes(56, 120, 74);
inline constexpr Color fern = Color::FromBytes(56, 110, 74);
inline constexpr Color brick = Color::FromBytes(150, 52, 44);
}  // namespace palette
