// The remembered sharing-service password.
//
// A password is a secret and never goes into the configuration: it is kept
// by the desktop's Secret Service (the keyring), reached through
// IPasswordStore. The configuration keeps "Remember" and "ID" only. Where no
// keyring answers, remembering keeps the ID alone and the caller tells the
// user so (kPasswordNotRememberedNotice).
//
// Older configurations hold the password scrambled under "PASS"; loading
// moves such a value into the keyring and removes it from the file.
#pragma once

#include <wx/string.h>

#include <memory>

class wxConfigBase;

namespace zowx
{
enum class EPasswordStoreResult
{
    kOk,           // stored, found or deleted
    kNotFound,     // the keyring answered but holds no such password
    kUnavailable,  // no keyring answered (no session bus, no Secret Service, refused)
};

// Passwords by service name and user ID.
class IPasswordStore
{
public:
    virtual ~IPasswordStore() = default;
    virtual EPasswordStoreResult StorePassword(const wxString& service, const wxString& userId,
                                               const wxString& password) = 0;
    // password is set only when the result is kOk.
    virtual EPasswordStoreResult LoadPassword(const wxString& service, const wxString& userId,
                                              wxString& password) = 0;
    // kNotFound when there was nothing to delete.
    virtual EPasswordStoreResult DeletePassword(const wxString& service, const wxString& userId) = 0;
};

// The Secret Service of the user's session, through libsecret. Calls block
// until the keyring answers; a missing bus or service answers kUnavailable.
std::unique_ptr<IPasswordStore> CreateSecretServicePasswordStore();

// What the login settings remember.
struct SRememberedLogin
{
    wxString id;
    wxString password;
    bool remember = true;
};

// Shown after saving when the password could not be kept.
extern const wxString kPasswordNotRememberedNotice;

// Moves a scrambled password that an older configuration holds under "PASS"
// (at the configuration's current path) into the store, under the "ID" of
// the same path, and removes "PASS" from the file. The entry is removed
// whether or not a keyring answered, so no password stays in the file.
// When "Remember" is false the value is only removed.
// Result: kOk when moved, kUnavailable when a password was there but no
// keyring took it, kNotFound when there was nothing to move. password gets
// the recovered password (empty when "Remember" is false), so the running
// session can still use it when no keyring took it.
EPasswordStoreResult MigrateScrambledPassword(wxConfigBase& config, IPasswordStore& store,
                                              const wxString& service, wxString& password);

// Reads "Remember" (default true) and "ID" at the current path and the
// password from the store (after migrating an old "PASS"). When "Remember"
// is false, id and password are empty.
SRememberedLogin LoadRememberedLogin(wxConfigBase& config, IPasswordStore& store, const wxString& service);

// Writes "Remember" and "ID" (an empty ID when not remembered), keeps the
// password in the store or deletes it there (also under a previous ID), and
// removes any "PASS" entry. Result: kOk when everything asked for was kept,
// kUnavailable when the ID was remembered but the password could not be
// (show kPasswordNotRememberedNotice).
EPasswordStoreResult SaveRememberedLogin(wxConfigBase& config, IPasswordStore& store, const wxString& service,
                                         const SRememberedLogin& login);
}  // namespace zowx
