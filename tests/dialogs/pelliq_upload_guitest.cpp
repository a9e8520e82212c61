// The sharing-service login: what the login dialog shows and remembers, that
// the configuration file never holds the password, and that the login
// reaches a local HTTPS server only as a POST body.
#include "view/document/Opener.h"
#include "dialogs/PelliqUpload.h"
#include "foundation/widgets/PasswordStore.h"
#include "foundation/widgets/PasswordStoreScrambler.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/dialogs/modal_script.h"
#include "tests/foundation/TempDir.h"
#include "tests/platform/net/LocalHttpsServer.h"
#include "tests/ascompiler/run_process.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/ffile.h>
#include <wx/fileconf.h>
#include <wx/textctrl.h>
#include <wx/webview.h>

#include <wx/dir.h>
#include <wx/filename.h>

#include <dlfcn.h>
#include <unistd.h>
#include <glib-object.h>

#include <cstdlib>
#include <cstring>
#include <set>

#include <map>
#include <string>
#include <vector>

namespace
{
// The keyring's stand-in: no Secret Service runs in CI.
class CMemoryPasswordStore : public zowx::IPasswordStore
{
public:
    // The other string argument of each method is ignored, so entries differ by user ID alone.
    // Tests fill this map beforehand and compare it whole afterwards.
    std::map<wxString, wxString> passwords;  // by user ID
    // Read by StorePassword alone; loading and deleting still answer from the map when it is
    // false.
    bool available = true;

    zowx::EPasswordStoreResult StorePassword(const wxString&, const wxString& userId, const wxString& password) override
    {
        // Refusing comes before the write, so an entry already held for the ID stays as it was.
        if (!available)
            return zowx::EPasswordStoreResult::kUnavailable;
        passwords[userId] = password;
        return zowx::EPasswordStoreResult::kOk;
    }
    zowx::EPasswordStoreResult LoadPassword(const wxString&, const wxString& userId, wxString& password) override
    {
        // For an unknown ID the caller's password string is left untouched.
        const auto found = passwords.find(userId);
        if (found == passwords.end())
            return zowx::EPasswordStoreResult::kNotFound;
        password = found->second;
        return zowx::EPasswordStoreResult::kOk;
    }
    zowx::EPasswordStoreResult DeletePassword(const wxString&, const wxString& userId) override
    {
        // The map's erase returns how many entries went, 0 or 1, so deleting an unknown ID reports
        // kNotFound.
        return passwords.erase(userId) ? zowx::EPasswordStoreResult::kOk : zowx::EPasswordStoreResult::kNotFound;
    }
};

// Gives each test its own scratch folder, configuration file, frame, password store and list of
// messages. The configuration object is global to the process, so the one in force before is put
// back afterwards.
class CPelliqUploadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_configPath = m_dir.Path() + "/config.ini";
        // Set returns the object it replaces without deleting it, so it can be restored in
        // TearDown.
        m_previousConfig = wxConfigBase::Set(new wxFileConfig("qz-pelliq-test", "", m_configPath));
        m_frame = new wxFrame(nullptr, wxID_ANY, "pelliq test");
        m_frame->Show();
    }
    void TearDown() override
    {
        // Here Set returns the test's own wxFileConfig, which nobody else owns any more. It may
        // write its file while being deleted, which works because m_dir outlives TearDown.
        delete wxConfigBase::Set(m_previousConfig);
        m_frame->Destroy();
        // Destroy only queues a top-level window for deletion; the idle pass deletes it before the
        // next test begins.
        wxTheApp->ProcessIdle();
    }

    SSharingServices Services()
    {
        // Messages are collected instead of shown, so a test can count them and read their text.
        // The lambda holds this, so the services must not be used after the fixture is gone.
        return {m_store, [this](const wxString& message) { m_messages.push_back(message); }};
    }
    void WriteConfig(const wxString& key, const wxString& value)
    {
        // The key is given without its group: "ID" ends up as /Preferences/ID.
        wxConfigBase::Get()->Write("/Preferences/" + key, value);
        wxConfigBase::Get()->Flush();
    }
    std::string ConfigText() const
    {
        // wxFileConfig keeps changes in memory until it is flushed; without this the text read
        // below could lag behind what the dialog wrote.
        wxConfigBase::Get()->Flush();
        wxString text;
        wxFFile file(m_configPath);
        // With no file to open the text is empty, which is how an emptied configuration looks.
        if (file.IsOpened())
            file.ReadAll(&text);
        return std::string(text.utf8_str());
    }
    // Neither the password nor its scrambled form is in the file.
    void ExpectNoPasswordInConfig(const wxString& password) const
    {
        // The check is on the text of the file and not on its keys, so a password under any key or
        // in any group is found.
        const std::string text = ConfigText();
        EXPECT_EQ(text.find(std::string(password.utf8_str())), std::string::npos) << text;
        EXPECT_EQ(text.find(std::string(zowx::ScramblePassword(password).utf8_str())), std::string::npos) << text;
        // This looks for the old entry's name, so even an empty PASS entry fails. The search
        // covers the whole text: an ID containing "PASS" would fail it too.
        EXPECT_EQ(text.find("PASS"), std::string::npos) << text;
    }

    CScratchDir m_dir;
    wxString m_configPath;
    wxConfigBase* m_previousConfig = nullptr;
    wxFrame* m_frame = nullptr;
    CMemoryPasswordStore m_store;
    std::vector<wxString> m_messages;
};

// A missing or wrong control gives "<missing>", so the comparison in the test fails with a
// readable value instead of crashing.
wxString FieldValue(wxDialog& dialog, int id)
{
    auto* field = wxDynamicCast(dialog.FindWindow(id), wxTextCtrl);
    return field ? field->GetValue() : wxString("<missing>");
}

wxCheckBox* RememberBox(wxDialog& dialog)
{
    // Null when the control is absent or is not a check box.
    return wxDynamicCast(dialog.FindWindow(CPelliqLoginDialog::ID_REMEMBER), wxCheckBox);
}

// Types the login into the dialog and confirms it.
void EnterLogin(wxDialog& dialog, const wxString& id, const wxString& password, bool remember)
{
    // SetValue sends a text event, where ChangeValue would not, so the dialog can react to the
    // typing before OK is checked below.
    wxDynamicCast(dialog.FindWindow(CPelliqLoginDialog::ID_USER_ID), wxTextCtrl)->SetValue(id);
    wxDynamicCast(dialog.FindWindow(CPelliqLoginDialog::ID_PASSWORD), wxTextCtrl)->SetValue(password);
    // Setting a check box from code sends no event, so the dialog learns of this tick only by
    // reading the box.
    RememberBox(dialog)->SetValue(remember);
    EXPECT_TRUE(dialogtest::Enabled(&dialog, wxID_OK));
    // OK must come last: it ends the dialog with whatever the fields hold at that moment.
    qztest::Click(&dialog, wxID_OK);
}

// ---------------------------------------------------------------- the login dialog

TEST_F(CPelliqUploadTest, LoginDialogShowsAndRemembersOnlyWhatTheUserChose)
{
    // One row per visit to the dialog: the state stored before, what the dialog should show, what
    // the user does, and the state stored after.
    struct SCase
    {
        const char* name;
        // Before the run: "Remember", "ID", "PASS" (null: no entry) and the keyring.
        const char* remember;
        // Null writes no entry at all, while "" writes an empty one, as a login that was not
        // remembered leaves behind.
        const char* id;
        // Kept here in plain form; the loop scrambles it when writing the entry.
        const char* scrambled;
        std::map<wxString, wxString> keyring;
        // What the dialog shows.
        wxString shownId, shownPassword;
        bool shownTicked;
        // What the user does: cancel, or enter these.
        bool cancel;
        // Ignored when cancel is true.
        wxString typedId, typedPassword;
        bool tick;
        // Afterwards.
        wxString rememberAfter, idAfter;
        // The whole keyring is compared, so an entry left behind for an earlier ID fails the row.
        // After alice is replaced by bob, only bob's entry may remain.
        std::map<wxString, wxString> keyringAfter;
    };
    const SCase cases[] = {
        {"first run, remember ticked",
         nullptr,
         nullptr,
         nullptr,
         {},
         "",
         "",
         false,
         false,
         "alice",
         "a&b=c",
         true,
         "1",
         "alice",
         {{"alice", "a&b=c"}}},
        {"first run, remember left off",
         nullptr,
         nullptr,
         nullptr,
         {},
         "",
         "",
         false,
         false,
         "alice",
         "a&b=c",
         false,
         "0",
         "",
         {}},
        {"remembered, now unticked",
         "1",
         "alice",
         nullptr,
         {{"alice", "old"}},
         "alice",
         "old",
         true,
         false,
         "alice",
         "new",
         false,
         "0",
         "",
         {}},
        {"remembered, another ID",
         "1",
         "alice",
         nullptr,
         {{"alice", "old"}},
         "alice",
         "old",
         true,
         false,
         "bob",
         "b pw",
         true,
         "1",
         "bob",
         {{"bob", "b pw"}}},
        {"not remembered", "0", "", nullptr, {}, "", "", false, false, "carol", "carol's pw", false, "0", "", {}},
        {"cancel writes nothing",
         "1",
         "alice",
         nullptr,
         {{"alice", "old"}},
         "alice",
         "old",
         true,
         true,
         "",
         "",
         false,
         "1",
         "alice",
         {{"alice", "old"}}},
        {"old scrambled password moves to the keyring",
         "1",
         "dave",
         "old#pw",
         {},
         "dave",
         "old#pw",
         true,
         true,
         "",
         "",
         false,
         "1",
         "dave",
         {{"dave", "old#pw"}}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share one fixture, so both stores are reset first; otherwise the ID remembered by
        // one row would show up in the next.
        wxConfigBase::Get()->DeleteAll();
        m_store.passwords = c.keyring;
        if (c.remember)
            WriteConfig("Remember", c.remember);
        if (c.id)
            WriteConfig("ID", c.id);
        if (c.scrambled)
            WriteConfig("PASS", zowx::ScramblePassword(c.scrambled));
        // Taken once the row's entries are in place, so any difference later comes from the
        // dialog.
        const std::string before = ConfigText();

        modal_script::CModalScript script;
        // Runs from the script's timer while AskForSharingLogin is blocked in its modal loop. The
        // EXPECT checks do not stop it, so the dialog is ended even when one of them fails.
        script.Then("login", [&](wxDialog& dialog) {
            EXPECT_EQ(dialog.GetTitle(), kSharingServiceName);
            EXPECT_EQ(FieldValue(dialog, CPelliqLoginDialog::ID_USER_ID), c.shownId);
            // In the scrambled row the keyring starts empty, so the password shown, "old#pw", can
            // only have come from the PASS entry.
            EXPECT_EQ(FieldValue(dialog, CPelliqLoginDialog::ID_PASSWORD), c.shownPassword);
            EXPECT_EQ(RememberBox(dialog)->GetValue(), c.shownTicked);
            // OK needs both fields filled: it is disabled on a first run and enabled when alice
            // and her password are already shown.
            EXPECT_EQ(dialogtest::Enabled(&dialog, wxID_OK), !c.shownId.empty() && !c.shownPassword.empty());
            // The pointer difference is the row's index, so each row gets a picture of its own,
            // numbered from 0.
            modal_script::Screenshot(std::string("pelliq-login-") + std::to_string(&c - cases));
            if (c.cancel)
                dialog.EndModal(wxID_CANCEL);
            else
                EnterLogin(dialog, c.typedId, c.typedPassword, c.tick);
            return true;
        });
        bool confirmed = false;
        zowx::SRememberedLogin login;
        // Returns only when the step has ended the dialog, so confirmed and the stores are final
        // on the next line.
        script.Run([&] { confirmed = AskForSharingLogin(m_frame, kDefaultSharingServiceAddress, Services(), login); });
        // If the script timed out, its dialog was cancelled for the user and the checks below
        // would describe the wrong action, so the test stops here.
        ASSERT_TRUE(script.Finished()) << script.Where();

        EXPECT_EQ(confirmed, !c.cancel);
        // The scrambled row is left out because its file changes even on cancel: moving the
        // password to the keyring removes the PASS entry.
        if (c.cancel && !c.scrambled) {
            EXPECT_EQ(ConfigText(), before);
        }
        wxConfigBase& config = *wxConfigBase::Get();
        EXPECT_EQ(config.Read("/Preferences/Remember", "<none>"), c.rememberAfter);
        EXPECT_EQ(config.Read("/Preferences/ID", "<none>"), c.idAfter);
        EXPECT_EQ(m_store.passwords, c.keyringAfter);
        // Cancelled rows type nothing, and searching for an empty string would match any text, so
        // the password they already had is looked for instead.
        ExpectNoPasswordInConfig(c.typedPassword.empty() ? wxString("old") : c.typedPassword);
        if (c.scrambled)
            ExpectNoPasswordInConfig(c.scrambled);
        // Messages are not cleared between rows, so this covers the earlier rows as well.
        EXPECT_TRUE(m_messages.empty());
    }
}

TEST_F(CPelliqUploadTest, WithoutAKeyringOnlyTheIdIsRememberedAndTheUserIsTold)
{
    // From here StorePassword answers kUnavailable, as on a desktop without a keyring service.
    m_store.available = false;
    modal_script::CModalScript script;
    script.Then("login", [](wxDialog& dialog) {
        EnterLogin(dialog, "erin", "e pw", true);
        return true;
    });
    zowx::SRememberedLogin login;
    script.Run([&] { AskForSharingLogin(m_frame, kDefaultSharingServiceAddress, Services(), login); });
    ASSERT_TRUE(script.Finished()) << script.Where();
    EXPECT_EQ(wxConfigBase::Get()->Read("/Preferences/ID", ""), "erin");
    ExpectNoPasswordInConfig("e pw");
    // Must be an ASSERT: with no message, the index on the next line would be out of range.
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], zowx::kPasswordNotRememberedNotice);
}

// ---------------------------------------------------------------- against a local HTTPS server

// Lets WebKit accept the server's certificate for 127.0.0.1 in the web views
// made while it lives, as the user could for one site; nothing of the
// program's own trust is changed. The upload window's web view has a web
// context of its own, so the certificate is allowed on the context each web
// view is constructed with. The calls are looked up at run time, since the
// toolkit's headers are not installed.
class CTrustServerCertificate
{
public:
    // Replaces the constructor in WebKit's web view class, so it has to exist before the web view
    // is made. A failure at any step leaves m_class null, which IsReady reports.
    explicit CTrustServerCertificate(const std::string& certificateFile)
    {
        using NewCertificate = GObject* (*)(const char*, void**);
        using ViewType = GType (*)();
        // RTLD_DEFAULT searches the libraries already loaded into the process and gives null when
        // the name is not there. The function types are written out by hand and must match the C
        // signatures.
        auto newCertificate = reinterpret_cast<NewCertificate>(dlsym(RTLD_DEFAULT, "g_tls_certificate_new_from_file"));
        auto viewType = reinterpret_cast<ViewType>(dlsym(RTLD_DEFAULT, "webkit_web_view_get_type"));
        s_allow = reinterpret_cast<AllowCertificate>(
            dlsym(RTLD_DEFAULT, "webkit_web_context_allow_tls_certificate_for_host"));
        s_defaultContext = reinterpret_cast<DefaultContext>(dlsym(RTLD_DEFAULT, "webkit_web_context_get_default"));
        // Nothing has been changed yet, so returning here leaves the destructor nothing to undo.
        if (!newCertificate || !viewType || !s_allow || !s_defaultContext)
            return;
        void* error = nullptr;
        s_certificate = newCertificate(certificateFile.c_str(), &error);
        if (!s_certificate)
            return;
        // The reference keeps the class alive, and with it the replaced constructor, until the
        // destructor releases it.
        m_class = G_OBJECT_CLASS(g_type_class_ref(viewType()));
        // Saved before it is overwritten, since Construct still needs it to build the view.
        s_constructor = m_class->constructor;
        m_class->constructor = &Construct;
    }
    ~CTrustServerCertificate()
    {
        // The constructor is put back before the certificate is released, so no view can be built
        // through Construct with a certificate that is gone.
        if (m_class) {
            m_class->constructor = s_constructor;
            g_type_class_unref(m_class);
        }
        if (s_certificate)
            g_object_unref(s_certificate);
        s_certificate = nullptr;
    }
    bool IsReady() const { return m_class != nullptr; }

private:
    using AllowCertificate = void (*)(GObject*, GObject*, const char*);
    using DefaultContext = GObject* (*)();

    // GObject calls this through a plain C function pointer with no room for an object, which is
    // why the state it uses is static.
    static GObject* Construct(GType type, guint count, GObjectConstructParam* params)
    {
        for (guint i = 0; i < count; ++i) {
            // The context is passed as a construction property, so it can be read here before the
            // view exists.
            if (std::strcmp(params[i].pspec->name, "web-context") != 0)
                continue;
            auto* context = static_cast<GObject*>(g_value_get_object(params[i].value));
            s_allow(context ? context : s_defaultContext(), s_certificate, "127.0.0.1");
        }
        // The original constructor runs last, so the certificate is already allowed when the new
        // view makes its first request.
        return s_constructor(type, count, params);
    }

    GObjectClass* m_class = nullptr;
    // Shared by all objects of the class, so only one may live at a time: a second would save
    // Construct as the original constructor, which would then call itself without end.
    static inline GObject* s_certificate = nullptr;
    static inline AllowCertificate s_allow = nullptr;
    static inline DefaultContext s_defaultContext = nullptr;
    static inline GObject* (*s_constructor)(GType, guint, GObjectConstructParam*) = nullptr;
};

// Every file and folder under the folder, by path.
std::set<std::string> FilesUnder(const wxString& folder)
{
    wxArrayString found;
    // The hidden flag matters because caches and settings usually sit in dot folders such as
    // .cache.
    wxDir::GetAllFiles(folder, &found, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    std::set<std::string> files;
    for (const wxString& file : found)
        files.insert(std::string(file.utf8_str()));
    return files;
}

// Ends the browser window once the service's upload page has loaded; its
// title goes to title.
bool EndOnUploadPage(wxDialog& dialog, wxString* title)
{
    // Any other dialog, such as the login, gives false, so the script simply tries again on a
    // later tick.
    auto* browser = dynamic_cast<CPelliqDialog*>(&dialog);
    if (!browser || !browser->GetWebCtrl())
        return false;
    wxWebView* web = browser->GetWebCtrl()->GetWebView();
    // Not being busy is not enough, as a view is also idle before its first load begins; the title
    // tells that the right page has arrived.
    if (web->IsBusy() || web->GetCurrentTitle() != "Upload")
        return false;
    if (title)
        *title = web->GetCurrentTitle();
    dialog.EndModal(wxID_OK);
    return true;
}

// Set in the copy of this program that runs with a home of its own.
const char kPrivateHomeRun[] = "QZ_PRIVATE_HOME_RUN";

// The fields of an application/x-www-form-urlencoded body, decoded.
std::map<std::string, std::string> DecodeForm(const std::string& body)
{
    std::map<std::string, std::string> fields;
    const auto decode = [](const std::string& text) {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            // In this encoding a plus sign means a space, and a real plus arrives as %2B. A
            // percent sign without two characters after it is kept as it is.
            if (text[i] == '+')
                out += ' ';
            else if (text[i] == '%' && i + 2 < text.size()) {
                // For "%26" the two digits give 0x26, the "&". Bytes are added one by one, so a
                // letter of several bytes comes out as its UTF-8 sequence.
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                // Skips the two digits; the loop's own step then passes the percent sign.
                i += 2;
            } else
                out += text[i];
        }
        return out;
    };
    size_t start = 0;
    while (start <= body.size()) {
        // For the last pair find gives npos, the largest size_t, so min picks the end of the body.
        // With "a=1" end is 3, start becomes 4 and the loop stops.
        const size_t end = std::min(body.find('&', start), body.size());
        const std::string pair = body.substr(start, end - start);
        // The split comes before decoding, so an encoded "=" or "&" inside a value cannot be taken
        // for a separator. A piece without "=" is dropped, and a repeated name keeps its last
        // value.
        const size_t equals = pair.find('=');
        if (equals != std::string::npos)
            fields[decode(pair.substr(0, equals))] = decode(pair.substr(equals + 1));
        start = end + 1;
    }
    return fields;
}

// Holds characters that have a meaning of their own in a form or an address: sent unescaped, the
// "&" would cut the ID to "me".
const wxString kAwkwardId = wxString::FromUTF8("me&you=1 +%#");
// The bytes c3 a9 are a single é, which checks that text beyond ASCII is sent as UTF-8.
const wxString kAwkwardPassword = wxString::FromUTF8("p&s=w#r%d+ x\xc3\xa9");

TEST_F(CPelliqUploadTest, LoginReachesTheServerAsAPostBodyAndTheUploadPageLoads)
{
    CLocalHttpsServer server;
    ASSERT_TRUE(server.IsUp());
    // Given with a trailing slash, which must not be doubled: the request expected below is
    // /loginpqv.php, not //loginpqv.php.
    WriteConfig(kSharingServiceAddressKey, server.Base() + "/");
    // Has to outlive the run below, since the web view is made inside it.
    const CTrustServerCertificate trust(server.CaFile());
    ASSERT_TRUE(trust.IsReady());

    wxString shownTitle;
    modal_script::CModalScript script;
    script.Then("login", [](wxDialog& dialog) {
        EnterLogin(dialog, kAwkwardId, kAwkwardPassword, true);
        return true;
    });
    // Reports false until the page has loaded, so the script keeps asking on each tick.
    script.Then("upload page", [&](wxDialog& dialog) { return EndOnUploadPage(dialog, &shownTitle); });
    bool shown = false;
    script.Run([&] { shown = RunPelliqUpload(m_frame, Services()); }, 30);
    ASSERT_TRUE(script.Finished()) << script.Where() << " " << (m_messages.empty() ? "" : m_messages[0]);
    EXPECT_TRUE(shown);
    EXPECT_EQ(shownTitle, "Upload");
    EXPECT_TRUE(m_messages.empty());

    // One request, a POST to the login page; its line holds no credential.
    EXPECT_EQ(server.Requests(), "POST /loginpqv.php?act=process\n");
    const std::map<std::string, std::string> expected = {
        {"login_userid", std::string(kAwkwardId.utf8_str())},
        {"login_pw", std::string(kAwkwardPassword.utf8_str())},
    };
    const std::string body = server.LastPostBody();
    // Whole maps are compared, so an extra field fails as well as a wrong one.
    EXPECT_EQ(DecodeForm(body), expected) << body;
    // Decoding would let an unescaped space or "#" through unnoticed, so the raw body is checked
    // too.
    EXPECT_EQ(body.find(' '), std::string::npos) << body;
    EXPECT_EQ(body.find('#'), std::string::npos) << body;

    EXPECT_EQ(m_store.passwords[kAwkwardId], kAwkwardPassword);
    ExpectNoPasswordInConfig(kAwkwardPassword);
}

// The upload window keeps the service's pages, cookies, storage and
// certificate rules in memory: with a home of its own, the program finds
// nothing new under it once the window is closed. The toolkit reads the home
// once per process, so the test runs itself again with that home.
TEST_F(CPelliqUploadTest, TheUploadWindowWritesNothingUnderTheHome)
{
    // The first run takes this branch: it starts the program again for this one test, checks the
    // outcome and returns. The second run finds the variable set and does the real work below.
    if (!getenv(kPrivateHomeRun)) {
        const wxString home = m_dir.Path() + "/home";
        ASSERT_TRUE(wxFileName::Mkdir(home, 0700));
        char self[4096] = {};
        // readlink adds no terminator; the zeroed array and the byte held back provide it.
        ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
        // Built from the running test's own names, so it still matches after a rename.
        const std::string filter = std::string("--gtest_filter=") +
                                   testing::UnitTest::GetInstance()->current_test_suite()->name() + "." +
                                   testing::UnitTest::GetInstance()->current_test_info()->name();
        // The XDG variables are removed because each would take precedence over HOME and send
        // files somewhere this test does not look.
        const SProcessResult run = RunProcess({"env", "-u", "XDG_CACHE_HOME", "-u", "XDG_DATA_HOME", "-u",
                                               "XDG_CONFIG_HOME", "-u", "XDG_STATE_HOME",
                                               // The desktop's settings store would keep a file of its own.
                                               "GSETTINGS_BACKEND=memory", "HOME=" + std::string(home.utf8_str()),
                                               std::string(kPrivateHomeRun) + "=1", self, filter},
                                              60);
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        // An exit code of 0 alone could also mean that the filter matched nothing; this line
        // proves that one test ran and passed.
        EXPECT_NE(run.out.find("[  PASSED  ] 1 test."), std::string::npos) << run.out;
        return;
    }
    CLocalHttpsServer server;
    ASSERT_TRUE(server.IsUp());
    WriteConfig(kSharingServiceAddressKey, server.Base() + "/");
    const CTrustServerCertificate trust(server.CaFile());
    ASSERT_TRUE(trust.IsReady());
    const wxString home = wxString::FromUTF8(g_get_home_dir());
    // Taken after the server and the frame are up, so files made while starting do not count
    // against the upload window.
    const std::set<std::string> before = FilesUnder(home);

    modal_script::CModalScript script;
    script.Then("login", [](wxDialog& dialog) {
        EnterLogin(dialog, "erin", "e pw", false);
        return true;
    });
    script.Then("upload page", [](wxDialog& dialog) { return EndOnUploadPage(dialog, nullptr); });
    script.Run([&] { RunPelliqUpload(m_frame, Services()); }, 30);
    ASSERT_TRUE(script.Finished()) << script.Where() << " " << (m_messages.empty() ? "" : m_messages[0]);
    // Lets windows waiting for deletion go first, so that anything written while closing is seen
    // too.
    wxTheApp->ProcessIdle();

    std::string written;
    for (const std::string& file : FilesUnder(home))
        if (!before.count(file))
            written += "\n  " + file;
    EXPECT_TRUE(written.empty()) << "written under the home by the upload window:" << written;
}

// The service's session cookie lives only as long as the upload window: the
// window sends it back while it is open, and a window opened later logs in
// without it.
TEST_F(CPelliqUploadTest, TheUploadWindowForgetsTheServicesCookiesWhenItCloses)
{
    CLocalHttpsServer server;
    ASSERT_TRUE(server.IsUp());
    WriteConfig(kSharingServiceAddressKey, server.Base() + "/");
    const CTrustServerCertificate trust(server.CaFile());
    ASSERT_TRUE(trust.IsReady());
    const wxString seen = server.Base() + "/seen";

    // Both windows talk to the same server under the same trust object, so a cookie that outlived
    // the first would show up in the second's login.
    for (const bool visitAfterLogin : {true, false}) {
        SCOPED_TRACE(visitAfterLogin ? "first window" : "second window");
        modal_script::CModalScript script;
        script.Then("login", [](wxDialog& dialog) {
            EnterLogin(dialog, "grace", "g pw", false);
            return true;
        });
        // In the first window, once the upload page is there, a page of the
        // service is asked for again, as the service's own links would.
        bool visited = false;
        // Called on each tick. In the first window it goes through three stages: wait for
        // "Upload", ask for the second page once, then wait for "Seen".
        script.Then("upload page", [&](wxDialog& dialog) {
            if (!visitAfterLogin)
                return EndOnUploadPage(dialog, nullptr);
            auto* browser = dynamic_cast<CPelliqDialog*>(&dialog);
            wxWebView* web = browser && browser->GetWebCtrl() ? browser->GetWebCtrl()->GetWebView() : nullptr;
            if (!web || web->IsBusy())
                return false;
            if (!visited && web->GetCurrentTitle() == "Upload") {
                // Right after LoadURL the old title may still be there; without this flag the page
                // could be requested again and add a line to the server's record.
                visited = true;
                web->LoadURL(seen);
                return false;
            }
            if (web->GetCurrentTitle() != "Seen")
                return false;
            dialog.EndModal(wxID_OK);
            return true;
        });
        script.Run([&] { RunPelliqUpload(m_frame, Services()); }, 30);
        ASSERT_TRUE(script.Finished()) << script.Where() << " " << (m_messages.empty() ? "" : m_messages[0]);
        // Deletes the closed window before the next one opens, so the two never overlap.
        wxTheApp->ProcessIdle();
    }
    // Each line is a request and its cookie, with "-" for none. The login gets the cookie, /seen
    // sends it back, and the second window's login is without it again.
    EXPECT_EQ(server.Cookies(), "POST /loginpqv.php?act=process -\n"
                                "GET /seen pelliq_session=s1\n"
                                "POST /loginpqv.php?act=process -\n");
    EXPECT_TRUE(m_messages.empty());
}

// No CTrustServerCertificate is made here, so WebKit judges the server's certificate by its usual
// rules.
TEST_F(CPelliqUploadTest, ServerWithAnUntrustedCertificateIsRefusedAndGetsNothing)
{
    CLocalHttpsServer server;
    ASSERT_TRUE(server.IsUp());
    WriteConfig(kSharingServiceAddressKey, server.Base());

    modal_script::CModalScript script;
    script.Then("login", [](wxDialog& dialog) {
        EnterLogin(dialog, "frank", "f pw", false);
        return true;
    });
    script.Run([&] { RunPelliqUpload(m_frame, Services()); }, 30);
    // The login is the only step, so the upload window has to close by itself. Left open, it would
    // be cancelled at the deadline and Finished would be false.
    ASSERT_TRUE(script.Finished()) << script.Where();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].Find("certificate was not accepted"), wxNOT_FOUND) << m_messages[0];
    // The login travels in a POST, so the absence of one shows that it was held back.
    EXPECT_EQ(server.Requests().find("POST"), std::string::npos);
    EXPECT_TRUE(server.LastPostBody().empty());
}

TEST_F(CPelliqUploadTest, AnAddressThatIsNotHttpsIsRefusedBeforeAnythingIsAsked)
{
    WriteConfig(kSharingServiceAddressKey, "http://127.0.0.1:1");
    // The script has no steps: a dialog that appeared by mistake would be cancelled after 5
    // seconds instead of hanging the test.
    modal_script::CModalScript script;
    // Starts as true so that the false checked below has to come from the call.
    bool shown = true;
    script.Run([&] { shown = RunPelliqUpload(m_frame, Services()); }, 5);
    EXPECT_FALSE(shown);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].Find("is not an https address"), wxNOT_FOUND) << m_messages[0];
    // The login dialog writes this entry when confirmed, so its absence shows that no login was
    // stored.
    EXPECT_FALSE(wxConfigBase::Get()->HasEntry("/Preferences/Remember"));
}
}  // namespace

namespace
{
// Takes the place of the program's opener while it lives and notes the addresses, so no real
// browser starts. Objects of this class must end in the reverse order of their making, as each
// restores the one it found.
class CRecordingOpener : public IOpener
{
public:
    CRecordingOpener() : m_previous(SetOpener(this)) {}
    ~CRecordingOpener() override { SetOpener(m_previous); }
    bool OpenUrl(const wxString& url) override
    {
        urls.push_back(url);
        // Reports success, so the caller goes on as if a browser had opened.
        return true;
    }
    bool OpenFile(const wxString&) override { return false; }

    std::vector<wxString> urls;

private:
    IOpener* m_previous;
};

TEST_F(CPelliqUploadTest, CreateAccountOpensTheSignUpPageInTheDefaultBrowser)
{
    // Made before the dialog, so it is still in place when the dialog is destroyed.
    CRecordingOpener opener;
    CPelliqLoginDialog dialog(m_frame, "https://127.0.0.1:4443");
    // The dialog is never shown; the click goes straight to its button.
    qztest::Click(&dialog, CPelliqLoginDialog::ID_CREATE_ACCOUNT);
    // Comparing the whole list also checks that the page was opened exactly once.
    EXPECT_EQ(opener.urls, std::vector<wxString>{"https://127.0.0.1:4443/user_regist.php"});
}
}  // namespace

namespace
{
TEST_F(CPelliqUploadTest, TheBrowserDoesNotFollowAnAddressThatIsNotHttps)
{
    // Followed, the plain address of the TLS server would fail to load and
    // be reported.
    CLocalHttpsServer server;
    ASSERT_TRUE(server.IsUp());
    // Same host and port with only the scheme changed, so a request that did go out would reach a
    // listening server.
    wxString plain = server.Base();
    plain.Replace("https://", "http://");
    auto* web = new CWebCtrl;
    ASSERT_TRUE(web->Create(m_frame, wxSize(300, 200), "panel"));
    std::vector<wxString> failures;
    web->SetLoadFailedHandler([&failures](const wxString& url, bool, const wxString&) { failures.push_back(url); });
    bool loaded = false;
    web->GetWebView()->Bind(wxEVT_WEBVIEW_LOADED, [&loaded](wxWebViewEvent& event) {
        loaded = true;
        // Skip passes the event on, so the control's own handlers still see it.
        event.Skip();
    });
    // The page navigates by itself as soon as it has loaded, with no click from the user.
    web->ShowPage("<html><body onload=\"location.href='" + plain + "/page'\">x</body></html>");
    EXPECT_TRUE(dialogtest::PumpUntil([&] { return loaded; }, 10000));
    // The result is ignored because running out of time is the good outcome here: it gives a
    // followed address the chance to fail and be reported.
    dialogtest::PumpUntil([&] { return !failures.empty(); }, 1500);
    EXPECT_TRUE(failures.empty()) << failures[0];
    // An empty failure list could also mean that the address had loaded; the unchanged address
    // rules that out.
    EXPECT_EQ(web->GetWebView()->GetCurrentURL(), wxString("about:blank"));
    web->Destroy();
}
}  // namespace
