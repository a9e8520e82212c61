// The effect host: which plug-in files it loads from a private program
// folder, which it refuses and why, and how ids map to effects.
#include "engine/effects/EffectHost.h"
#include "engine/effects/EffectManager.h"
#include "tests/foundation/LogCapture.h"
#include "tests/foundation/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/file.h>
#include <wx/filename.h>

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

// The plug-in a_good gives kFirstId and kSharedId, and b_good gives kSecondId and kSharedId, so
// loading both sets up one clash. The tests expect these ids in ascending order.
const int kFirstId = 0x7A01;
const int kSecondId = 0x7A02;
const int kSharedId = 0x7A03;

// QZ_TEST_PLUGIN_DIR has to come from the build as a string literal. The result is the source path
// for copies and for the link's target; the folders under test hold their own files.
wxString TestPlugin(const wxString& name)
{
    return wxFileName(QZ_TEST_PLUGIN_DIR, name + ".zoefc").GetFullPath();
}

// True while a shared object whose path ends with the name is mapped.
bool IsMapped(const std::string& name)
{
    // The name and the result travel together through the void pointer of dl_iterate_phdr, because
    // a lambda that captures nothing is the kind that converts to a C callback.
    struct SSearch
    {
        std::string name;
        bool found = false;
    } search{name};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<SSearch*>(data);
            // The main program is usually reported with an empty name, and a null name is turned
            // into an empty one, since building a std::string from null is undefined.
            const std::string path = info->dlpi_name ? info->dlpi_name : "";
            // The length test must come first: the sizes are unsigned, so a path shorter than the
            // name would wrap the offset. For "/tmp/x/a_good.zoefc" (19 characters) and
            // "a_good.zoefc" (12) the comparison starts at offset 7.
            if (path.size() >= s->name.size() && path.compare(path.size() - s->name.size(), s->name.size(), s->name) == 0)
                s->found = true;
            // Zero asks for the next object, while any other value would end the walk. The walk
            // therefore goes on after a match, and found is not reset.
            return 0;
        },
        &search);
    return search.found;
}

// The file of the library whose code an effect object belongs to.
wxString LibraryOf(const wxZOEffect* effect)
{
    Dl_info info{};
    // The first word of an object with virtual functions is its vtable pointer on this ABI. The
    // vtable lies in the library that defines the class, so dladdr can turn its address into a
    // file, which the heap address of the object could not give.
    const void* vtable = *reinterpret_cast<void* const*>(effect);
    if (!effect || dladdr(vtable, &info) == 0 || !info.dli_fname)
        return wxString();
    // Just the file name is kept, so callers can compare with "a_good.zoefc" without knowing where
    // the scratch folder lies.
    return wxFileName(wxString::FromUTF8(info.dli_fname)).GetFullName();
}

// Both parts must occur in the same message. A reason logged for one path and a different message
// about the expected path do not add up to a match.
bool Logged(const CLogCapture& log, const wxString& part1, const wxString& part2)
{
    for (const wxString& message : log.messages) {
        if (message.Contains(part1) && message.Contains(part2))
            return true;
    }
    return false;
}

// A private program folder (0700, ours) to copy test plug-ins into.
class CPluginFolder
{
public:
    // Copies a test plug-in into the folder as name.zoefc.
    wxString Install(const wxString& plugin, const wxString& name, int mode = 0644)
    {
        const wxString target = wxFileName(m_dir.Path(), name + ".zoefc").GetFullPath();
        // A failed copy is reported but does not stop the function, because the ASSERT macros of
        // gtest need a function that returns void.
        EXPECT_TRUE(wxCopyFile(TestPlugin(plugin), target));
        // Setting the mode after the copy makes it independent of the umask and of the source
        // file's mode, so a case gets exactly the bits it asks for.
        chmod(target.fn_str(), mode);
        return target;
    }
    const wxString& Path() const { return m_dir.Path(); }

private:
    CScratchDir m_dir;
};

// gtest builds a new fixture object for each test, so a test starts with an empty folder and a
// manager that has loaded nothing.
class CEffectHostFolder : public ::testing::Test
{
protected:
    wxString Install(const wxString& plugin, const wxString& name, int mode = 0644)
    {
        return m_plugins.Install(plugin, name, mode);
    }
    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        m_manager.GetEffectIds(ids);
        return ids;
    }

    // Declared before the manager and therefore destroyed after it, so the folder object is still
    // there while the manager is torn down.
    CPluginFolder m_plugins;
    wxZOEffectManager m_manager;
};

// The broken file sorts ahead of the others by name, so a host that gave up at the first failure
// would load nothing here. The clash over kSharedId must cost b_good that one id and not its own
// kSecondId.
TEST_F(CEffectHostFolder, GoodFilesLoadAroundBrokenAndEmptyOnes)
{
    Install("a_good", "a_good");
    Install("b_good", "b_good");
    Install("c_empty", "c_empty");
    const wxString broken = wxFileName(m_plugins.Path(), "0_broken.zoefc").GetFullPath();
    // The temporary wxFile closes at the end of this statement, so the text is on disk before
    // LoadFolder opens the file.
    wxFile(broken, wxFile::write).Write("not a library");
    // With this mode the file passes the rule against group or world writing whatever the umask,
    // so it is its content that makes it fail.
    chmod(broken.fn_str(), 0644);
    CLogCapture log;
    m_manager.LoadFolder(m_plugins.Path());

    EXPECT_TRUE(m_manager.IsLoaded());
    // Comparing whole vectors checks the ascending order and the absence of a second kSharedId as
    // well as the ids themselves.
    EXPECT_EQ(Ids(), (std::vector<int>{kFirstId, kSecondId, kSharedId}));
    // The first file by name keeps the shared id.
    EXPECT_EQ(LibraryOf(m_manager.GetEffect(kSharedId)), "a_good.zoefc");
    EXPECT_EQ(LibraryOf(m_manager.GetEffect(kSecondId)), "b_good.zoefc");
    // The number in the name is the id in decimal: 0x7A01 is 31233.
    EXPECT_STREQ(m_manager.GetEffectName(kFirstId), L"Test effect 31233");
    EXPECT_EQ(m_manager.GetEffectName(0x7A09), nullptr);
    EXPECT_EQ(m_manager.GetEffect(0x7A09), nullptr);
    // A library that gives no effect is unloaded at once.
    EXPECT_FALSE(IsMapped("c_empty.zoefc"));
    // This also backs the check before it: IsMapped does find a library that stayed loaded, so its
    // false answer for c_empty means something.
    EXPECT_TRUE(IsMapped("a_good.zoefc"));
}

// GetEffectIds reports an empty host through its return value, which the Ids helper drops; that is
// why the call is made directly here.
TEST_F(CEffectHostFolder, EmptyOrMissingFolderLoadsNothing)
{
    m_manager.LoadFolder(m_plugins.Path());
    EXPECT_FALSE(m_manager.IsLoaded());
    std::vector<int> ids;
    EXPECT_FALSE(m_manager.GetEffectIds(ids));
    m_manager.LoadFolder(m_plugins.Path() + "/missing");
    EXPECT_FALSE(m_manager.IsLoaded());
}

// One case of a refused folder or file: arrange returns the refused path.
struct SRefusal
{
    const char* what;
    std::function<wxString(CPluginFolder&)> arrange;
    const char* reason;
    // Counts plug-in files that still load, not effects. The test doubles it because a_good gives
    // two ids: 0 when the folder itself is refused, 1 when a_good loads beside the refused file.
    size_t effectsLoaded;
};

TEST(EffectHostRefusal, EachRefusalIsLoggedAndLoadsNothingOfIt)
{
    const SRefusal cases[] = {
        {"group-writable folder",
         [](CPluginFolder& folder) {
             // The group gains write access to the folder while a_good inside keeps mode 0644. One
             // loose folder mode must be enough to keep every file in it from loading.
             chmod(folder.Path().fn_str(), 0770);
             return folder.Path();
         },
         "writable by group or others", 0},
        {"world-writable file", [](CPluginFolder& folder) { return folder.Install("b_good", "b_good", 0646); },
         "writable by group or others", 1},
        {"symbolic link",
         [](CPluginFolder& folder) {
             const wxString link = folder.Path() + "/link.zoefc";
             // The link leads to b_good, a plug-in that loads when it is copied in, so the refusal
             // is about the link and not about what it points to.
             EXPECT_EQ(symlink(TestPlugin("b_good").fn_str(), link.fn_str()), 0);
             return link;
         },
         "a symbolic link", 1},
        {"missing GetEffectInterface",
         [](CPluginFolder& folder) { return folder.Install("d_no_interface", "d_no_interface"); },
         "does not export", 1},
        {"missing version node",
         [](CPluginFolder& folder) { return folder.Install("e_unversioned", "e_unversioned"); },
         NEffectInterface::kVersionNode, 1},
    };
    for (const SRefusal& refusal : cases) {
        SCOPED_TRACE(refusal.what);
        CPluginFolder folder;
        folder.Install("a_good", "a_good");
        // The case must be arranged before LoadFolder runs. Folder and manager are made anew for
        // each case, so no ids or modes carry over from the one before.
        const wxString refused = refusal.arrange(folder);
        wxZOEffectManager manager;
        CLogCapture log;
        manager.LoadFolder(folder.Path());
        EXPECT_TRUE(Logged(log, refused, refusal.reason));
        std::vector<int> ids;
        manager.GetEffectIds(ids);
        EXPECT_EQ(ids.size(), refusal.effectsLoaded * 2);
    }
}

TEST_F(CEffectHostFolder, UntrustedOwnersAreRefused)
{
    Install("a_good", "a_good");
    {
        // Through the seam: the folder's owner is not among the trusted ones.
        wxZOEffectManager manager;
        // The list holds one user id that is not expected to be the one running the tests, so the
        // folder made by this process counts as foreign without any change of owner on disk.
        manager.SetTrustedOwners({54321});
        CLogCapture log;
        manager.LoadFolder(m_plugins.Path());
        std::vector<int> ids;
        EXPECT_FALSE(manager.GetEffectIds(ids));
        EXPECT_TRUE(Logged(log, m_plugins.Path(), "owned by user"));
    }
    // Skipping here keeps the result of the first half, which needs no special rights. The second
    // half gives a real file to another user.
    if (geteuid() != 0)
        GTEST_SKIP() << "changing a file's owner needs root";
    const wxString foreign = Install("b_good", "b_good");
    // An assertion that ends the test, because b_good would load normally if its owner had not
    // changed and the checks below would mislead.
    ASSERT_EQ(chown(foreign.fn_str(), 54321, 54321), 0);
    CLogCapture log;
    m_manager.LoadFolder(m_plugins.Path());
    EXPECT_TRUE(Logged(log, foreign, "owned by user 54321"));
    // kSecondId is missing because b_good was refused, while a_good, still owned by the test's
    // user, gives its two ids.
    EXPECT_EQ(Ids(), (std::vector<int>{kFirstId, kSharedId}));
}

// LoadFolder wants an absolute path, whereas Load takes a path below the program's folder and
// turns down both a climb through ".." and an absolute path. One manager takes all three calls and
// must still be empty at the end.
TEST_F(CEffectHostFolder, FolderMustBeAbsoluteAndSubfoldersStayInside)
{
    CLogCapture log;
    m_manager.LoadFolder("relative/plugins");
    EXPECT_TRUE(Logged(log, "relative/plugins", "not an absolute path"));
    m_manager.Load("../elsewhere");
    EXPECT_TRUE(Logged(log, "../elsewhere", "inside the program's folder"));
    m_manager.Load("/tmp");
    EXPECT_TRUE(Logged(log, "/tmp", "inside the program's folder"));
    EXPECT_FALSE(m_manager.IsLoaded());
}

// A source over one manager, for GetEffectById.
class CManagerSource : public IZoEffectSource
{
public:
    // The initialiser list reads the current source before the body installs this one. Swapping
    // the two would make the object its own predecessor, and the destructor would leave a dangling
    // pointer behind. Nested sources have to end in reverse order.
    explicit CManagerSource(wxZOEffectManager& manager) : m_manager(manager), m_previous(GetEffectSource())
    {
        SetEffectSource(this);
    }
    ~CManagerSource() override { SetEffectSource(m_previous); }
    const wxZOEffect* GetEffect(int id) override { return m_manager.GetEffect(id); }

private:
    wxZOEffectManager& m_manager;
    IZoEffectSource* m_previous;
};

TEST_F(CEffectHostFolder, UnknownIdsGiveThePlaceholder)
{
    Install("a_good", "a_good");
    m_manager.LoadFolder(m_plugins.Path());
    CManagerSource source(m_manager);
    // The manager answers an unknown id with nullptr, but GetEffectById gives an effect object
    // whose name is "n/a", so its result can be used without a null check here. A known id comes
    // through as the manager's own pointer.
    EXPECT_STREQ(GetEffectById(0x7A09)->GetName(), L"n/a");
    EXPECT_EQ(GetEffectById(kFirstId), m_manager.GetEffect(kFirstId));
}

TEST(EffectHostProgramFolder, LoadsBothShippedPluginsFromTheProgramFolder)
{
    wxZOEffectManager manager;
    manager.Load(wxString());
    std::vector<int> ids;
    ASSERT_TRUE(manager.GetEffectIds(ids));
    // The sum is 60. As a clashing id stays with one file, any id used by both plug-ins would make
    // the count smaller.
    EXPECT_EQ(ids.size(), 28u + 32u) << "every effect of both plug-ins has its own id";
    EXPECT_STREQ(manager.GetEffectName(0x43E9D8A0), L"Slide-in");
    EXPECT_STREQ(manager.GetEffectName(0x46552F15), L"Slice out");
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
}

TEST(EffectHostProgramFolder, UnknownIdsAreNotedOncePerRun)
{
    CLogCapture log;
    // The first call returns true and logs, the second returns false and stays silent. The record
    // outlives a single call, so another test in the same process that noted 0x5151 earlier would
    // break this one.
    EXPECT_TRUE(NoteUnknownEffectId(0x5151));
    EXPECT_FALSE(NoteUnknownEffectId(0x5151));
    EXPECT_EQ(log.messages.size(), 1u);
}

} // namespace
