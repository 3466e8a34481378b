/*
 * Turns the text of a record file into checked C++ values, stopping with a RecordError at the
 * first fault. ParseRecordFile builds the JSON document through a parser that tracks its position,
 * so syntax faults can name a place. A RecordReader then takes one record: Require looks a field
 * up and marks it as read, and the Read overloads check type and range before storing.
 * CheckAllRead belongs last, since it refuses each field that nothing has asked for by then.
 * Picture names are gathered along the way in a list the caller may supply.
 */
#include "core/RecordReader.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Keeps messages short: a value whose JSON text exceeds 40 bytes is shown as its first 37 plus
// three dots.
std::string Describe(const nlohmann::json& value) {
    std::string text = value.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// Builds a record file's document while keeping the place being read, so that a fault can name its record and
// field, and nesting stops long before it could exhaust the stack.
class RecordFileParser {
public:
    using Json = nlohmann::json;
    // The outermost object or array counts as level one, so the sixteenth is accepted and the
    // seventeenth refused.
    static constexpr size_t maximumDepth = 16;

    // The file name is held by reference, so the caller's string must outlive the parser.
    RecordFileParser(Json& document, const std::string& file) : dom(document, true), file(file) {}

    // Each value passes through Value() or Open() before it reaches the DOM builder, so array
    // positions are already counted if the builder throws.
    bool null() { return Value() && dom.null(); }
    bool boolean(bool value) { return Value() && dom.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return Value() && dom.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Value() && dom.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const std::string& text) {
        return Value() && dom.number_float(value, text);
    }
    bool string(std::string& value) { return Value() && dom.string(value); }
    bool binary(Json::binary_t& value) { return Value() && dom.binary(value); }
    bool start_object(size_t size) { return Open(false) && dom.start_object(size); }
    bool key(std::string& name) {
        // Keys arrive only inside an object, so the innermost level is that object. The name stays
        // until the next key, which lets a fault in the value report it.
        places.back().key = name;
        return dom.key(name);
    }
    bool end_object() {
        places.pop_back();
        return dom.end_object();
    }
    bool start_array(size_t size) { return Open(true) && dom.start_array(size); }
    bool end_array() {
        places.pop_back();
        return dom.end_array();
    }
    // Throwing here ends the parse at once, so no partly built document reaches the caller.
    [[noreturn]] bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& error) {
        const std::string place = Place();
        throw RecordError(file + ": not valid JSON" + (place.empty() ? "" : " at " + place) + ": " + error.what());
    }

private:
    // An object's field or an array's entry being read.
    struct Level {
        bool array = false;
        // Counts the entries begun so far, so the current entry's zero-based position is one less.
        size_t index = 0;
        std::string key;
    };

    bool Value() {
        if (!places.empty() && places.back().array) ++places.back().index;
        return true;
    }
    bool Open(bool array) {
        // The new container is itself an entry of its parent, so it is counted there before its
        // own level is pushed. Counting after the push would advance the wrong array.
        Value();
        if (places.size() == maximumDepth)
            throw RecordError(file + ", " + Place() + ": nested deeper than " + std::to_string(maximumDepth) + " levels");
        places.push_back({array, 0, {}});
        return true;
    }
    // The list, record and field being read as the record readers name them, then any deeper entries.
    std::string Place() const {
        // For example, inside the second number of "cost" in the second record of "items", the
        // levels hold key items, index 2, key cost, index 2. The result is: items record 1, field
        // "cost"[1].
        std::string place;
        for (size_t level = 0; level < places.size(); ++level) {
            const Level& at = places[level];
            const std::string entry = at.array ? std::to_string(at.index == 0 ? 0 : at.index - 1) : at.key;
            if (level == 0) place += at.array ? "" : entry;
            else if (level == 1 && at.array) place += " record " + entry;
            else if (level == 2 && !at.array) place += ", field \"" + entry + "\"";
            else place += at.array ? "[" + entry + "]" : "." + entry;
        }
        return place;
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom;
    const std::string& file;
    std::vector<Level> places;
};

}  // namespace

nlohmann::json ParseRecordFile(std::string_view text, const std::string& file) {
    nlohmann::json document;
    RecordFileParser parser(document, file);
    // The returned flag needs no check because a syntax fault leaves by exception.
    nlohmann::json::sax_parse(text, &parser);
    return document;
}

RecordReader::RecordReader(const Json& record, std::string where, std::vector<PictureUse>* pictures)
    : record(record), place(std::move(where)), pictures(pictures) {
    // Uses the member because the parameter has already been moved from.
    if (!record.is_object()) throw RecordError(place + ": a record must be a JSON object, not " + Describe(record));
}

bool RecordReader::Has(const char* field) const { return record.contains(field); }

void RecordReader::Fail(const std::string& field, const std::string& message) const {
    throw RecordError(place + ", field \"" + field + "\": " + message);
}

// Marks the field as read only once it is found. Has does not mark, so a field that is merely
// tested for still counts as unknown in CheckAllRead.
const RecordReader::Json& RecordReader::Require(const char* field) {
    auto found = record.find(field);
    if (found == record.end()) Fail(field, "missing");
    read.insert(field);
    return *found;
}

void RecordReader::NotePicture(const std::string& field, const Picture& name) {
    if (name.empty()) Fail(field, "a picture needs a sprite name");
    // Without a list the name is still checked for being empty, but its use is not noted.
    if (pictures) pictures->push_back({place + ", field \"" + field + "\"", name});
}

void RecordReader::GetPicture(const char* field, Picture& out, bool required) {
    // An absent optional picture leaves the caller's value as it was.
    if (!required && !Has(field)) return;
    Get(field, out);
    NotePicture(field, out);
}

void RecordReader::GetPictures(const char* field, std::vector<Picture>& out) {
    Get(field, out);
    for (size_t i = 0; i < out.size(); ++i) NotePicture(std::string(field) + "[" + std::to_string(i) + "]", out[i]);
}

void RecordReader::CheckAllRead() const {
    for (const auto& [key, value] : record.items()) {
        if (!read.count(key)) Fail(key, "not a field of this record");
    }
}

// Returns the zero-based position of the matching name, so the order of the list decides the
// result: with "low", "mid", "high", the text "high" gives 2. A value that is not a string falls
// through to the same message as an unknown name.
int RecordReader::ReadNamed(const char* field, std::initializer_list<const char*> names) {
    const Json& value = Require(field);
    if (value.is_string()) {
        int index = 0;
        for (const char* name : names) {
            if (value.get<std::string>() == name) return index;
            ++index;
        }
    }
    std::string known;
    for (const char* name : names) known += std::string(known.empty() ? "" : ", ") + name;
    Fail(field, "expected one of " + known + ", got " + Describe(value));
}

void RecordReader::Read(const Json& value, const char* field, int& out) const {
    // A number written with a decimal point, such as 3.0, is refused even though its value is
    // whole.
    if (!value.is_number_integer()) Fail(field, "expected a whole number, got " + Describe(value));
    // Read as the JSON holds it: a number above the signed range must not wrap round to a small one.
    const bool inRange = value.is_number_unsigned()
                             ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                             : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                   value.get<int64_t>() <= std::numeric_limits<int>::max();
    if (!inRange) Fail(field, "number out of range: " + Describe(value));
    out = static_cast<int>(value.get<int64_t>());
}

void RecordReader::Read(const Json& value, const char* field, float& out) const {
    if (!value.is_number()) Fail(field, "expected a number, got " + Describe(value));
    const double number = value.get<double>();
    // Checked while still a double, because narrowing a value beyond the float range is undefined:
    // 1e39 is refused here. Whole numbers are accepted too.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        Fail(field, "number out of range: " + Describe(value));
    out = static_cast<float>(number);
}

void RecordReader::Read(const Json& value, const char* field, bool& out) const {
    if (!value.is_boolean()) Fail(field, "expected true or false, got " + Describe(value));
    out = value.get<bool>();
}

void RecordReader::Read(const Json& value, const char* field, std::string& out) const {
    if (!value.is_string()) Fail(field, "expected a text, got " + Describe(value));
    out = value.get<std::string>();
}

void RecordReader::Read(const Json& value, const char* field, LangTexts& out) const {
    // The array test comes first because size() also answers for other kinds: an object gives its
    // member count.
    if (!value.is_array() || value.size() != out.size())
        Fail(field, "expected four texts (English, Japanese, Korean, German), got " + Describe(value));
    for (size_t i = 0; i < out.size(); ++i) {
        if (!value[i].is_string() || value[i].get<std::string>().empty())
            Fail(field, "language " + std::to_string(i) + " must be a text that is not empty");
        out[i] = value[i].get<std::string>();
    }
}

// Goes through the float list, so a bad coordinate is reported with its index, as in "pos[1]",
// before the length is judged. The output changes only when both checks pass.
void RecordReader::Read(const Json& value, const char* field, Vec2& out) const {
    std::vector<float> pair;
    Read(value, field, pair);
    if (pair.size() != 2) Fail(field, "expected two numbers [x, y], got " + Describe(value));
    out = {pair[0], pair[1]};
}

void RecordReader::Read(const Json& value, const char* field, Vec3& out) const {
    std::vector<float> triple;
    Read(value, field, triple);
    if (triple.size() != 3) Fail(field, "expected three numbers [x, y, z], got " + Describe(value));
    out = {triple[0], triple[1], triple[2]};
}

void RecordReader::Read(const Json& value, const char* field, std::array<float, 4>& out) const {
    std::vector<float> four;
    Read(value, field, four);
    if (four.size() != 4) Fail(field, "expected four numbers, got " + Describe(value));
    for (size_t i = 0; i < 4; ++i) out[i] = four[i];
}

void RecordReader::Read(const Json& value, const char* field, ObjectTemplate& out) const {
    // Only the name is filled in; the template's other contents are left alone.
    Read(value, field, out.name);
    if (out.name.empty()) Fail(field, "an object template needs a name");
}

void RecordReader::Read(const Json& value, const char* field, std::vector<int>& out) const {
    if (!value.is_array()) Fail(field, "expected a list of whole numbers, got " + Describe(value));
    // The list replaces what the vector held, and an empty JSON list gives an empty vector.
    out.clear();
    for (size_t i = 0; i < value.size(); ++i) {
        out.push_back(0);
        // The indexed name is a temporary that lives until this call returns, long enough for Fail
        // to copy it into the message.
        Read(value[i], (std::string(field) + "[" + std::to_string(i) + "]").c_str(), out.back());
    }
}

void RecordReader::Read(const Json& value, const char* field, std::vector<float>& out) const {
    if (!value.is_array()) Fail(field, "expected a list of numbers, got " + Describe(value));
    out.clear();
    for (size_t i = 0; i < value.size(); ++i) {
        out.push_back(0.f);
        Read(value[i], (std::string(field) + "[" + std::to_string(i) + "]").c_str(), out.back());
    }
}

void RecordReader::Read(const Json& value, const char* field, std::vector<std::string>& out) const {
    if (!value.is_array()) Fail(field, "expected a list of texts, got " + Describe(value));
    out.clear();
    for (size_t i = 0; i < value.size(); ++i) {
        out.emplace_back();
        // Empty texts are accepted here, unlike in the language texts above.
        Read(value[i], (std::string(field) + "[" + std::to_string(i) + "]").c_str(), out.back());
    }
}

// Shared by both point lists; the type of Point selects the Read overload for each entry, and
// shape serves only the message. Indexes nest, so a bad x in the third point of "path" is reported
// as "path[2][0]".
template <class Point>
void RecordReader::ReadPoints(const Json& value, const char* field, std::vector<Point>& out, const char* shape) const {
    if (!value.is_array()) Fail(field, std::string("expected a list of ") + shape + ", got " + Describe(value));
    out.clear();
    for (size_t i = 0; i < value.size(); ++i) {
        out.emplace_back();
        Read(value[i], (std::string(field) + "[" + std::to_string(i) + "]").c_str(), out.back());
    }
}

void RecordReader::Read(const Json& value, const char* field, std::vector<Vec2>& out) const {
    ReadPoints(value, field, out, "[x, y]");
}

void RecordReader::Read(const Json& value, const char* field, std::vector<Vec3>& out) const {
    ReadPoints(value, field, out, "[x, y, z]");
}
