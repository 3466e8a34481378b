#pragma once
#include <array>
#include <initializer_list>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/RecordAssets.h"
#include "platform/Vec.h"

// A fault in an authored data file; the message names the file, the record and the field.
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The document of a record file's text. Nesting deeper than any record needs, or a number no field can hold,
// stops with the file and the place in it ("items.json, items record 3, field \"itemAmount\"").
nlohmann::json ParseRecordFile(std::string_view text, const std::string& file);

// A picture named by a record, checked once every file is read.
struct PictureUse {
    std::string where;  // the file, the record and the field
    Picture name;
};

// Reads the fields of one record of a data file. Every fault stops with the file, the record and the field;
// fields the code does not read are faults too, so a misspelt name never passes silently.
class RecordReader {
public:
    using Json = nlohmann::json;

    // where: the file and the record, e.g. "items.json, record 3 (id 3)". Pictures read go to pictures.
    RecordReader(const Json& record, std::string where, std::vector<PictureUse>* pictures = nullptr);

    // Whether the record holds the field.
    bool Has(const char* field) const;
    // A field that must be there.
    template <class T>
    void Get(const char* field, T& out) {
        Read(Require(field), field, out);
    }
    // A field that may be left out: out keeps its value then.
    template <class T>
    void Opt(const char* field, T& out) {
        if (Has(field)) Read(Require(field), field, out);
    }
    // A named value out of a table of names ("healthItem", "Melee"...), stored as its number.
    template <class E>
    void GetNamed(const char* field, E& out, std::initializer_list<const char*> names, bool required = true) {
        if (!required && !Has(field)) return;
        out = static_cast<E>(ReadNamed(field, names));
    }
    // A picture (a sprite name), kept for the check that its sprite exists; required or left as it is.
    void GetPicture(const char* field, Picture& out, bool required = true);
    void GetPictures(const char* field, std::vector<Picture>& out);
    // Stops unless every field of the record was read.
    void CheckAllRead() const;
    // Stops with this record's place and a message about one field.
    [[noreturn]] void Fail(const std::string& field, const std::string& message) const;

    const std::string& where() const { return place; }

private:
    const Json& Require(const char* field);
    int ReadNamed(const char* field, std::initializer_list<const char*> names);
    void Read(const Json& value, const char* field, int& out) const;
    void Read(const Json& value, const char* field, float& out) const;
    void Read(const Json& value, const char* field, bool& out) const;
    void Read(const Json& value, const char* field, std::string& out) const;
    void Read(const Json& value, const char* field, LangTexts& out) const;
    void Read(const Json& value, const char* field, Vec2& out) const;
    void Read(const Json& value, const char* field, Vec3& out) const;
    void Read(const Json& value, const char* field, std::array<float, 4>& out) const;
    void Read(const Json& value, const char* field, ObjectTemplate& out) const;
    void Read(const Json& value, const char* field, std::vector<int>& out) const;
    void Read(const Json& value, const char* field, std::vector<float>& out) const;
    void Read(const Json& value, const char* field, std::vector<std::string>& out) const;
    void Read(const Json& value, const char* field, std::vector<Vec2>& out) const;
    void Read(const Json& value, const char* field, std::vector<Vec3>& out) const;
    template <class Point>
    void ReadPoints(const Json& value, const char* field, std::vector<Point>& out, const char* shape) const;

    void NotePicture(const std::string& field, const Picture& name);

    const Json& record;
    std::string place;
    std::vector<PictureUse>* pictures;
    std::set<std::string> read;
};
