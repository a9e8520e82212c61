/*
 * Fills a map from effect id to library and index, and answers lookups by calling the library's
 * export again with that index. Load settles the folder, LoadFolder checks and lists it, and
 * LoadLibraryFile takes a file through its checks before MapEffects enters its effects. Map
 * entries share ownership of their library, so one that contributed no entry is released when its
 * loading ends.
 */
#include "engine/effects/EffectManager.h"

#include "engine/effects/EffectFolderCheck.h"
#include "foundation/base/Environment.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <dlfcn.h>

namespace {

// The versioned address of an export, or null.
void* FindVersionedSymbol(const wxDynamicLibrary& library, const char* name)
{
    if (!library.IsLoaded())
        return nullptr;
    // Unlike dlsym, dlvsym also takes the symbol version, which ties the lookup to the interface
    // this program was built with.
    return dlvsym(library.GetLibHandle(), name, NEffectInterface::kVersionNode);
}

void LogRefusal(const wxString& path, const wxString& reason)
{
    wxLogWarning("Effect plug-in '%s' not loaded: %s", path, reason);
}

} // namespace

wxZOEffectManager::wxZOEffectManager() : m_trustedOwners(NEffectHost::DefaultTrustedOwners())
{
}

wxZOEffectManager::~wxZOEffectManager()
{
    // A detached wxDynamicLibrary no longer unloads in its destructor, so this must run before
    // clear() drops the references. Entries can share a library; after its first Detach the others
    // find no handle.
    for (auto& entry : m_effects) {
        if (entry.second->library)
            entry.second->library->Detach();
    }
    m_effects.clear();
}

bool wxZOEffectManager::IsLoaded() const
{
    return m_loaded;
}

void wxZOEffectManager::Load(const wxString& subfolder)
{
    // Links are resolved first, so the folder is the one that really holds the program, not the
    // one holding a link to it.
    const wxString program = NEffectHost::ResolvePath(zowx::GetProgramFileName());
    if (program.empty()) {
        LogRefusal(zowx::GetProgramFileName(), "the program's folder cannot be resolved");
        return;
    }
    wxString folder = wxFileName(program).GetPath();
    if (!subfolder.empty()) {
        if (!NEffectHost::IsPlainSubfolder(subfolder)) {
            LogRefusal(subfolder, "the plug-in subfolder must be relative and stay inside the program's folder");
            return;
        }
        // GetPath adds the trailing separator: "/opt/app" and "fx" give "/opt/app/fx".
        folder = wxFileName(folder, "").GetPath(wxPATH_GET_SEPARATOR) + subfolder;
    }
    LoadFolder(folder);
}

void wxZOEffectManager::LoadFolder(const wxString& folder)
{
    if (!wxFileName(folder).IsAbsolute()) {
        LogRefusal(folder, "the plug-in folder is not an absolute path");
        return;
    }
    // A missing folder is passed over without a warning, unlike a refused one.
    if (!wxFileName::DirExists(folder))
        return;
    // The folder check does not follow links, so it and the listing both work on the resolved
    // path.
    const wxString resolved = NEffectHost::ResolvePath(folder);
    wxString reason;
    if (resolved.empty() || !NEffectHost::IsTrustedFolder(resolved, m_trustedOwners, reason)) {
        LogRefusal(folder, resolved.empty() ? wxString("the folder cannot be resolved") : "the folder is " + reason);
        return;
    }
    // Reached only once the folder is accepted; a refusal leaves the earlier map as it was.
    m_effects.clear();
    const std::vector<wxString> files = NEffectHost::ListPluginFiles(resolved);
    for (const wxString& path : files)
        LoadLibraryFile(path);
    // Set by files being found, even if each of them is then refused.
    if (!files.empty())
        m_loaded = true;
}

void wxZOEffectManager::LoadLibraryFile(const wxString& path)
{
    wxString reason;
    if (!NEffectHost::IsTrustedFile(path, m_trustedOwners, reason)) {
        LogRefusal(path, "the file is " + reason);
        return;
    }
    // wxDL_NOW resolves the symbols at load time, so a missing one fails here and not in the
    // middle of a call; wxDL_VERBATIM stops wx from adding a library suffix to the name.
    auto library = std::make_shared<wxDynamicLibrary>(path, wxDL_NOW | wxDL_VERBATIM);
    if (!library->IsLoaded())
        return; // wx has logged why
    const auto getInterface = reinterpret_cast<TGetEffectInterfaceFunc>(
        FindVersionedSymbol(*library, NEffectInterface::kGetEffectInterfaceName));
    // Both exports must be present before either is called.
    if (!getInterface || !GetEffectEntry(*library)) {
        LogRefusal(path, wxString::Format("it does not export GetEffect and GetEffectInterface under %s",
                                          NEffectInterface::kVersionNode));
        return;
    }
    const SZoEffectInterface* table = getInterface();
    if (!table || !table->EffectIdThunk)
        return;
    MapEffects(library, *table);
    // A library none of whose effects reached the map unloads with the last
    // reference, here.
}

void wxZOEffectManager::MapEffects(const std::shared_ptr<wxDynamicLibrary>& library,
                                   const SZoEffectInterface& table)
{
    // A library numbers its effects from 0 without gaps; the first null ends the list.
    for (unsigned index = 0;; ++index) {
        const TGetEffectFunc getEffect = GetEffectEntry(*library);
        if (!getEffect)
            return;
        wxZOEffect* effect = getEffect(index);
        if (!effect)
            return;
        const int id = table.EffectIdThunk(effect);
        // The first provider of an id wins: if a.zoefc and b.zoefc both offer id 7, the entry of
        // a.zoefc stays.
        if (m_effects.count(id) == 0) {
            auto info = std::make_shared<EFFECT_INFO>();
            info->library = library;
            info->index = static_cast<int>(index);
            m_effects.emplace(id, info);
        }
    }
}

wxZOEffect* wxZOEffectManager::GetEffect(int id) const
{
    const auto found = m_effects.find(id);
    if (found == m_effects.end())
        return nullptr;
    const TGetEffectFunc getEffect = GetEffectEntry(*found->second->library);
    return getEffect ? getEffect(static_cast<unsigned>(found->second->index)) : nullptr;
}

bool wxZOEffectManager::GetEffectIds(std::vector<int>& ids) const
{
    // With nothing loaded the caller's vector is left untouched; otherwise the ids go after what
    // it already holds.
    if (m_effects.empty())
        return false;
    for (const auto& entry : m_effects)
        ids.push_back(entry.first);
    return true;
}

const wchar_t* wxZOEffectManager::GetEffectName(int id) const
{
    const wxZOEffect* effect = GetEffect(id);
    return effect ? effect->GetName() : nullptr;
}

TGetEffectFunc wxZOEffectManager::GetEffectEntry(const wxDynamicLibrary& library) const
{
    return reinterpret_cast<TGetEffectFunc>(FindVersionedSymbol(library, NEffectInterface::kGetEffectName));
}
