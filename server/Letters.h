#pragma once
#include <optional>
#include <string>

#include "AccountTemplate.h"
#include "Store.h"

// Why a letter cannot be sent: a title or message the mailbox cannot store, or an attachment that is not
// one of the game's letter types or points outside the game's lists; none when it can.
std::optional<std::string> LetterProblem(const Letter& letter, const LetterLimits& limits);
