/*
 * Keeps a local copy of a service object's fields, behind handles that share one State. Reads look
 * only at the local map; sets and increments change it at once and are also noted apart, and a
 * save sends just those notes. Replies to a fetch or a save pass through Apply, which replaces the
 * map and lays the noted changes over it again. The callbacks for both hold the State themselves,
 * so the handle may go away while its request is under way.
 */
#include "platform/BackendObject.h"

#include "platform/BackendConnection.h"

struct BackendObject::State {
    std::weak_ptr<BackendConnection> connection;
    std::string className, objectId;
    bool isRecord = false;
    bool hasData = false;
    // Starts below 0, the version Apply assumes when a body carries none, so a first state without
    // a version is still taken.
    int64_t version = -1;
    BackendFields fields;
    BackendFields unsaved;                    // set since the last save
    std::map<std::string, int> increments;    // added since the last save

    std::string Path() const {
        return isRecord ? "/records/" + objectId : "/classes/" + className + "/objects/" + objectId;
    }
    // Takes a state of the service, unless a newer one is already here; local changes not yet saved stay on top.
    void Apply(const nlohmann::json& body) {
        int64_t v = body.value("version", int64_t(0));
        // An equal version is taken too; only a strictly older state, such as a reply overtaken by
        // a later one, is dropped.
        if (v < version) return;
        version = v;
        fields = BackendFieldsFromJson(body.at("fields"));
        for (auto& [name, value] : unsaved) fields[name] = value;
        // Increments come after the sets, because an increment noted beside a set was made after
        // it: with 5 set and then 2 added, the field reads 7 whatever the service sent.
        for (auto& [name, by] : increments) AddLocally(name, by);
        hasData = true;
    }
    void AddLocally(const std::string& name, int by) {
        auto it = fields.find(name);
        // An absent field counts as 0, so it starts at the amount added; a float or text field is
        // left as it is.
        if (it == fields.end()) fields[name] = by;
        else if (auto* i = std::get_if<int>(&it->second)) *i += by;
    }
};

BackendObject::BackendObject() : state(std::make_shared<State>()) {}
BackendObject::BackendObject(std::shared_ptr<State> state) : state(std::move(state)) {}

BackendObject BackendObject::Record(std::weak_ptr<BackendConnection> connection, const std::string& pointerName) {
    auto s = std::make_shared<State>();
    s->connection = std::move(connection);
    s->className = pointerName == "user_userData" ? "UserData" : pointerName;
    s->objectId = pointerName;
    s->isRecord = true;
    return BackendObject(s);
}

BackendObject BackendObject::OfClass(std::weak_ptr<BackendConnection> connection, const std::string& className,
                                     const std::string& objectId, const nlohmann::json* fields) {
    auto s = std::make_shared<State>();
    s->connection = std::move(connection);
    s->className = className;
    s->objectId = objectId;
    // These fields carry no version and so count as version 0; a later fetch with version 0 or
    // more replaces them.
    if (fields) s->Apply({{"fields", *fields}});
    return BackendObject(s);
}

const std::string& BackendObject::ClassName() const { return state->className; }
const std::string& BackendObject::ObjectId() const { return state->objectId; }
bool BackendObject::IsDataAvailable() const { return state->hasData; }

AsyncTask<> BackendObject::FetchAsync() {
    AsyncTask<> task;
    auto s = state;
    SendForTask<std::monostate>(s->connection, {"GET", s->Path(), nullptr}, task, [s](const nlohmann::json& body) {
        s->Apply(body);
        return std::monostate{};
    });
    return task;
}

AsyncTask<> BackendObject::FetchIfNeededAsync() {
    // Fields set locally do not count as data, so an object that was only written to is still
    // fetched.
    if (!state->hasData) return FetchAsync();
    AsyncTask<> task;
    task.Complete({});
    return task;
}

bool BackendObject::Has(const std::string& name) const { return state->fields.count(name) > 0; }

template <class T>
const T& BackendObject::Strict(const std::string& name, const char* typeName) const {
    auto it = state->fields.find(name);
    if (it == state->fields.end())
        throw BackendReadError(BackendErrorCode::ObjectNotFound, state->objectId + " has no field " + name);
    // The stored type must match exactly: an int 5 read by GetFloat throws rather than being
    // converted.
    const T* v = std::get_if<T>(&it->second);
    if (!v) throw BackendReadError(BackendErrorCode::IncorrectType, "field " + name + " is not " + typeName);
    return *v;
}

template <class T>
T BackendObject::Try(const std::string& name, T fallback) const {
    auto it = state->fields.find(name);
    if (it == state->fields.end()) return fallback;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : fallback;
}

int BackendObject::GetInt(const std::string& name) const { return Strict<int>(name, "an integer"); }
float BackendObject::GetFloat(const std::string& name) const { return Strict<float>(name, "a number"); }
std::string BackendObject::GetText(const std::string& name) const { return Strict<std::string>(name, "a text"); }
int BackendObject::TryGetInt(const std::string& name, int fallback) const { return Try<int>(name, fallback); }
float BackendObject::TryGetFloat(const std::string& name, float fallback) const { return Try<float>(name, fallback); }
std::string BackendObject::TryGetText(const std::string& name, const std::string& fallback) const {
    return Try<std::string>(name, fallback);
}

void BackendObject::Set(const std::string& name, BackendValue value) {
    state->fields[name] = value;
    state->unsaved[name] = std::move(value);
    // A set value replaces what came before, so an earlier increment must not be sent or added
    // again: after adding 2 and then setting 5 the field is 5, not 7.
    state->increments.erase(name);
}

void BackendObject::SetInt(const std::string& name, int value) { Set(name, value); }
void BackendObject::SetFloat(const std::string& name, float value) { Set(name, value); }
void BackendObject::SetText(const std::string& name, const std::string& value) { Set(name, value); }

void BackendObject::Increment(const std::string& name, int by) {
    state->increments[name] += by;
    state->AddLocally(name, by);
}

AsyncTask<> BackendObject::SaveAsync() {
    AsyncTask<> task;
    auto s = state;
    if (!s->isRecord) {
        task.Fail(BackendErrorCode::OperationForbidden, "only the player's own records can be saved");
        return task;
    }
    // The notes are copied into the body and cleared before sending, so changes made while the
    // request is under way gather for the next save, and the reply is overlaid with those alone.
    nlohmann::json body{{"set", BackendFieldsToJson(s->unsaved)}, {"increment", s->increments}};
    s->unsaved.clear();
    s->increments.clear();
    SendForTask<std::monostate>(s->connection, {"POST", s->Path(), std::move(body)}, task,
                                [s](const nlohmann::json& reply) {
                                    s->Apply(reply);
                                    return std::monostate{};
                                });
    return task;
}

AsyncTask<> BackendObject::DeleteAsync() {
    AsyncTask<> task;
    if (state->isRecord) {
        task.Fail(BackendErrorCode::OperationForbidden, "a player's records cannot be removed");
        return task;
    }
    // The local fields stay as they were; nothing in the State marks the object as removed.
    SendForTask<std::monostate>(state->connection, {"DELETE", state->Path(), nullptr}, task,
                                [](const nlohmann::json&) { return std::monostate{}; });
    return task;
}
