// The split helpers of saved texts: any text cuts into pieces that join back to it, and reads as finite numbers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/ListText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto pieces = Split(text, ',');
    std::string joined;
    for (size_t i = 0; i < pieces.size(); ++i) joined += (i ? "," : "") + pieces[i];
    if (joined != text) std::abort();
    const auto values = SplitFloats(text);
    if (values.size() != pieces.size()) std::abort();
    for (float v : values)
        if (!std::isfinite(v)) std::abort();
    // What is written back reads back as the same numbers (below the normal range a float has no text here).
    const auto again = SplitFloats(JoinFloats(values));
    for (size_t i = 0; i < values.size(); ++i)
        if ((std::isnormal(values[i]) || values[i] == 0.f) && again[i] != values[i]) std::abort();
    return 0;
}
