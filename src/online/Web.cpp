#include "online/Web.h"

#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "platform/Device.h"

void Web::OnCreate() { web = Ref<Web>(this); }

std::vector<int> Web::TryParseSplit(const std::string& text) { return Helpers::TryParseSplit(text); }

bool Web::CheckInternetConnection() {
    SaveLoad::internetConnected = Device::internetReachability() != Device::Reachability::NotReachable;
    return SaveLoad::internetConnected;
}
