/*
 * Turns the requests of players and operators into calls on the store, refusing bad input with a
 * ServiceError. SignUp and LogIn both end in OpenSession, which gives out a token, and
 * Authenticate turns such a token back into an account. The methods that take `who` expect that
 * account and do not look at the session again; they reach records through its userid. Both ways
 * of saving pass through CheckSave first, so the store gets the same checked fields from either.
 */
#include "Service.h"

#include <algorithm>
#include <chrono>

#include "Letters.h"
#include "Nfc.h"
#include "Passwords.h"
#include "ServiceError.h"
#include "UserNames.h"

namespace {
int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The key an attempt is counted under: what was tried and by whom. A long subject is kept as its hash, so that
// no key is large whatever a client sends.
std::string AttemptKey(const std::string& what, const std::string& subject) {
    return what + " " + (subject.size() <= 64 ? subject : TokenHash(subject));
}

// Fields of "user_userData" that only the server writes.
bool IsServerOwned(const std::string& record, const std::string& field) {
    return record == userDataRecord && (field == "userid" || field == "username");
}
}  // namespace

// The dummy hash is made at the cost set for real passwords, so that checking against it takes as
// long. It reads `config`, so it must stay declared after it: members are initialised in the order
// of their declaration.
Service::Service(Store& store, ServerSettings settings, AccountTemplate newAccount)
    : store(store),
      config(std::move(settings)),
      newAccount(std::move(newAccount)),
      dummyHash(HashPassword("not a password", config.passwordCost)) {}

Session Service::SignUp(const std::string& username, const std::string& password, const Fields& extra,
                        const std::string& address) {
    if (username.empty()) throw ServiceError(ErrorCode::UsernameMissing, "user name missing");
    if (password.empty()) throw ServiceError(ErrorCode::PasswordMissing, "password missing");
    if (auto problem = UserNameProblem(username)) throw ServiceError(ErrorCode::ValidationError, *problem);
    if (auto problem = PasswordProblem(password)) throw ServiceError(ErrorCode::ValidationError, *problem);
    Fields first;
    // Anything but these fields refuses the whole sign-up, and so does a right name with the wrong
    // type, such as a "lastDevice" sent as text.
    for (auto& [name, value] : extra) {
        if (name == "userid") continue;
        bool allowed = (name == "lastDevice" && value.type == FieldValue::Type::Int) ||
                       (name == "version" && value.type == FieldValue::Type::Text && value.s.size() <= 32);
        if (!allowed) throw ServiceError(ErrorCode::OperationForbidden, "a sign-up cannot set " + name);
        first[name] = value;
    }
    // Counted after the cheap checks, so a mistyped name or password does not use up the address's
    // hourly share, and before the password hash, so a refused attempt does not cost one.
    if (!store.AllowAttempt(AttemptKey("sign-up from", address), config.signUpsPerHourPerAddress, 3600))
        throw ServiceError(ErrorCode::RequestLimitExceeded, "too many sign-ups");
    std::string hash = HashPassword(password, config.passwordCost);
    // The player id is not known until the store makes the account, so the store is given a
    // function that builds the records from it. The function fills in a copy and leaves the
    // template as it was for the next sign-up.
    AccountRow account = store.CreateAccount(username, hash, [&](int userid) {
        auto records = newAccount.records;
        for (auto& [name, fields] : records) {
            if (name != userDataRecord) continue;
            for (auto& [field, value] : first) fields[field] = value;
            fields["userid"] = FieldValue::Int(userid);
            fields["username"] = FieldValue::Text(username);
        }
        return records;
    });
    return OpenSession(account);
}

Session Service::LogIn(const std::string& username, const std::string& password, const std::string& address) {
    // Counted in the store: every process serving it shares the limits.
    const ServiceError tooMany(ErrorCode::RequestLimitExceeded, "too many log-ins, wait a minute");
    // The address is counted before anything else, so even a name that breaks the rules uses up
    // one of its attempts.
    if (!store.AllowAttempt(AttemptKey("log-in from", address), config.loginsPerMinutePerAddress, 60)) throw tooMany;
    // No account can have a name that breaks the rules: it gets the answer of a wrong name and is not counted.
    const ServiceError wrong(ErrorCode::ObjectNotFound, "user name or password incorrect");
    if (UserNameProblem(username)) throw wrong;
    // Counted by name before the account is looked up, so a name that does not exist reaches the
    // same limit as one that does.
    if (!store.AllowAttempt(AttemptKey("log-in as", username), config.loginsPerMinutePerAccount, 60)) throw tooMany;
    auto account = store.FindAccount(username);
    // A missing name costs the same hash as a wrong password, so the answer tells nothing.
    bool matches = VerifyPassword(account ? account->passwordHash : dummyHash, password);
    if (!account || !matches) throw wrong;
    return OpenSession(*account);
}

// Only the hash of the token goes to the store; the token itself is in the returned Session and
// cannot be read back later.
Session Service::OpenSession(const AccountRow& account) {
    std::string token = NewSessionToken();
    // Thirty days give 2,592,000 seconds. The days are widened before the product, which would
    // pass 32 bits from 24,856 days on.
    store.AddSession(TokenHash(token), account.userid, Now() + int64_t(config.sessionDays) * 86400);
    AccountRow shown = account;
    // Cleared in the copy that leaves the service, so the password hash does not travel with the
    // session.
    shown.passwordHash.clear();
    return Session{shown, token};
}

AccountRow Service::Resume(const std::string& token) {
    try {
        return Authenticate(token);
    } catch (const ServiceError& e) {
        // Only a missing or ended session changes its code here; other refusals pass on as they
        // were thrown.
        if (e.code != ErrorCode::InvalidSessionToken) throw;
        throw ServiceError(ErrorCode::ObjectNotFound, "the session has ended, log in again");
    }
}

void Service::LogOut(const std::string& token) {
    // Throws when the session has already ended, so a second log-out with the same token is
    // refused instead of passing silently.
    Authenticate(token);
    store.RevokeSession(TokenHash(token));
}

AccountRow Service::Authenticate(const std::string& token) {
    if (token.empty()) throw ServiceError(ErrorCode::InvalidSessionToken, "no session");
    // The token is hashed just as in OpenSession, or it would not be found. The current time goes
    // along because expiry is judged at each request.
    auto account = store.SessionAccount(TokenHash(token), Now());
    if (!account) throw ServiceError(ErrorCode::InvalidSessionToken, "invalid session");
    return *account;
}

void Service::CheckRecordName(const std::string& name) const {
    const auto& names = RecordNames();
    if (std::find(names.begin(), names.end(), name) == names.end())
        throw ServiceError(ErrorCode::ObjectNotFound, "no such record");
}

void Service::CheckFieldName(const std::string& name) const {
    // The decoded text is empty when the name is not valid UTF-8, so it is tested before its
    // characters are looked at. The length limit counts encoded bytes: a name of ten characters of
    // three bytes each counts as 30.
    auto text = DecodeUtf8(name);
    bool control = text && std::any_of(text->begin(), text->end(), [](char32_t c) { return c < 0x20 || c == 0x7F; });
    if (name.empty() || name.size() > config.maxFieldNameBytes || !text || control)
        throw ServiceError(ErrorCode::InvalidKeyName, "invalid field name");
}

Record Service::ReadRecord(const AccountRow& who, const std::string& name) {
    CheckRecordName(name);
    auto record = store.ReadRecord(who.userid, name);
    if (!record) throw ServiceError(ErrorCode::ObjectNotFound, "no such record");
    return *record;
}

// Checks a save without reading the record, so types that clash with stored values and the caps of
// the whole record are left to the store. "set" and "increment" may each be left out and then
// count as empty.
Service::CheckedSave Service::CheckSave(const AccountRow& who, const std::string& name, const nlohmann::json& body) const {
    if (name == "Master") throw ServiceError(ErrorCode::OperationForbidden, "Master is kept by the server");
    CheckRecordName(name);
    if (!body.is_object()) throw ServiceError(ErrorCode::InvalidJson, "a save is an object");
    Fields sets = FieldsFromJson(body.value("set", nlohmann::json::object()));
    std::map<std::string, int64_t> increments;
    const nlohmann::json incrementList = body.value("increment", nlohmann::json::object());
    if (!incrementList.is_object()) throw ServiceError(ErrorCode::InvalidJson, "increments must be an object");
    for (auto& [field, by] : incrementList.items()) {
        // The type is tested first, since reading a text as a number would throw the JSON
        // library's own error instead of a ServiceError. 2.0 is refused too, because it is parsed
        // as a float.
        if (!by.is_number_integer() || by.get<int64_t>() < INT32_MIN || by.get<int64_t>() > INT32_MAX)
            throw ServiceError(ErrorCode::IncorrectType, "an increment is a whole number");
        increments[field] = by.get<int64_t>();
    }
    // A field named in both lists counts twice. With a limit of 100, 60 sets and 40 increments
    // pass and one more field is refused.
    if (sets.size() + increments.size() > config.maxFieldsPerSave)
        throw ServiceError(ErrorCode::ObjectTooLarge, "too many fields in one save");
    // The loop steps forward in its body because erase already gives the next field; a step in the
    // header as well would skip one.
    for (auto it = sets.begin(); it != sets.end();) {
        CheckFieldName(it->first);
        if (it->second.type == FieldValue::Type::Text && it->second.s.size() > config.maxTextBytes)
            throw ServiceError(ErrorCode::ObjectTooLarge, "value of " + it->first + " too long");
        // A client may send the server's fields back unchanged: for player 7 a "userid" of 7 is
        // dropped from the save, while 8 refuses all of it.
        if (IsServerOwned(name, it->first)) {
            bool same = it->first == "userid" ? it->second == FieldValue::Int(who.userid)
                                              : it->second == FieldValue::Text(who.username);
            if (!same) throw ServiceError(ErrorCode::OperationForbidden, it->first + " belongs to the server");
            it = sets.erase(it);
            continue;
        }
        ++it;
    }
    for (auto& [field, _] : increments) {
        CheckFieldName(field);
        // Unlike a set, an increment of these fields is refused whatever its amount, even zero.
        if (IsServerOwned(name, field)) throw ServiceError(ErrorCode::OperationForbidden, field + " belongs to the server");
    }
    return {std::move(sets), std::move(increments)};
}

Record Service::SaveRecord(const AccountRow& who, const std::string& name, const nlohmann::json& body) {
    CheckedSave save = CheckSave(who, name, body);
    // The caps go along because only the store knows the size of the record that the save is
    // merged into.
    return store.SaveRecord(who.userid, name, save.sets, save.increments, Limits());
}

void Service::SaveRecordThen(const AccountRow& who, const std::string& name, const nlohmann::json& body,
                             Store::Saved saved) {
    CheckedSave save = CheckSave(who, name, body);
    store.SaveRecordThen(who.userid, name, save.sets, save.increments, Limits(), std::move(saved));
}

// The arguments are not read. The first record found missing ends the call with an internal error,
// so an answer means that each name in RecordNames could be read.
nlohmann::json Service::CallFunction(const AccountRow& who, const std::string& name, const nlohmann::json&) {
    if (name != "createNewUser") throw ServiceError(ErrorCode::ObjectNotFound, "no such function");
    // The records are made with the account; the call only confirms they are all there.
    for (const std::string& record : RecordNames())
        if (!store.ReadRecord(who.userid, record))
            throw ServiceError(ErrorCode::InternalServerError, "record " + record + " missing");
    return {{"userid", who.userid}};
}

int64_t Service::SendLetter(const Letter& letter, const std::string& sentBy) {
    // The limits come from the account template. The letter is checked before the store is asked
    // for the player, so a bad letter to an unknown player gets ValidationError.
    if (auto problem = LetterProblem(letter, newAccount.letterLimits))
        throw ServiceError(ErrorCode::ValidationError, *problem);
    if (!store.FindAccountById(letter.userid)) throw ServiceError(ErrorCode::ObjectNotFound, "no such player");
    return store.AddLetter(letter, sentBy);
}

bool Service::IsAdminToken(const std::string& token) const {
    // With no admin token in the settings nobody is an admin; the test keeps an empty token from
    // being compared with an empty setting.
    return !config.adminToken.empty() && SecretEquals(token, config.adminToken);
}

int Service::UserIdOf(const std::string& username) {
    auto account = store.FindAccount(username);
    if (!account) throw ServiceError(ErrorCode::ObjectNotFound, "no user " + username);
    return account->userid;
}

std::vector<RecordVersion> Service::Versions(const std::string& username, const std::string& record) {
    // The record name is checked before the user is looked up, here and in Restore, so when both
    // are wrong the answer is about the record.
    CheckRecordName(record);
    return store.RecordVersions(UserIdOf(username), record);
}

Record Service::Restore(const std::string& username, const std::string& record, int64_t version) {
    CheckRecordName(record);
    return store.RestoreRecord(UserIdOf(username), record, version);
}
