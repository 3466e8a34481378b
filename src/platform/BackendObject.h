#pragma once
#include <memory>
#include <string>

#include "platform/AsyncTask.h"
#include "platform/BackendValue.h"

struct BackendConnection;

// A data object of the backend service with named fields: one of the player's records (reached through a
// pointer name of the current user) or an object of a class found by a query. Copies share one object.
// Setting a field changes the local copy; a save sends only the fields set since the last save, and the
// service merges them field by field. Main thread only.
class BackendObject {
public:
    BackendObject();
    // The player's record behind a pointer name ("user_userData").
    static BackendObject Record(std::weak_ptr<BackendConnection> connection, const std::string& pointerName);
    // An object of a class ("UserData", "userMail", "Master") with its id and, when known, its fields.
    static BackendObject OfClass(std::weak_ptr<BackendConnection> connection, const std::string& className,
                                 const std::string& objectId, const nlohmann::json* fields = nullptr);

    const std::string& ClassName() const;
    const std::string& ObjectId() const;
    // Whether fields have been fetched (or came with a query).
    bool IsDataAvailable() const;

    // Reads the object afresh from the service.
    AsyncTask<> FetchAsync();
    // Reads it only when it holds no data yet.
    AsyncTask<> FetchIfNeededAsync();

    bool Has(const std::string& name) const;
    // Strict reads: throw BackendReadError when the field is absent (101) or of another type (111).
    int GetInt(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    std::string GetText(const std::string& name) const;
    // Reads that give the fallback when the field is absent or of another type.
    int TryGetInt(const std::string& name, int fallback = 0) const;
    float TryGetFloat(const std::string& name, float fallback = 0.f) const;
    std::string TryGetText(const std::string& name, const std::string& fallback = {}) const;

    void SetInt(const std::string& name, int value);
    void SetFloat(const std::string& name, float value);
    void SetText(const std::string& name, const std::string& value);
    // Adds to an integer field on the service (atomic there); the local copy follows at once.
    void Increment(const std::string& name, int by = 1);

    // Sends the fields set and the increments since the last save.
    AsyncTask<> SaveAsync();
    // Removes the object on the service (letters only).
    AsyncTask<> DeleteAsync();

private:
    struct State;
    explicit BackendObject(std::shared_ptr<State> state);
    template <class T>
    const T& Strict(const std::string& name, const char* typeName) const;
    template <class T>
    T Try(const std::string& name, T fallback) const;
    void Set(const std::string& name, BackendValue value);
    std::shared_ptr<State> state;
};
