// The cloud readers over the account's records as the service sends them: the input is a document like
// data/new-account.json ({"records": {"user_userData": {"gold": {"int": 5}, ...}, ...}}), read in the online
// load's order until a record does not fit ("newWeek": true reads them as in a new calendar week). Any record
// is read into range or refused with BackendReadError: no read past a list, no overflow, no other exception.
#include <cstddef>
#include <cstdint>
#include <span>

#include <nlohmann/json.hpp>

#include "FuzzGame.h"
#include "online/WebLoad.h"
#include "platform/BackendObject.h"
#include "platform/BackendValue.h"

namespace {
// Runs the readers in order; false at the first record that does not fit.
bool ReadAll(std::span<const WebLoad::RecordLoad> loads, const nlohmann::json& records, SaveLoad& sl) {
    for (const WebLoad::RecordLoad& load : loads) {
        const nlohmann::json fields = records.value(load.pointer, nlohmann::json::object());
        try {
            load.read(BackendObject::OfClass({}, "UserData", load.pointer, &fields), sl);
        } catch (const BackendReadError&) {
            return false;
        }
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (!document.is_object() || !document.contains("records") || !document["records"].is_object()) return 0;
    const nlohmann::json& records = document["records"];
    FuzzGame& game = FuzzGame::Shared();
    SaveLoad& sl = game.NewGame();
    const bool newWeek = document.value("newWeek", false);
    const WebLoad::RecordLoad towns[] = {{"user_town", WebLoad::TownsReader(newWeek)}};
    if (ReadAll(WebLoad::FirstRecords(), records, sl) && ReadAll(towns, records, sl) &&
        (newWeek || ReadAll(WebLoad::TownRecords(), records, sl)))
        ReadAll(WebLoad::LastRecords(), records, sl);
    game.Frame();
    return 0;
}
