#pragma once
#include <string>
#include <string_view>

// Integers and strings by key: what the plain and the encrypted preference stores both offer, so that code
// that keeps values in either one takes it as a KeyValueStore. Each store's own header says what a missing,
// damaged or mismatched value reads as.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // The integer under the key; 0 when it holds none.
    virtual int GetInt(std::string_view key) const = 0;
    // The string under the key; "" when it holds none.
    virtual std::string GetString(std::string_view key) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // Whether the key holds a value that reads.
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
};
