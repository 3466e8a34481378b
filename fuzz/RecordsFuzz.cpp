// Record files: any text either reads as records, field by field as the loader's readers take them, or stops
// with a RecordError; never a crash, a hang or a wrapped number.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/RecordReader.h"

namespace {

// Reads every field of a record as each kind the loader knows, keeping only the faults it reports.
void ReadEveryWay(const nlohmann::json& record) {
    for (const auto& item : record.items()) {
        const std::string& field = item.key();
        const auto attempt = [&](auto out) {
            try {
                RecordReader reader(record, "fuzz record");
                reader.Get(field.c_str(), out);
            } catch (const RecordError&) {
            }
        };
        attempt(int{});
        attempt(float{});
        attempt(bool{});
        attempt(std::string{});
        attempt(LangTexts{});
        attempt(Vec2{});
        attempt(Vec3{});
        attempt(std::array<float, 4>{});
        attempt(std::vector<int>{});
        attempt(std::vector<float>{});
        attempt(std::vector<std::string>{});
        attempt(std::vector<Vec3>{});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const nlohmann::json document =
            ParseRecordFile(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
        if (!document.is_object()) return 0;
        for (const auto& [list, records] : document.items())
            if (records.is_array())
                for (const auto& record : records)
                    if (record.is_object()) ReadEveryWay(record);
    } catch (const RecordError&) {
    }
    return 0;
}
