#include "core/SaveLoad.h"
#include "platform/Log.h"

void SaveLoad::SaveNoMatterWhatOnline(bool /*saveStart*/) {
    if (!gameActive) return;
    Log("Saving");
    onlineCheckFail = false;
}
