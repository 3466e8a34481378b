#include "online/Web.h"

#include "core/Helpers.h"

void Web::OnCreate() { web = Ref<Web>(this); }

std::vector<int> Web::TryParseSplit(const std::string& text) { return Helpers::TryParseSplit(text); }
