// The mailbox. Each row: English, Japanese, Korean, German.
#include "text/Language.h"

const LangTexts Language::mailbox = {"Mailbox", "メールボックス", "우편함", "Postfach"};
